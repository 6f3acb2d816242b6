/*
 * Drives a real editor window through its menu commands and keys, with scripted dialogs, and
 * checks what the user would see along with the document behind it. Each test makes its own
 * EditorWindow, which works in a fresh folder. Longer sequences are written as lists of steps,
 * small functions that run on a window in order, after which the menu states and the current level
 * are compared. Answers must be queued before the command that asks for them, because the dialogs
 * are answered while the command runs.
 */
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <functional>
#include <string>
#include <vector>

#include "leveldata/Archive.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/WindowIcons.h"

namespace {

using editortest::EditorWindow;
using leveldata::MakeLevel;

TEST(EditorWindow, StartsWithExactMenusTitleAndStatusBar) {
    EditorWindow editor;
    // The local variable has the same name as the namespace. Before "::" the compiler looks only
    // for namespaces and types, so both can be used side by side.
    editor::Hovedvindu& window = editor.Window();
    EXPECT_EQ(window.GetTitle(), "Leveleditor for Fjellcon Dazarod compo bidrag");
    EXPECT_EQ(window.GetSize(), wxSize(800, 600));
    EXPECT_TRUE(testsupport::ShowsIcon(window, resources::AppIcon::Editor));

    wxMenuBar* bar = window.GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabel(0), " &File");
    EXPECT_EQ(bar->GetMenuLabel(1), " &Edit");
    const std::vector<std::pair<int, wxString>> items = {
        {100, "&New archive"}, {101, "N&ew Level"}, {102, "&Save"},      {103, "&Open"},
        {104, "&Exit"},        {105, "&Next)"},     {106, "&Previous "}, {107, "&Test Level"},
    };
    for (const auto& [id, label] : items) {
        wxMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetItemLabel(), label) << id;
        EXPECT_EQ(item->GetHelp(), "") << id;
    }
    // Separators after New Level and after Open.
    wxMenu* file = bar->GetMenu(0);
    // Five commands and two separators. Positions count separators too: New archive 0, New Level
    // 1, separator 2, Save 3, Open 4, separator 5, Exit 6.
    ASSERT_EQ(file->GetMenuItemCount(), 7u);
    EXPECT_TRUE(file->FindItemByPosition(2)->IsSeparator());
    EXPECT_TRUE(file->FindItemByPosition(5)->IsSeparator());
    EXPECT_EQ(bar->GetMenu(1)->GetMenuItemCount(), 3u);

    // With no archive there is no level to save, step through or test, so all five are off while
    // New archive, Open and Exit stay usable.
    EXPECT_EQ(editor.LevelCommandStates(), "00000");
    EXPECT_TRUE(editor.Enabled(100));
    EXPECT_TRUE(editor.Enabled(103));
    EXPECT_TRUE(editor.Enabled(104));

    wxStatusBar* status = window.GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetName(), "status_line");
    EXPECT_TRUE(status->HasFlag(wxSTB_SIZEGRIP));
    // The fields share the width equally; rounding may leave a pixel over.
    wxRect fields[4];
    for (int field = 0; field < 4; ++field) {
        ASSERT_TRUE(status->GetFieldRect(field, fields[field])) << field;
    }
    const wxRect& first = fields[0];
    EXPECT_GT(first.width, 100);
    // Compares the distance between the starts of neighbouring fields, which includes any gap
    // between them, with the distance between the first two.
    for (int field = 2; field < 4; ++field) {
        EXPECT_NEAR(fields[field].x - fields[field - 1].x, fields[1].x - first.x, 1) << field;
    }
    // Only the two middle fields are compared with the first here, as the last one depends on
    // where the size grip lies.
    for (int field = 1; field < 3; ++field) {
        EXPECT_NEAR(fields[field].width, first.width, 1) << field;
    }
    // The size grip takes the bar's right end. wxGTK's bar leaves it beside the last field;
    // the native Windows bar runs the last field on under it, to the bar's end.
    const wxRect& last = fields[3];
    const wxSize statusArea = status->GetClientSize();
    // GetRight() is the last pixel inside the field, so one is added to get its end. Ending within
    // 2 pixels of the bar's end means that the field runs under the grip.
    if (last.GetRight() + 1 >= statusArea.x - 2) {
        EXPECT_GT(last.width, first.width) << "the grip lies in the last field";
        EXPECT_LE(last.width - first.width, statusArea.y + 2) << "by no more than the grip";
    } else {
        EXPECT_NEAR(last.width, first.width, 1);
    }
    // Masking lets the window carry further style bits as long as all those of a default frame are
    // set.
    EXPECT_EQ(window.GetWindowStyleFlag() & wxDEFAULT_FRAME_STYLE, wxDEFAULT_FRAME_STYLE);

    // The palette on the left, the canvas filling the rest of the client area.
    wxWindow* canvas = window.Canvas();
    // The palette has no accessor here, so it is found as the parent of the control with id 2.
    wxWindow* palette = wxWindow::FindWindowById(2, &window)->GetParent();
    const wxSize area = canvas->GetParent()->GetClientSize();
    EXPECT_EQ(canvas->GetParent()->GetParent(), &window);
    EXPECT_EQ(canvas->GetParent()->GetSize(), window.GetClientSize());
    EXPECT_EQ(palette->GetParent(), canvas->GetParent());
    EXPECT_EQ(palette->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(palette->GetSize().y, area.y);
    // A palette 100 wide in an area 790 wide, for example, would leave the canvas 690, starting at
    // x = 100, with no gap and no overlap.
    EXPECT_EQ(canvas->GetRect(),
              wxRect(palette->GetSize().x, 0, area.x - palette->GetSize().x, area.y));
    EXPECT_EQ(window.CurrentTool(), editor::kNoTool);
    EXPECT_EQ(window.Hover(), (editor::CellPosition{editor::kNoCell, editor::kNoCell}));
}

