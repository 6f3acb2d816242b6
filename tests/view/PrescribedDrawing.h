#pragma once

// The drawing as the programs did it before the raw-pixel view: every operation through
// wxMemoryDC on wxBitmaps, and the board or level picture scaled with wxImage on each compose.
// Tests compare the fast view with it pixel by pixel; the benchmarks time both.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/window.h>

namespace prescribed {

// A fresh board or level picture. A new bitmap's pixels are whatever its memory held, so the
// reference starts from black, which is what the raw picture starts from.
wxBitmap NewPicture(int width, int height);

// Clears the whole bitmap to one colour.
void Clear(wxBitmap& target, const wxColour& colour);

// Copies `picture` at (left, top) through a memory drawing context, honouring its mask or not.
void DrawPicture(wxBitmap& target, const wxBitmap& picture, int left, int top, bool useMask);

// The editor's grid lines: (128, 128, 128) pen, one line per cell edge.
void DrawGridLines(wxBitmap& levelPicture, int columns, int rows);

// The image library's nearest-pixel scaling; where both axes shrink by a whole number, where
// wxImage::Scale would average boxes, each target pixel takes the nearest source pixel too.
wxImage ScaleNearest(const wxImage& image, int width, int height);

// Fits the picture of columns x rows cells into the back buffer, clears the back buffer with
// `margin`, copies the scaled picture centred, and frames it with the default pen.
void ComposeBackBuffer(wxBitmap& backBuffer, const wxBitmap& picture, int columns, int rows,
                       const wxColour& margin);

// Copies the whole back buffer onto the canvas.
void PresentBackBuffer(wxBitmap& backBuffer, wxWindow& canvas);

}  // namespace prescribed
