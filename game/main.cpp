#include <wx/app.h>

#include <string>
#include <vector>

#include "game/GameRules.h"
#include "game/Hovedvindu.h"

namespace game {
namespace {

// The arguments exactly as the system passed them. The application's own argv holds them
// converted through the locale, which cannot convert every file name (a name with "ø"
// under the C locale) and would lose the archive.
std::vector<std::string> rawArguments;

}  // namespace

// The application: reads the command line and opens the one main window.
class main : public wxApp {
public:
    bool OnInit() override;
};

bool main::OnInit() {
    // The base class's command-line parsing is not used: only "archive level" counts,
    // anything else opens the welcome screen. GTK may have taken its own options out of
    // argv; the raw arguments are used only when it took none.
    std::vector<std::string> args;
    if (rawArguments.size() == static_cast<std::size_t>(argc)) {
        args = rawArguments;
    } else {
        for (int i = 0; i < argc; ++i) {
            args.emplace_back(argv[i].fn_str());
        }
    }
    const StartRequest request = ParseCommandLine(args);
    auto* window = new Hovedvindu("Vexmire", wxPoint(60, 70), wxSize(800, 600), request.archivePath,
                                  request.level);
    window->Show(true);
    SetTopWindow(window);
    return true;
}

}  // namespace game

wxIMPLEMENT_APP_NO_MAIN(game::main);

int main(int argc, char** argv) {
    game::rawArguments.assign(argv, argv + argc);
    return wxEntry(argc, argv);
}
