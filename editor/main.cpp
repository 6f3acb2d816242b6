#include <wx/app.h>

#include <memory>

#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"

namespace editor {

class main : public wxApp {
public:
    bool OnInit() override {
        EditorServices services{std::make_unique<WxUserPrompts>(),
                                std::make_unique<ProcessGameLauncher>(EditorProgramFolder())};
        auto* window = new Hovedvindu("Leveleditor for Fjellcon Dazarod compo bidrag",
                                      wxPoint(60, 70), wxSize(800, 600), std::move(services));
        window->Show(true);
        SetTopWindow(window);
        return true;
    }
};

}  // namespace editor

wxIMPLEMENT_APP(editor::main);