// One step of a command sequence, run on the window.
using Step = std::function<void(EditorWindow&)>;

// The sizes are captured by value because the step runs long after this function has returned.
Step NewArchive(int width, int height) {
    return [=](EditorWindow& e) { e.NewArchive(width, height); };
}
Step NewLevel(int width, int height) {
    return [=](EditorWindow& e) { e.NewLevel(width, height); };
}
Step CancelNewArchiveAtHeight() {
    return [](EditorWindow& e) {
        // The confirmation is asked only when an archive is open. Queued without one, the Yes
        // would stay behind for a later question.
        if (e.Window().Document().HasArchive()) {
            e.Prompts().yesNoAnswers.push_back(true);
        }
        // The width 10 is accepted and -1 then cancels at the height, so the command is given up
        // halfway.
        e.Prompts().numbers = {10, -1};
        e.Command(editor::kNewArchiveId);
    };
}
Step Next() {
    return [](EditorWindow& e) { e.Command(editor::kNextId); };
}
Step Previous() {
    return [](EditorWindow& e) { e.Command(editor::kPreviousId); };
}
Step OpenArchiveOf(int levels) {
    return [=](EditorWindow& e) {
        // The levels are all 4 x 3; the cases that use this step care only about how many there
        // are.
        leveldata::LevelArchive archive(static_cast<std::size_t>(levels), MakeLevel(4, 3));
        const std::filesystem::path path = e.Dir().File("opened.sgc");
        std::string error;
        // A failed assertion ends this step only; the checks after the sequence still run.
        ASSERT_TRUE(leveldata::WriteArchive(path, archive, error)) << error;
        e.OpenFile(path);
    };
}
Step OpenMissingFile() {
    return [](EditorWindow& e) { e.OpenFile(e.Dir().File("missing.sgc")); };
}
Step SaveFile() {
    return [](EditorWindow& e) { e.SaveAs(e.Dir().File("saved.sgc")); };
}

// A named command sequence with the menu states and current level it must end in. The index counts
// from 1, and 0 stands for no archive.
struct EnablingCase {
    const char* name;
    std::vector<Step> steps;
    // New Level, Save, Next, Previous, Test Level.
    const char* states;
    int currentIndex;
};

