#include <wx/app.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/CommandLine.h"
#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"

namespace editor {
namespace {

// The arguments exactly as the system passed them: the application's own argv holds them
// converted through the locale, which cannot convert every file name.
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
        // GTK may have taken its own options out of argv; the raw arguments are used only
        // when it took none.
        std::vector<std::string> args;
        if (rawArguments.size() == static_cast<std::size_t>(argc)) {
            args = rawArguments;
        } else {
            for (int i = 0; i < argc; ++i) {
                args.emplace_back(argv[i].fn_str());
            }
        }
        if (const std::optional<std::string> archive = ArchiveToOpen(args)) {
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
