// F10 and the menu bar on GTK; the Windows twin is MenuBarKeyMsw.cpp.
#include "view/MenuBarKey.h"

#include <wx/menu.h>

#include <dlfcn.h>

namespace view {
namespace {

// GTK's own call, found in the GTK that wx runs on, so that the build needs GTK's
// development files for nothing else.
using MnemonicActivate = int (*)(GtkWidget* widget, int groupCycling);

MnemonicActivate GtkMnemonicActivate() {
    static const auto activate =
        reinterpret_cast<MnemonicActivate>(dlsym(RTLD_DEFAULT, "gtk_widget_mnemonic_activate"));
    return activate;
}

}  // namespace

void OpenMenuBarOnF10(wxFrame& frame, wxKeyEvent& event) {
    const wxMenuBar* bar = frame.GetMenuBar();
    const MnemonicActivate activate = GtkMnemonicActivate();
    if (event.GetKeyCode() != WXK_F10 || event.HasAnyModifiers() || bar == nullptr ||
        bar->GetMenuCount() == 0 || activate == nullptr) {
        event.Skip();
        return;
    }
    // The first menu's title, as Alt and its underlined letter activate it: the menu opens
    // with its first item selected, and the arrows lead on to the other menus.
    activate(bar->GetMenu(0)->m_owner, 0);
}

}  // namespace view
