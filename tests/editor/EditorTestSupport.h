#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/weakref.h>

#include "editor/Hovedvindu.h"
#include "leveldata/Level.h"
#include "tests/editor/EditorFakes.h"
#include "tests/support/TestFiles.h"

namespace editortest {

// Fails the running test with the unexpected question.
void FailOnUnexpected(const wxString& question);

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

}  // namespace editortest
