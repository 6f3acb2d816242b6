#include "game/GameServices.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/FileNames.h"
#include "game/LocalTime.h"

namespace game {

GameServices GameServices::Default(view::ShowDialog show) {
    GameServices services;
    services.chooseArchive = [show](wxWindow* parent) -> std::optional<std::filesystem::path> {
        // Named, because Windows opens a dialog without a folder wherever it likes (Wine
        // on the Desktop), not in the working folder.
        wxFileDialog dialog(parent, "Hent fil", wxGetCwd(), "", "Level (*.sgc)|*.sgc", 0);
        if (show(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return app::ToPath(dialog.GetPath());
    };
    services.showMessage = [show](const wxString& text, const wxString& caption, long style,
                                  wxWindow* parent) {
        wxMessageDialog dialog(parent, text, caption, style);
        show(dialog);
    };
    services.localTime = [] { return LocalTime(std::time(nullptr)); };
    return services;
}

}  // namespace game
