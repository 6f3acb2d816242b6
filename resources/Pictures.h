#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

namespace resources {

// The six built-in 32 x 32 pictures, found by name: "IMG_EMPTY", "IMG_VEGG",
// "IMG_SPILLER", "IMG_FIENDE", "IMG_BALL", "IMG_VISK". An unknown name gives an
// invalid bitmap.
wxBitmap FindPicture(const std::string& name);

// The same picture as an image, decoded without a display (for build tools).
wxImage PictureImage(const std::string& name);

// Pure white, the transparent background of the sprite and tool pictures.
inline const wxColour kMaskColour(255, 255, 255);

// The named picture as an image whose white pixels are its mask, as both programs load
// their pictures; an invalid image for an unknown name.
wxImage MaskedPicture(const std::string& name);

// Turns player one's picture into player two's: the three greens become
// (153, 0, 255), (0, 0, 153) and (0, 0, 102), in that order; nothing else changes.
void RecolourPlayerTwo(wxImage& image);

}  // namespace resources
