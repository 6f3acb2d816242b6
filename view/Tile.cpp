/*
 * Flattens a bitmap into row-major arrays: colours, then a flag per pixel, then a flag per row
 * derived from those.
 */
#include "view/Tile.h"

#include <wx/image.h>

#include <algorithm>

namespace view {

Tile Tile::FromBitmap(const wxBitmap& bitmap) {
    Tile tile;
    // An invalid bitmap yields the default 0 by 0 tile, whose IsOk() is false.
    if (!bitmap.IsOk()) {
        return tile;
    }
    const wxImage image = bitmap.ConvertToImage();
    tile.width = image.GetWidth();
    tile.height = image.GetHeight();
    const unsigned char* data = image.GetData();
    tile.pixels.assign(data, data + 3 * tile.width * tile.height);
    tile.opaque.assign(tile.width * tile.height, 1);
    if (bitmap.GetMask() != nullptr && image.HasMask()) {
        const unsigned char maskRed = image.GetMaskRed();
        const unsigned char maskGreen = image.GetMaskGreen();
        const unsigned char maskBlue = image.GetMaskBlue();
        // The image's mask is a key colour, so only a match in all three channels hides a pixel.
        for (size_t i = 0; i < tile.opaque.size(); ++i) {
            const unsigned char* pixel = data + 3 * i;
            tile.opaque[i] =
                !(pixel[0] == maskRed && pixel[1] == maskGreen && pixel[2] == maskBlue);
        }
    }
    // Needs the final pixel flags: at width 4, row 2 covers opaque[8] to opaque[11], and a single
    // 0 there makes it 0.
    tile.opaqueRows.resize(tile.height);
    for (int y = 0; y < tile.height; ++y) {
        const unsigned char* row = tile.opaque.data() + tile.width * y;
        tile.opaqueRows[y] = std::all_of(row, row + tile.width, [](unsigned char o) { return o; });
    }
    return tile;
}

}  // namespace view
