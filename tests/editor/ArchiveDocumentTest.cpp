/*
 * Checks how an archive document moves through its levels and how the title and status texts are
 * put together. The position counts from 1, and 0 means that no archive is loaded. The navigation
 * tests give each level its own width, so the width of the current level tells which one is shown.
 */
#include <gtest/gtest.h>

#include "editor/ArchiveDocument.h"

namespace {

using editor::ArchiveDocument;
using leveldata::MakeLevel;

TEST(ArchiveDocument, StartsWithoutArchiveOrLevel) {
    const ArchiveDocument document;
    EXPECT_FALSE(document.HasArchive());
    EXPECT_EQ(document.CurrentIndex(), 0);
    EXPECT_EQ(document.CurrentLevel(), nullptr);
    EXPECT_EQ(document.Levels(), nullptr);
}

TEST(ArchiveDocument, AppendShowsTheNewLastLevelAndMovesStopAtTheEnds) {
    ArchiveDocument document;
    document.Replace({MakeLevel(1, 1)});
    document.Append(MakeLevel(2, 2));
    document.Append(MakeLevel(3, 3));
    EXPECT_EQ(document.CurrentIndex(), 3);
    EXPECT_TRUE(document.IsLast());
    EXPECT_FALSE(document.Next());
    EXPECT_EQ(document.CurrentIndex(), 3);

    // Two steps back from level 3 reach level 1. ASSERT ends the test if a step fails, before the
    // current level is dereferenced below.
    ASSERT_TRUE(document.Previous());
    ASSERT_TRUE(document.Previous());
    EXPECT_TRUE(document.IsFirst());
    EXPECT_EQ(document.CurrentLevel()->width, 1);
    EXPECT_FALSE(document.Previous());
    EXPECT_EQ(document.CurrentIndex(), 1);

    // Appending while an earlier level is current still appends at the end.
    document.Append(MakeLevel(4, 4));
    EXPECT_EQ(document.CurrentIndex(), 4);
    EXPECT_EQ(document.CurrentLevel()->width, 4);
    EXPECT_EQ(document.LevelCount(), 4);
}

TEST(ArchiveDocument, ReplaceShowsTheFirstLevel) {
    ArchiveDocument document;
    document.Replace({MakeLevel(1, 1), MakeLevel(2, 2)});
    // Leaves level 1 first; without this step the check below could not tell a reset position from
    // an unchanged one.
    document.Next();
    document.Replace({MakeLevel(5, 6), MakeLevel(7, 8), MakeLevel(9, 9)});
    EXPECT_EQ(document.CurrentIndex(), 1);
    EXPECT_EQ(document.CurrentLevel()->width, 5);
    EXPECT_EQ(document.LevelCount(), 3);
}

TEST(ArchiveDocument, TitleAndStatusTexts) {
    EXPECT_EQ(editor::WindowTitle(3, ""), "Vexmire leveleditor - Level 3");
    EXPECT_EQ(editor::WindowTitle(2, "castle.sgc"), "Vexmire leveleditor - Level 2 [castle.sgc]");
    // The wide literal keeps the non-ASCII letter independent of the locale's narrow encoding.
    EXPECT_EQ(editor::SizeStatus(MakeLevel(15, 15)), wxString(L"Størrelse: 15x15"));
    EXPECT_EQ(editor::SizeStatus(MakeLevel(100, 1)), wxString(L"Størrelse: 100x1"));
    EXPECT_EQ(editor::LevelStatus(12), "Level: 12");
}

}  // namespace
