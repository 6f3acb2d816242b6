#include "game/GameServices.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace game {

GameServices GameServices::Default(ShowDialog show) {
    GameServices services;
    services.chooseArchive = [show](wxWindow* parent) -> std::optional<std::string> {
        wxFileDialog dialog(parent, "Hent fil", "", "", "Level (*.sgc)|*.sgc", 0);
        if (show(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return std::string(dialog.GetPath().fn_str());
    };
    services.showMessage = [show](const wxString& text, const wxString& caption, long style,
                                  wxWindow* parent) {
        wxMessageDialog dialog(parent, text, caption, style);
        show(dialog);
    };
    services.localTime = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    };
    return services;
}

}  // namespace game
