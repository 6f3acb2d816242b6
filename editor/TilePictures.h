#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

#include "editor/LevelRendering.h"

namespace editor {

// The editor's pictures: one per tile code and the eraser button's face.
struct TilePictures {
    TileBitmaps tiles;
    wxBitmap eraser;
};

// A built-in picture at 32 x 32 pixels with white as its transparent colour. A picture
// that cannot be found stays blank (an invalid bitmap, which nothing draws).
wxBitmap PreparePicture(const std::string& name);

// All pictures, player two's made by recolouring player one's.
TilePictures PrepareTilePictures();

// A tool button's face: the picture at 32 x 32 device-independent pixels, at every DPI
// scale enlarged or reduced pixel by pixel from the picture, as the level is, so that it
// stays crisp (the library would scale only by whole factors, and smoothly). Empty for a
// blank picture.
wxBitmapBundle ToolFace(const wxBitmap& picture);

}  // namespace editor
