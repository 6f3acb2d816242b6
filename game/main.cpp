#include <wx/app.h>

#include <string>
#include <vector>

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
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.emplace_back(argv[i].fn_str());
    }
    const StartRequest request = ParseCommandLine(args);
    auto* window = new Hovedvindu("Vexmire", wxPoint(60, 70), wxSize(800, 600), request.archivePath,
                                  request.level);
    window->Show(true);
    SetTopWindow(window);
    return true;
}

}  // namespace game

wxIMPLEMENT_APP(game::main);
