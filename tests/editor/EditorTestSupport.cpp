#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/statusbr.h>

#include <fstream>
#include <iterator>

#include "app/FileNames.h"
#include "tests/support/WxTestSupport.h"

namespace editortest {

long FakePrompts::AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                            const wxString& caption, long value, long min, long max) {
    numberQuestions.push_back({parent, message, prompt, caption, value, min, max});
    if (numbers.empty()) {
        ADD_FAILURE() << "unexpected number question: " << message;
        return -1;
    }
    const long answer = numbers.front();
    numbers.pop_front();
    return answer;
}

bool FakePrompts::AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) {
    yesNoQuestions.push_back({parent, message, caption});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << message;
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

editor::SaveChoice FakePrompts::AskSaveChanges(wxWindow* parent, const wxString& message,
                                               const wxString& caption) {
    saveQuestions.push_back({parent, message, caption});
    if (saveChoices.empty()) {
        ADD_FAILURE() << "unexpected question: " << message;
        return editor::SaveChoice::Cancel;
    }
    const editor::SaveChoice answer = saveChoices.front();
    saveChoices.pop_front();
    return answer;
}

std::optional<wxString> FakePrompts::ChooseFile(wxWindow*, const wxString& message,
                                                const wxString& folder, const wxString& defaultName,
                                                const wxString& wildcard, long style) {
    fileQuestions.push_back({message, folder, defaultName, wildcard, style});
    if (files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << message;
        return std::nullopt;
    }
    std::optional<wxString> answer = files.front();
    files.pop_front();
    return answer;
}

void FakePrompts::ShowError(wxWindow*, const wxString& message, const wxString&) {
    errors.push_back(message);
}

bool FakeLauncher::Start(const std::filesystem::path& archiveName, int levelNumber,
                         std::string& error) {
    launches.push_back({archiveName, levelNumber, ReadBytes(archiveName)});
    if (failure) {
        error = *failure;
        return false;
    }
    return true;
}

EditorWindow::EditorWindow() {
    auto fakePrompts = std::make_unique<FakePrompts>();
    auto fakeLauncher = std::make_unique<FakeLauncher>();
    prompts = fakePrompts.get();
    launcher = fakeLauncher.get();
    window =
        new editor::Hovedvindu("Leveleditor for Fjellcon Dazarod compo bidrag", wxPoint(60, 70),
                               wxSize(800, 600), {std::move(fakePrompts), std::move(fakeLauncher)});
    window->Show(true);
    testsupport::PumpEvents();
}

EditorWindow::~EditorWindow() {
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
    prompts->files.push_back(view::ToText(path));
    Command(editor::kSaveId);
}

void EditorWindow::OpenFile(const std::filesystem::path& path) {
    prompts->files.push_back(view::ToText(path));
    Command(editor::kOpenId);
}

void EditorWindow::ClickTool(int id) {
    auto* button = wxDynamicCast(wxWindow::FindWindowById(id, window), wxBitmapButton);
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
    return event.GetSkipped();
}

wxPoint EditorWindow::CellCentre(int column, int row) const {
    const editor::ImagePlacement& placement = window->Placement();
    const leveldata::Level& level = Current();
    const int cellWidth = placement.width / level.width;
    const int cellHeight = placement.height / level.height;
    return wxPoint(placement.left + column * cellWidth + cellWidth / 2,
                   placement.top + row * cellHeight + cellHeight / 2);
}

void EditorWindow::ClickCell(int column, int row) {
    const wxPoint point = CellCentre(column, row);
    MoveTo(point.x, point.y);
    LeftDown(point.x, point.y);
}

wxString EditorWindow::Status(int field) const {
    return window->GetStatusBar()->GetStatusText(field);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace editortest
