#pragma once

#include "view/CellGeometry.h"
#include "view/RgbPicture.h"

namespace view {

inline constexpr Rgb kGridColour{128, 128, 128};

// Draws the level picture's grid lines over its black background: a vertical line at every
// x = 33c for c = 0..columns, running from y = 0 to 33 x rows - 1, and a horizontal line at
// every y = 33r for r = 0..rows, from x = 0 to 33 x columns. The left ends of the top and
// bottom lines take the pixel the drawing context leaves there (see LineEnds.h), so that both
// pictures match.
void DrawGridLines(RgbPicture& picture, int columns, int rows);

}  // namespace view
