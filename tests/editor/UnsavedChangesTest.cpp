// The unsaved-change flag, and what closing the window does with unsaved work.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FileNames.h"
#include "leveldata/Archive.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/WxTestSupport.h"

namespace {

using editor::SaveChoice;
using editortest::EditorWindow;
using editortest::ReadFileBytes;

// Tool numbers as ClickTool takes them.
constexpr int kEraser = 0;
constexpr int kWall = 1;

// castle.sgc in a folder of its own: two levels of 4 x 3, a wall at the top left of the first.
std::filesystem::path WriteCastle(EditorWindow& editor) {
    // A folder below the working folder, so castle.sgc and the temp.sgc of a test run lie in
    // different places.
    const std::filesystem::path folder = editor.Dir().File("levels");
    std::filesystem::create_directory(folder);
    leveldata::LevelArchive castle(2, leveldata::MakeLevel(4, 3));
    castle[0].At(0, 0) = leveldata::ToByte(leveldata::TileCode::Wall);
    std::string error;
    // EXPECT, because a fatal ASSERT returns without a value and cannot be used in a function that
    // returns a path.
    EXPECT_TRUE(leveldata::WriteArchive(folder / "castle.sgc", castle, error)) << error;
    return folder / "castle.sgc";
}

using Step = std::function<void(EditorWindow&)>;

void OpenCastle(EditorWindow& e) {
    e.OpenFile(WriteCastle(e));
}
// Cell (1, 1) is not a wall in the castle or in a new 3 x 3 archive, so this click really changes
// a code in both.
void PaintWall(EditorWindow& e) {
    e.ClickTool(kWall);
    e.ClickCell(1, 1);
}

TEST(UnsavedChanges, FollowWhatEachCommandDoesToTheDocument) {
    // The steps run in order in a fresh window, and the flag is checked once, after the last of
    // them. No steps at all checks the state at start.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool unsaved;
    };
    const Case cases[] = {
        {"start", {}, false},
        {"open", {OpenCastle}, false},
        {"paint that changes a code", {OpenCastle, PaintWall}, true},
        {"paint that writes the same code",
         {OpenCastle,
          [](EditorWindow& e) {
              // The castle already has a wall at (0, 0), and (3, 2), the far corner of its 4 x 3
              // cells, is already empty. Neither click changes a code, so the flag must stay off.
              e.ClickTool(kWall);
              e.ClickCell(0, 0);
              e.ClickTool(kEraser);
              e.ClickCell(3, 2);
          }},
         false},
        {"new level", {OpenCastle, [](EditorWindow& e) { e.NewLevel(2, 2); }}, true},
        {"new level cancelled",
         {OpenCastle,
          [](EditorWindow& e) {
              // Here -1 is the queued answer for a cancelled number. The check after the steps
              // that the queue is empty proves that the question was asked.
              e.Prompts().numbers = {-1};
              e.Command(editor::kNewLevelId);
          }},
         false},
        {"new archive", {[](EditorWindow& e) { e.NewArchive(3, 3); }}, true},
        {"open after changes", {[](EditorWindow& e) { e.NewArchive(3, 3); }, OpenCastle}, false},
        {"failed open keeps them",
         {[](EditorWindow& e) { e.NewArchive(3, 3); },
          [](EditorWindow& e) { e.OpenFile(e.Dir().File("missing.sgc")); }},
         true},
        {"save",
         {[](EditorWindow& e) { e.NewArchive(3, 3); }, PaintWall,
          [](EditorWindow& e) { e.SaveAs(e.Dir().File("saved.sgc")); }},
         false},
        {"failed save keeps them",
         {[](EditorWindow& e) { e.NewArchive(3, 3); },
          [](EditorWindow& e) { e.SaveAs(e.Dir().File("no/folder/saved.sgc")); }},
         true},
        {"next and previous", {OpenCastle, [](EditorWindow& e) { e.Key(WXK_F8); }}, false},
        {"test level keeps them",
         {[](EditorWindow& e) { e.NewArchive(3, 3); },
          [](EditorWindow& e) { e.Command(editor::kTestLevelId); }},
         true},
        {"test level after open",
         {OpenCastle, [](EditorWindow& e) { e.Command(editor::kTestLevelId); }},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for every case, so neither the flag nor queued answers carry over from the
        // case before.
        EditorWindow editor;
        for (const Step& step : c.steps) {
            step(editor);
        }
        EXPECT_EQ(editor.Window().HasUnsavedChanges(), c.unsaved);
        // An answer left over would mean that a question the case counts on never came up, and the
        // flag might then be right for the wrong reason.
        EXPECT_TRUE(editor.Prompts().files.empty() && editor.Prompts().numbers.empty());
        // Applies to the cases that test a level: it confirms temp.sgc was written, so the flag
        // was checked after a real write that was not a save.
        if (!editor.Launcher().launches.empty()) {
            EXPECT_TRUE(std::filesystem::exists(editor.Dir().File("temp.sgc")));
        }
    }
}

// Closing through the close box (a close that may be refused) and through Exit, with the
// document unchanged and changed, and each answer to the question.
TEST(UnsavedChanges, TheCloseBoxAsksBeforeDroppingThemAndExitDoesNot) {
    struct Case {
        const char* name;
        bool change;
        bool byExit;
        // One answer per question expected. The exit case with changes has none, because Exit
        // drops them without asking.
        std::deque<SaveChoice> answers;
        // The Save dialog's answer, relative to castle.sgc's folder; nothing cancels it.
        std::deque<std::optional<std::string>> saveAs;
        bool stillOpen;
        // Whether castle.sgc then holds the painted document rather than what was opened.
        bool castleSaved;
    };
    // In "save fails" the folder `none` does not exist beside castle.sgc, so the write fails: the
    // window stays open and castle.sgc keeps its opened bytes. With "castle.sgc" as the answer the
    // write succeeds, the window closes and the file holds the painted bytes.
    const Case cases[] = {
        {"unchanged", false, false, {}, {}, false, false},
        {"unchanged, exit", false, true, {}, {}, false, false},
        {"changed, save", true, false, {SaveChoice::Save}, {{"castle.sgc"}}, false, true},
        {"changed, save cancelled", true, false, {SaveChoice::Save}, {std::nullopt}, true, false},
        {"changed, save fails", true, false, {SaveChoice::Save}, {{"none/x.sgc"}}, true, false},
        {"changed, don't save", true, false, {SaveChoice::DontSave}, {}, false, false},
        {"changed, cancel", true, false, {SaveChoice::Cancel}, {}, true, false},
        {"changed, exit", true, true, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow editor;
        const std::filesystem::path castle = WriteCastle(editor);
        // Read before anything is opened or painted, as the reference for the cases in which the
        // file must not change.
        const std::vector<std::uint8_t> opened = ReadFileBytes(castle);
        editor.OpenFile(castle);
        if (c.change) {
            PaintWall(editor);
        }
        // Encoded before the close, since the document is gone once the window is.
        const std::vector<std::uint8_t> painted =
            leveldata::EncodeArchive(*editor.Window().Document().Levels());
        editor.Prompts().saveChoices = c.answers;
        for (const std::optional<std::string>& name : c.saveAs) {
            // A name is turned into a full path in the castle's folder; an empty optional is
            // passed on as a cancelled dialog.
            editor.Prompts().files.push_back(
                name ? std::optional<wxString>(app::ToText(castle.parent_path() / *name))
                     : std::nullopt);
        }

        if (c.byExit) {
            wxCommandEvent exit(wxEVT_MENU, editor::kExitId);
            editor.Window().ProcessWindowEvent(exit);
        } else {
            // Close without force sends a close event that may be vetoed, which is what lets
            // Cancel or a failed save keep the window.
            editor.Window().Close();
        }
        // The prompts go with the window, which is released once events are pumped.
        EXPECT_EQ(editor.Prompts().saveQuestions.size(), c.answers.size());
        EXPECT_TRUE(editor.Prompts().saveChoices.empty() && editor.Prompts().files.empty());
        testsupport::PumpEvents();

        // Fatal, because the block for windows still open goes on to use the window and its
        // document.
        ASSERT_EQ(editor.IsOpen(), c.stillOpen);
        EXPECT_EQ(ReadFileBytes(castle), c.castleSaved ? painted : opened);
        if (c.stillOpen) {
            EXPECT_TRUE(editor.Window().HasUnsavedChanges()) << "the work is all still there";
            EXPECT_EQ(leveldata::EncodeArchive(*editor.Window().Document().Levels()), painted);
            // The title still names castle.sgc, so a save that failed under another name did not
            // rename the document.
            EXPECT_EQ(editor.Window().GetTitle(), "Vexmire leveleditor - Level 1 [castle.sgc]");
        }
    }
}

TEST(UnsavedChanges, TheQuestionNamesTheFileWhenThereIsOne) {
    EditorWindow editor;
    editor.NewArchive(3, 3);
    // Cancel both times, so the same window is there to be asked again once it has a file name.
    editor.Prompts().saveChoices = {SaveChoice::Cancel, SaveChoice::Cancel};
    editor.Window().Close();
    editor.SaveAs(editor.Dir().File("castle.sgc"));
    // The save cleared the flag, and a window without changes closes with no question, so a new
    // change is needed to be asked a second time.
    PaintWall(editor);
    editor.Window().Close();
    testsupport::PumpEvents();
    const auto& asked = editor.Prompts().saveQuestions;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].message, "Save the changes to the new archive before closing?");
    EXPECT_EQ(asked[1].message, "Save the changes to castle.sgc before closing?");
    for (const auto& question : asked) {
        EXPECT_EQ(question.parent, &editor.Window());
        EXPECT_EQ(question.caption, "Vexmire leveleditor");
    }
    EXPECT_TRUE(editor.IsOpen());
}

}  // namespace
