#include <wx/app.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/CommandLine.h"
#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"
#include "view/ProgramArguments.h"

namespace editor {
namespace {

// The arguments exactly as the system passed them (see view::ProgramArguments).
std::vector<std::string> rawArguments;

}  // namespace

class main : public wxApp {
public:
    bool OnInit() override {
        EditorServices services{std::make_unique<WxUserPrompts>(),
                                std::make_unique<ProcessGameLauncher>(EditorProgramFolder())};
        auto* window = new Hovedvindu("Leveleditor for Fjellcon Dazarod compo bidrag",
                                      wxPoint(60, 70), wxSize(800, 600), std::move(services));
        window->Show(true);
        SetTopWindow(window);
        if (const std::optional<std::string> archive =
                ArchiveToOpen(view::ProgramArguments(rawArguments, argc, argv))) {
            window->OpenFile(*archive);
        }
        return true;
    }
};

}  // namespace editor

wxIMPLEMENT_APP_NO_MAIN(editor::main);

int main(int argc, char** argv) {
    editor::rawArguments.assign(argv, argv + argc);
    return wxEntry(argc, argv);
}
