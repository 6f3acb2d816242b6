#pragma once

#include <wx/bitmap.h>

#include <vector>

namespace view {

// A picture ready to be copied into a raw picture: its pixels as RGB bytes and, for each
// pixel, whether its mask lets it through. Pixels hidden by the mask leave what is under them.
class Tile {
public:
    Tile() = default;

    // Takes the pixels and the mask of a bitmap; a bitmap without a mask is opaque.
    static Tile FromBitmap(const wxBitmap& bitmap);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsOk() const { return width > 0 && height > 0; }
    const unsigned char* Row(int y) const { return pixels.data() + 3 * width * y; }
    const unsigned char* OpaqueRow(int y) const { return opaque.data() + width * y; }
    // True when the mask lets every pixel of the row through.
    bool IsRowOpaque(int y) const { return opaqueRows[y] != 0; }

private:
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> opaque;
    std::vector<unsigned char> opaqueRows;
};

}  // namespace view
