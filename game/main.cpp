#include <wx/app.h>

#include <cstdio>

#include "app/ProgramEntry.h"
#include "game/GameRules.h"
#include "game/Hovedvindu.h"

namespace game {

// The application: reads the command line and opens the one main window.
class main : public wxApp {
public:
    bool OnInit() override;
};

bool main::OnInit() {
    // The base class's command-line parsing is not used: only "archive level" counts,
    // anything else opens the welcome screen.
    const StartRequest request = ParseCommandLine(app::ProgramArguments(argc, argv));
    // In device-independent pixels, so that the window keeps its share of a high-DPI screen;
    // the window does not exist yet, so the screen's DPI decides.
    auto* window = new Hovedvindu("Vexmire", wxWindow::FromDIP(wxPoint(60, 70), nullptr),
                                  wxWindow::FromDIP(wxSize(800, 600), nullptr), request.archivePath,
                                  request.level);
    if (!window->IsMade()) {
        // Nothing can be played without the window: say why and end with a failure.
        delete window;
        std::fputs("Vexmire: the system refused to make the main window; is there a display?\n",
                   stderr);
        return false;
    }
    window->Show(true);
    SetTopWindow(window);
    return true;
}

}  // namespace game

// The entry point is app/ProgramEntry's.
wxIMPLEMENT_APP_NO_MAIN(game::main);
