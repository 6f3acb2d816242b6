#pragma once

#include <wx/font.h>
#include <wx/window.h>

// Text drawn into a window's back buffer, a bitmap selected into a memory context, must
// come out as the window's own text would. How the memory context sizes a font differs
// between platforms, one file for each:
//  - Windows (BackBufferFontMsw.cpp): it sizes every font for 96 DPI, whatever the DPI of
//    the window that shows its bitmap, so the font is scaled by that window's DPI.
//  - GTK (BackBufferFontGtk.cpp): windows, their fonts and their back buffers all count in
//    the same logical pixels, so the window's font is used as it is.

namespace view {

// The font in which text drawn into the window's back buffer looks like the window's own.
wxFont BackBufferFont(const wxWindow& window);

}  // namespace view