TEST(EditorWindow, EnablesCommandsAfterEachOperation) {
    // Next is on when a level follows and Previous when one comes before. Three levels with the
    // second current give "11111"; going back once more gives "11101", as the first has none
    // before it. New Level, Save and Test Level are on in every case that has an archive.
    const EnablingCase cases[] = {
        {"start", {}, "00000", 0},
        {"new archive", {NewArchive(15, 15)}, "11001", 1},
        {"new archive cancelled without archive", {CancelNewArchiveAtHeight()}, "00000", 0},
        {"new level", {NewArchive(5, 5), NewLevel(4, 4)}, "11011", 2},
        {"previous", {NewArchive(5, 5), NewLevel(4, 4), NewLevel(3, 3), Previous()}, "11111", 2},
        {"previous to first",
         {NewArchive(5, 5), NewLevel(4, 4), NewLevel(3, 3), Previous(), Previous()},
         "11101",
         1},
        {"previous at first does nothing",
         {NewArchive(5, 5), NewLevel(4, 4), Previous(), Previous()},
         "11101",
         1},
        {"next to last", {NewArchive(5, 5), NewLevel(4, 4), Previous(), Next()}, "11011", 2},
        {"new level appends after the last",
         {NewArchive(5, 5), NewLevel(4, 4), Previous(), NewLevel(2, 2)},
         "11011",
         3},
        {"new archive cancelled keeps the menus",
         {NewArchive(5, 5), NewLevel(4, 4), Previous(), CancelNewArchiveAtHeight()},
         "11101",
         1},
        {"new archive replaces", {NewArchive(5, 5), NewLevel(4, 4), NewArchive(3, 3)}, "11001", 1},
        {"open three", {OpenArchiveOf(3)}, "11101", 1},
        {"open one", {OpenArchiveOf(1)}, "11001", 1},
        {"open while fourth current",
         {NewArchive(5, 5), NewLevel(5, 5), NewLevel(5, 5), NewLevel(5, 5), OpenArchiveOf(2)},
         "11101",
         1},
        {"failed open keeps", {NewArchive(5, 5), NewLevel(4, 4), OpenMissingFile()}, "11011", 2},
        {"failed open without archive", {OpenMissingFile()}, "00000", 0},
        {"save keeps", {NewArchive(5, 5), NewLevel(4, 4), Previous(), SaveFile()}, "11101", 1},
    };
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no archive or queued answer carries over.
        EditorWindow editor;
        for (const Step& step : c.steps) {
            step(editor);
        }
        EXPECT_EQ(editor.LevelCommandStates(), c.states);
        EXPECT_EQ(editor.Window().Document().CurrentIndex(), c.currentIndex);
        EXPECT_TRUE(editor.Enabled(100) && editor.Enabled(103) && editor.Enabled(104));
    }
}

TEST(EditorWindow, NewLevelAsksForWidthThenHeightWithinZeroToHundred) {
    EditorWindow editor;
    editor.NewArchive(7, 4);
    // A reference to the recorded questions, one for the width and one for the height, in the
    // order asked.
    auto& asked = editor.Prompts().numberQuestions;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].message, "Level bredde.");
    EXPECT_EQ(asked[1].message, wxString(L"Level høyde."));
    for (const auto& q : asked) {
        EXPECT_EQ(q.prompt, "Skriv her");
        EXPECT_EQ(q.caption, "Level setup");
        EXPECT_EQ(q.value, 15);
        EXPECT_EQ(q.min, 0);
        EXPECT_EQ(q.max, 100);
        EXPECT_EQ(q.parent, &editor.Window());
    }
    EXPECT_TRUE(editor.Prompts().yesNoQuestions.empty()) << "no question without an archive";
    EXPECT_EQ(editor.Current().width, 7);
    EXPECT_EQ(editor.Current().height, 4);
    // Each cell takes 33 pixels and one closing line is added: 7 * 33 + 1 = 232 and 4 * 33 + 1 =
    // 133.
    EXPECT_EQ(editor.Window().LevelImage()->GetSize(), wxSize(232, 133));
}

TEST(EditorWindow, TitleAndStatusFollowTheCurrentLevel) {
    EditorWindow editor;
    editor.NewArchive(15, 15);
    EXPECT_EQ(editor.Window().GetTitle(), "Vexmire leveleditor - Level 1");
    EXPECT_EQ(editor.Status(0), wxString(L"Størrelse: 15x15"));
    EXPECT_EQ(editor.Status(1), "Level: 1");

    // The width comes first in the status text, which two such different sides make plain.
    editor.NewLevel(1, 100);
    EXPECT_EQ(editor.Window().GetTitle(), "Vexmire leveleditor - Level 2");
    EXPECT_EQ(editor.Status(0), wxString(L"Størrelse: 1x100"));
    EXPECT_EQ(editor.Status(1), "Level: 2");

    editor.Key(WXK_F7);
    EXPECT_EQ(editor.Status(1), "Level: 1");
    // Already at the first level, so the key must change nothing.
    editor.Key(WXK_F7);
    EXPECT_EQ(editor.Status(1), "Level: 1");
    // Key() is true when the canvas passed the key on, so false means that the canvas kept it.
    // This press also moves from level 1 to level 2.
    EXPECT_FALSE(editor.Key(WXK_F8));
    EXPECT_EQ(editor.Window().GetTitle(), "Vexmire leveleditor - Level 2");
    EXPECT_FALSE(editor.Key(WXK_F8)) << "F7 and F8 stay with the canvas even at the ends";
    EXPECT_TRUE(editor.Key('A')) << "other keys go on toward the menus";
    EXPECT_EQ(editor.Status(1), "Level: 2");
    EXPECT_EQ(editor.Status(2), "");
    EXPECT_EQ(editor.Status(3), "");
}

