#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/weakref.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/FailedAssertions.h"
#include "app/ProgramEntry.h"
#include "editor/ArchiveFiles.h"
#include "editor/CommandLine.h"
#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"

namespace editor {

class main : public wxApp {
public:
    bool OnInit() override {
        EditorServices services{std::make_unique<WxUserPrompts>(),
                                std::make_unique<ProcessGameLauncher>(EditorProgramFolder())};
        // In device-independent pixels, so that the window keeps its share of a high-DPI
        // screen; the window does not exist yet, so the screen's DPI decides.
        auto* window =
            new Hovedvindu("Leveleditor for Fjellcon Dazarod compo bidrag",
                           wxWindow::FromDIP(wxPoint(60, 70), nullptr),
                           wxWindow::FromDIP(wxSize(800, 600), nullptr), std::move(services));
        if (!window->IsMade()) {
            // Nothing can be edited without the window: say why and end with a failure.
            delete window;
            std::fputs(
                "Vexmire-leveleditor: the system refused to make the main window; is "
                "there a display?\n",
                stderr);
            return false;
        }
        window->Show(true);
        SetTopWindow(window);
        // A failed assertion ends the editor at once: the document is kept first.
        app::SetAssertionRescue([window = wxWeakRef<Hovedvindu>(window)] {
            return window ? KeepRecoveryArchive(
                                window->Document().Levels(),
                                wxDateTime::Now().Format("%Y%m%d-%H%M%S").ToStdString())
                          : std::string();
        });
        if (const std::optional<std::filesystem::path> archive =
                ArchiveToOpen(app::ProgramArguments(argc, argv))) {
            window->OpenFile(*archive);
        }
        return true;
    }
};

}  // namespace editor

// The entry point is app/ProgramEntry's.
wxIMPLEMENT_APP_NO_MAIN(editor::main);
