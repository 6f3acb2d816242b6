// Back-buffer fonts on GTK; the Windows twin is BackBufferFontMsw.cpp.
#include "view/BackBufferFont.h"

namespace view {

wxFont BackBufferFont(const wxWindow& window) {
    return window.GetFont();
}

}  // namespace view