TEST(EditorWindow, KeysWithoutArchiveDoNothing) {
    EditorWindow editor;
    editor.Key(WXK_F7);
    editor.Key(WXK_F8);
    EXPECT_FALSE(editor.Window().Document().HasArchive());
    EXPECT_EQ(editor.Window().GetTitle(), "Leveleditor for Fjellcon Dazarod compo bidrag");
}

// Gives up New archive and New Level in many ways and checks after each that levels, title, status
// bar and menus are unchanged.
TEST(EditorWindow, CancellingZeroOrNoSideInNewArchiveOrNewLevelKeepsEverything) {
    EditorWindow editor;
    editor.NewArchive(6, 5);
    editor.NewLevel(8, 8);
    // Going back to the first of two levels makes the state to keep a distinctive one: index 1,
    // size 6 x 5 and menus "11101".
    editor.Command(editor::kPreviousId);
    editor.SaveAs(editor.Dir().File("castle.sgc"));
    // A copy, not a reference, since it has to hold the old levels whatever the commands do to the
    // document.
    const leveldata::LevelArchive before = *editor.Window().Document().Levels();
    const wxString title = editor.Window().GetTitle();
    ASSERT_EQ(title, "Vexmire leveleditor - Level 1 [castle.sgc]");

    struct Answers {
        int command;
        std::deque<bool> yes;
        std::deque<long> numbers;
    };
    // Sides above 100 and negative ones are no sides, whatever a dialog answers.
    std::vector<Answers> answers;
    // Lists with one number are refused at the width; those with two have a valid width and are
    // refused at the height.
    for (const std::deque<long>& numbers : std::vector<std::deque<long>>{
             {-1}, {0}, {10, -1}, {10, 0}, {101}, {-7}, {10, 101}, {5, 100000}}) {
        // New archive needs a Yes first because an archive is open, while New Level asks no such
        // question.
        answers.push_back({editor::kNewArchiveId, {true}, numbers});
        answers.push_back({editor::kNewLevelId, {}, numbers});
    }
    // Answering No ends the command before any number is asked for, so none is queued.
    answers.push_back({editor::kNewArchiveId, {false}, {}});
    for (const Answers& a : answers) {
        testing::Message trace;
        trace << "command " << a.command << ", answers";
        for (long number : a.numbers) {
            trace << " " << number;
        }
        SCOPED_TRACE(trace);
        // Both queues are replaced, not added to, so each round starts with just its own answers.
        editor.Prompts().yesNoAnswers = a.yes;
        editor.Prompts().numbers = a.numbers;
        editor.Command(a.command);
        // An empty queue shows that the command asked for as many numbers as were scripted: {10,
        // 0} must get as far as the height.
        EXPECT_TRUE(editor.Prompts().numbers.empty());
        const leveldata::LevelArchive& after = *editor.Window().Document().Levels();
        // Fatal, because the loop below indexes both archives by the old size.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].width, before[i].width);
            EXPECT_EQ(after[i].height, before[i].height);
            EXPECT_EQ(after[i].cells, before[i].cells);
        }
        EXPECT_EQ(editor.Window().Document().CurrentIndex(), 1);
        EXPECT_EQ(editor.Window().GetTitle(), title);
        EXPECT_EQ(editor.Status(0), wxString(L"Størrelse: 6x5"));
        EXPECT_EQ(editor.Status(1), "Level: 1");
        EXPECT_EQ(editor.LevelCommandStates(), "11101");
        EXPECT_TRUE(editor.Enabled(100) && editor.Enabled(103) && editor.Enabled(104));
    }
    // The confirmation belongs to the canvas, unlike the number questions, whose parent is the
    // window itself.
    const auto& question = editor.Prompts().yesNoQuestions.back();
    EXPECT_EQ(question.message, wxString(L"Er du sikker på at du vil lage et nytt arkiv?"));
    EXPECT_EQ(question.caption, "Nytt arkiv");
    EXPECT_EQ(question.parent, editor.Window().Canvas());

    // A confirmed new archive keeps the file name in the title.
    editor.NewArchive(3, 3);
    // The two old levels are replaced by the new one, not joined by it.
    EXPECT_EQ(editor.Window().Document().LevelCount(), 1);
    EXPECT_EQ(editor.Window().GetTitle(), "Vexmire leveleditor - Level 1 [castle.sgc]");
}

TEST(EditorWindow, ExitClosesTheWindow) {
    EditorWindow editor;
    editor.NewArchive(3, 3);
    editor.Command(editor::kExitId);
    // The window is held by a weak reference that is cleared when it is deleted, so this shows
    // that it is really gone and not merely hidden.
    EXPECT_FALSE(editor.IsOpen());
}

}  // namespace
