#pragma once

#include "view/Rgb.h"

// Where the drawing context's one-pixel lines end or meet, its pixels differ between
// platforms: GTK's drawing context (cairo) antialiases them, the Windows one (GDI) sets them
// in the pen's colour. The raw-pixel drawing takes those pixels from here, one file per
// platform, so that it matches the drawing context on each.

namespace view {

// One colour channel of a corner pixel of the black one-pixel rectangle drawn along the
// canvas edge, over a pixel whose channel had `under`.
unsigned char FrameCornerChannel(unsigned char under);

// The left ends of the level picture's top and bottom grid lines, drawn in the grid colour
// over the black background.
Rgb GridLineEnd();

}  // namespace view
