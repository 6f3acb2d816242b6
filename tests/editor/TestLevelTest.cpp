/*
 * Runs the editor's test-level command against a fake launcher and checks what it leaves behind:
 * temp.sgc with the whole document, and a recorded launch with the number of the current level.
 * Each test drives a window of its own, then reads the launches, the error prompts and the files
 * on disk. When temp.sgc cannot be written the command must report one error and start nothing, so
 * the game never runs on an old or partial file. With no level open it neither writes nor starts
 * anything.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "leveldata/Archive.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using editortest::EditorWindow;
using editortest::ReadFileBytes;

// Five levels of different sizes, the third one current.
void MakeFiveLevelsAtThird(EditorWindow& editor) {
    // Makes 1 x 1, 2 x 3, 3 x 4, 4 x 5 and 5 x 6. A new level becomes the current one, so two
    // steps back from level 5 end at level 3. As the sizes differ, levels in the wrong order would
    // change the encoded bytes.
    editor.NewArchive(1, 1);
    for (int size = 2; size <= 5; ++size) {
        editor.NewLevel(size, size + 1);
    }
    editor.Command(editor::kPreviousId);
    editor.Command(editor::kPreviousId);
}

TEST(TestLevel, WritesTheWholeArchiveAndPassesTheCurrentLevelNumber) {
    EditorWindow editor;
    MakeFiveLevelsAtThird(editor);
    editor.SaveAs(editor.Dir().File("castle.sgc"));
    // Taken after the save, so it already names castle.sgc; the test run must leave it as it is.
    const wxString title = editor.Window().GetTitle();

    editor.Command(editor::kTestLevelId);
    const auto& launches = editor.Launcher().launches;
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].archiveName, "temp.sgc");
    EXPECT_EQ(launches[0].levelNumber, 3);
    const auto expected = leveldata::EncodeArchive(*editor.Window().Document().Levels());
    EXPECT_EQ(launches[0].archiveBytes, expected);
    EXPECT_EQ(ReadFileBytes(editor.Dir().File("temp.sgc")), expected)
        << "temp.sgc lies in the working directory";
    EXPECT_TRUE(editor.Prompts().errors.empty());

    EXPECT_EQ(editor.Window().GetTitle(), title);
    EXPECT_EQ(editor.Window().FileName(), "castle.sgc");
    EXPECT_EQ(editor.LevelCommandStates(), "11111");
    // Saving again shows the name the dialog offers: still castle.sgc, so writing temp.sgc did not
    // make that the document's file.
    editor.SaveAs(editor.Dir().File("other.sgc"));
    EXPECT_EQ(editor.Prompts().fileQuestions.back().defaultName, "castle.sgc");
}

TEST(TestLevel, EachTestOverwritesTempAndStartsAnotherGame) {
    EditorWindow editor;
    MakeFiveLevelsAtThird(editor);
    editor.Command(editor::kTestLevelId);
    // The paint is what makes the two archives differ. Both launches carry all five levels, so
    // moving from level 3 to level 4 changes the number passed but not the bytes.
    editor.ClickTool(1);
    editor.ClickCell(0, 0);
    editor.Command(editor::kNextId);
    editor.Command(editor::kTestLevelId);
    const auto& launches = editor.Launcher().launches;
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].levelNumber, 4);
    EXPECT_NE(launches[0].archiveBytes, launches[1].archiveBytes);
    EXPECT_EQ(ReadFileBytes("temp.sgc"),
              leveldata::EncodeArchive(*editor.Window().Document().Levels()));
}

TEST(TestLevel, DoesNotStartTheGameWhenTempCannotBeWritten) {
    EditorWindow editor;
    MakeFiveLevelsAtThird(editor);
    // A folder of that name makes the write fail without relying on file permissions, which root
    // would bypass.
    std::filesystem::create_directory(editor.Dir().File("temp.sgc"));
    editor.Command(editor::kTestLevelId);
    EXPECT_TRUE(editor.Launcher().launches.empty());
    ASSERT_EQ(editor.Prompts().errors.size(), 1u);
    EXPECT_NE(editor.Prompts().errors[0].find("temp.sgc"), wxString::npos)
        << editor.Prompts().errors[0];
}

// temp.sgc is the editor's own choice of name in a working folder that may be another
// user's: their link of that name is not followed.
TEST(TestLevel, AnotherUsersLinkNamedTempIsNotFollowed) {
    EditorWindow editor;
    editor.NewArchive(3, 3);
    if (!testsupport::MakeAnotherUsersSymlink("theirs.sgc", editor.Dir().File("temp.sgc"))) {
        GTEST_SKIP() << "giving a link to another user needs root and links with owners";
    }
    editor.Command(editor::kTestLevelId);
    EXPECT_TRUE(editor.Launcher().launches.empty());
    ASSERT_EQ(editor.Prompts().errors.size(), 1u);
    EXPECT_NE(editor.Prompts().errors[0].find("another user's symbolic link"), wxString::npos)
        << editor.Prompts().errors[0];
    // The link points at theirs.sgc, so writing through it would have created that file.
    EXPECT_FALSE(std::filesystem::exists(editor.Dir().File("theirs.sgc")));
}

TEST(TestLevel, SaysSoWhenTheGameCannotBeStarted) {
    EditorWindow editor;
    editor.NewArchive(3, 3);
    // This failure comes after temp.sgc is written, from the launcher itself. Its text must reach
    // the user unchanged, and once.
    editor.Launcher().failure = "Cannot start the game /opt/Vexmire.";
    editor.Command(editor::kTestLevelId);
    ASSERT_EQ(editor.Prompts().errors.size(), 1u);
    EXPECT_EQ(editor.Prompts().errors[0], "Cannot start the game /opt/Vexmire.");
}

TEST(TestLevel, DoesNothingWithoutALevel) {
    EditorWindow editor;
    editor.Command(editor::kTestLevelId);
    EXPECT_TRUE(editor.Launcher().launches.empty());
    EXPECT_FALSE(std::filesystem::exists(editor.Dir().File("temp.sgc")));
}

}  // namespace
