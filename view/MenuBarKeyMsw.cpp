// F10 and the menu bar on Windows; the GTK twin is MenuBarKeyGtk.cpp.
#include "view/MenuBarKey.h"

namespace view {

void OpenMenuBarOnF10(wxFrame&, wxKeyEvent& event) {
    // The system opens the menu bar when the window that got F10 leaves it to the default
    // handling.
    event.Skip();
}

}  // namespace view
