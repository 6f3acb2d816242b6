#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/weakref.h>

#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"
#include "leveldata/Level.h"
#include "tests/support/TestFiles.h"

namespace editortest {

// Answers the editor's dialogs from scripted answers and records what was asked.
class FakePrompts : public editor::UserPrompts {
public:
    struct NumberQuestion {
        wxWindow* parent;
        wxString message, prompt, caption;
        long value, min, max;
    };
    struct FileQuestion {
        wxString message, folder, defaultName, wildcard;
        long style;
    };
    struct YesNoQuestion {
        wxWindow* parent;
        wxString message, caption;
    };

    long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                   const wxString& caption, long value, long min, long max) override;
    bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) override;
    editor::SaveChoice AskSaveChanges(wxWindow* parent, const wxString& message,
                                      const wxString& caption) override;
    std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                       const wxString& folder, const wxString& defaultName,
                                       const wxString& wildcard, long style) override;
    void ShowError(wxWindow* parent, const wxString& message, const wxString& caption) override;

    // Scripted answers, used in order; an unexpected question fails the test and cancels.
    std::deque<long> numbers;
    std::deque<bool> yesNoAnswers;
    std::deque<editor::SaveChoice> saveChoices;
    std::deque<std::optional<wxString>> files;

    std::vector<NumberQuestion> numberQuestions;
    std::vector<YesNoQuestion> yesNoQuestions;
    std::vector<YesNoQuestion> saveQuestions;
    std::vector<FileQuestion> fileQuestions;
    std::vector<wxString> errors;
};

// Records each start of the game instead of starting it.
class FakeLauncher : public editor::GameLauncher {
public:
    struct Launch {
        std::filesystem::path archiveName;
        int levelNumber;
        // What temp.sgc held when the game was started.
        std::vector<std::uint8_t> archiveBytes;
    };
    bool Start(const std::filesystem::path& archiveName, int levelNumber,
               std::string& error) override;

    std::vector<Launch> launches;
    // When set, starting fails with this message.
    std::optional<std::string> failure;
};

// A shown editor window with fake dialogs and launcher, working in a fresh folder.
class EditorWindow {
public:
    EditorWindow();
    ~EditorWindow();

    editor::Hovedvindu& Window() { return *window; }
    bool IsOpen() const { return window.get() != nullptr; }
    FakePrompts& Prompts() { return *prompts; }
    FakeLauncher& Launcher() { return *launcher; }
    const testsupport::TempDir& Dir() const { return dir; }

    // Sends the menu command through the window's event table.
    void Command(int id);
    bool Enabled(int id) const;
    // "11001": New Level, Save, Next, Previous, Test Level.
    std::string LevelCommandStates() const;

    // New archive answered with the given size (and Yes when an archive is open).
    void NewArchive(int width, int height);
    void NewLevel(int width, int height);
    void SaveAs(const std::filesystem::path& path);
    void OpenFile(const std::filesystem::path& path);

    void ClickTool(int id);
    // Mouse motion to the canvas point, with or without the left button held.
    void MoveTo(int x, int y, bool leftDown = false);
    void LeftDown(int x, int y);
    // Sends a key press to the canvas; true when the canvas passed it on.
    bool Key(int keyCode);
    // The canvas point at the centre of the cell as shown.
    wxPoint CellCentre(int column, int row) const;
    // Hover over the cell and click it.
    void ClickCell(int column, int row);

    const leveldata::Level& Current() const { return *window->Document().CurrentLevel(); }
    wxString Status(int field) const;

private:
    testsupport::TempDir dir;
    testsupport::WorkingDir workingDir{dir.Path()};
    FakePrompts* prompts = nullptr;
    FakeLauncher* launcher = nullptr;
    // Cleared when the window goes away, as after Exit.
    wxWeakRef<editor::Hovedvindu> window;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace editortest
