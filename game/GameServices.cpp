#include "game/GameServices.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace game {

GameServices GameServices::Default() {
    GameServices services;
    services.chooseArchive = [](wxWindow* parent) -> std::optional<std::string> {
        wxFileDialog dialog(parent, "Hent fil", "", "", "Level (*.sgc)|*.sgc", 0);
        if (dialog.ShowModal() != wxID_OK) {
            return std::nullopt;
        }
        return std::string(dialog.GetPath().fn_str());
    };
    services.showMessage = [](const wxString& text, const wxString& caption, long style,
                              wxWindow* parent) { wxMessageBox(text, caption, style, parent); };
    services.localTime = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    };
    return services;
}

}  // namespace game
