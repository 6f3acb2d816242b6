/*
 * Fills one-pixel rectangles for the lines, then overwrites two of their end pixels.
 */
#include "view/GridLines.h"

#include "view/LineEnds.h"

namespace view {

void DrawGridLines(RgbPicture& picture, int columns, int rows) {
    for (int c = 0; c <= columns; ++c) {
        picture.FillRect(wxRect(kGridPitch * c, 0, 1, kGridPitch * rows), kGridColour);
    }
    for (int r = 0; r <= rows; ++r) {
        // The extra pixel reaches the last vertical line: 2 columns give 67 pixels, x = 0 to 66.
        picture.FillRect(wxRect(0, kGridPitch * r, kGridPitch * columns + 1, 1), kGridColour);
    }
    picture.SetPixel(0, 0, GridLineEnd());
    picture.SetPixel(0, kGridPitch * rows, GridLineEnd());
}

}  // namespace view
