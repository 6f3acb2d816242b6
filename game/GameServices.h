#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "view/ShowDialog.h"

namespace game {

// What the game asks of the user and the system outside its own window: the Load Game
// file dialog, message boxes and the local time. Tests replace them so that no modal
// dialog opens and the time is known.
struct GameServices {
    // Asks for an archive file ("Hent fil"); nothing when the user cancels.
    std::function<std::optional<std::filesystem::path>(wxWindow* parent)> chooseArchive;
    // Shows a modal message box; parent may be null.
    std::function<void(const wxString& text, const wxString& caption, long style, wxWindow* parent)>
        showMessage;
    // The current local date and time, broken down.
    std::function<std::tm()> localTime;

    // The real file dialog and message boxes, each built here and handed to `show`, and the
    // system's local time. Tests pass a `show` that looks at the dialog instead.
    static GameServices Default(view::ShowDialog show = view::ShowModally);
};

}  // namespace game
