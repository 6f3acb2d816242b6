/*
 * Drives an editor window by handing events straight to its handlers, while fakes answer the
 * dialogs. Helpers that lead to a dialog queue the answers first and send the command afterwards,
 * because the questions are asked while the command is being handled. Menu commands also pump
 * pending events before returning; mouse, key and tool button events do not.
 */
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/statusbr.h>

#include "app/FileNames.h"
#include "tests/support/WxTestSupport.h"

namespace editortest {

void FailOnUnexpected(const wxString& question) {
    ADD_FAILURE() << question;
}

EditorWindow::EditorWindow() {
    auto fakePrompts = std::make_unique<FakePrompts>(FailOnUnexpected);
    auto fakeLauncher = std::make_unique<FakeLauncher>();
    // Taken before the moves below, which leave both unique_ptrs null. These pointers don't own
    // the fakes and, unlike the weak window reference, are not reset when their target goes away.
    prompts = fakePrompts.get();
    launcher = fakeLauncher.get();
    window =
        new editor::Hovedvindu("Leveleditor for Fjellcon Dazarod compo bidrag", wxPoint(60, 70),
                               wxSize(800, 600), {std::move(fakePrompts), std::move(fakeLauncher)});
    window->Show(true);
    testsupport::PumpEvents();
}

EditorWindow::~EditorWindow() {
    // The reference is already null if the test closed the window itself. Destroying a top-level
    // window is deferred by wxWidgets, so the events are pumped here, while the temporary folder
    // members still exist.
    if (window) {
        window->Destroy();
    }
    testsupport::PumpEvents();
}

void EditorWindow::Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    testsupport::PumpEvents();
}

bool EditorWindow::Enabled(int id) const {
    return window->GetMenuBar()->IsEnabled(id);
}

std::string EditorWindow::LevelCommandStates() const {
    std::string states;
    for (int id : {editor::kNewLevelId, editor::kSaveId, editor::kNextId, editor::kPreviousId,
                   editor::kTestLevelId}) {
        states += Enabled(id) ? '1' : '0';
    }
    return states;
}

void EditorWindow::NewArchive(int width, int height) {
    // Yes is queued only when an archive is open; otherwise it would stay in the queue and answer
    // some later question.
    if (window->Document().HasArchive()) {
        prompts->yesNoAnswers.push_back(true);
    }
    prompts->numbers.push_back(width);
    prompts->numbers.push_back(height);
    Command(editor::kNewArchiveId);
}

void EditorWindow::NewLevel(int width, int height) {
    prompts->numbers.push_back(width);
    prompts->numbers.push_back(height);
    Command(editor::kNewLevelId);
}

void EditorWindow::SaveAs(const std::filesystem::path& path) {
    // Used only if the command opens a file dialog. If it doesn't, the path stays queued for the
    // next dialog that does.
    prompts->files.push_back(app::ToText(path));
    Command(editor::kSaveId);
}

void EditorWindow::OpenFile(const std::filesystem::path& path) {
    prompts->files.push_back(app::ToText(path));
    Command(editor::kOpenId);
}

void EditorWindow::ClickTool(int id) {
    auto* button = wxDynamicCast(wxWindow::FindWindowById(id, window), wxBitmapButton);
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_NE(button, nullptr) << "no tool button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

namespace {

void SendMouse(wxWindow* canvas, wxEventType type, int x, int y, bool leftDown) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = leftDown;
    event.SetEventObject(canvas);
    canvas->ProcessWindowEvent(event);
}

}  // namespace

void EditorWindow::MoveTo(int x, int y, bool leftDown) {
    SendMouse(window->Canvas(), wxEVT_MOTION, x, y, leftDown);
}

void EditorWindow::LeftDown(int x, int y) {
    SendMouse(window->Canvas(), wxEVT_LEFT_DOWN, x, y, true);
}

bool EditorWindow::Key(int keyCode) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(window->Canvas());
    window->Canvas()->ProcessWindowEvent(event);
    // An event starts out unskipped, so this is true only after a handler called Skip().
    return event.GetSkipped();
}

wxPoint EditorWindow::CellCentre(int column, int row) const {
    const editor::ImagePlacement& placement = window->Placement();
    const leveldata::Level& level = Current();
    // Needs a current level with nonzero sizes, as both are divisors. For an image 300 wide at
    // left 10 with 15 columns, a cell is 20 wide and column 2 gives 10 + 40 + 10 = 60. The
    // division drops any remainder.
    const int cellWidth = placement.width / level.width;
    const int cellHeight = placement.height / level.height;
    return wxPoint(placement.left + column * cellWidth + cellWidth / 2,
                   placement.top + row * cellHeight + cellHeight / 2);
}

void EditorWindow::ClickCell(int column, int row) {
    const wxPoint point = CellCentre(column, row);
    // The motion comes first with the button up, as when a real pointer reaches the cell before
    // pressing.
    MoveTo(point.x, point.y);
    LeftDown(point.x, point.y);
}

wxString EditorWindow::Status(int field) const {
    return window->GetStatusBar()->GetStatusText(field);
}

}  // namespace editortest
