#pragma once

#include <wx/event.h>
#include <wx/frame.h>

// F10 opens a frame's menu bar, as on every desktop, whichever of the frame's windows has
// the keyboard. What does it differs between platforms, one file for each:
//  - Windows (MenuBarKeyMsw.cpp): the system's default handling of the key opens it, once
//    the key goes on from the window that got it.
//  - GTK (MenuBarKeyGtk.cpp): GTK's menu bar hears F10 only after every window of wx, and
//    wx lets no key go on that far, so it is opened here, as its first menu's mnemonic
//    opens it.

namespace view {

// For the frame's wxEVT_CHAR_HOOK, which sees each key before the window that has the
// keyboard: F10 without modifiers opens the menu bar; every other key goes on as usual.
void OpenMenuBarOnF10(wxFrame& frame, wxKeyEvent& event);

}  // namespace view
