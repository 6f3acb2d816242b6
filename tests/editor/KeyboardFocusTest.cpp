// The canvas has the keyboard whenever a level is shown, so that real F7 and F8 presses work
// at once, with no click on the level first.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <string>

#include "leveldata/Archive.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/WxTestSupport.h"

namespace {

using editortest::EditorWindow;

std::filesystem::path WriteArchiveOf(EditorWindow& editor, int levels) {
    const std::filesystem::path path = editor.Dir().File("castle.sgc");
    std::string error;
    EXPECT_TRUE(leveldata::WriteArchive(
        path, leveldata::LevelArchive(static_cast<std::size_t>(levels), leveldata::MakeLevel(5, 4)),
        error))
        << error;
    return path;
}

TEST(KeyboardFocus, TheCanvasHasTheKeyboardAfterEachWayALevelIsShown) {
    using Step = std::function<void(EditorWindow&)>;
    struct Way {
        const char* name;
        Step setUp;
        Step show;
        int key;
        int levelAfterKey;
    };
    const auto openThree = [](EditorWindow& e) { e.OpenFile(WriteArchiveOf(e, 3)); };
    const Way ways[] = {
        {"Open", {}, [](EditorWindow& e) { e.OpenFile(WriteArchiveOf(e, 2)); }, WXK_F8, 2},
        // As the program does with the archive on its command line.
        {"start with an archive",
         {},
         [](EditorWindow& e) { e.Window().OpenFile(WriteArchiveOf(e, 2)); },
         WXK_F8,
         2},
        // A new archive has one level, for which no key moves: the focus alone shows it.
        {"New archive", openThree, [](EditorWindow& e) { e.NewArchive(3, 3); }, WXK_F8, 1},
        {"New Level", openThree, [](EditorWindow& e) { e.NewLevel(3, 3); }, WXK_F7, 3},
        {"Next", openThree, [](EditorWindow& e) { e.Command(editor::kNextId); }, WXK_F8, 3},
        {"Previous",
         [&](EditorWindow& e) {
             openThree(e);
             e.Command(editor::kNextId);
             e.Command(editor::kNextId);
         },
         [](EditorWindow& e) { e.Command(editor::kPreviousId); }, WXK_F8, 3},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        EditorWindow editor;
        editor::Hovedvindu& window = editor.Window();
        window.Raise();
        if (way.setUp) {
            way.setUp(editor);
        }
        // Where a closed dialog gives the keyboard back: the first tool button at the start.
        wxWindow* firstTool = wxWindow::FindWindowById(2, &window);
        firstTool->SetFocus();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == firstTool; }));

        way.show(editor);
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            return wxWindow::FindFocus() == window.Canvas();
        })) << "the keyboard is on "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));

        // Without a window manager the keyboard follows the pointer: over the canvas, away
        // from the tool buttons' tooltips.
        wxUIActionSimulator input;
        const wxRect canvas = window.Canvas()->GetScreenRect();
        input.MouseMove(canvas.GetRight() - 5, canvas.GetBottom() - 5);
        testsupport::PumpEvents();
        input.Char(way.key);
        const wxString title =
            wxString::Format("Vexmire leveleditor - Level %d", way.levelAfterKey);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return window.GetTitle().StartsWith(title); }))
            << window.GetTitle();
        EXPECT_EQ(window.Document().CurrentIndex(), way.levelAfterKey);
    }
}

// Tab still moves the keyboard from the level to the tools and back.
TEST(KeyboardFocus, TabMovesBetweenTheToolsAndTheLevel) {
    EditorWindow editor;
    editor.NewArchive(3, 3);
    wxWindow* canvas = editor.Window().Canvas();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == canvas; }));
    canvas->Navigate(wxNavigationKeyEvent::IsForward);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return wxDynamicCast(wxWindow::FindFocus(), wxBitmapButton) != nullptr; }));
    wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsBackward);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == canvas; }));
}

}  // namespace
