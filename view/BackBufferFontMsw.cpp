// Back-buffer fonts on Windows; the GTK twin is BackBufferFontGtk.cpp.
#include "view/BackBufferFont.h"

namespace view {

wxFont BackBufferFont(const wxWindow& window) {
    return window.GetFont().Scaled(static_cast<float>(window.GetDPIScaleFactor()));
}

}  // namespace view
