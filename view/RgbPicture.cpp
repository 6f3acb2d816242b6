/*
 * Draws rectangles and tiles into a packed buffer of three bytes per pixel. Fill and SetPixel go
 * through FillRect; it and DrawTile clip first, write the bytes, then report the clipped rectangle
 * to MarkChanged. The rectangles gather until TakeChanges hands them over, so code that writes
 * through Row must call MarkChanged itself.
 */
#include "view/RgbPicture.h"

#include <algorithm>
#include <cstring>

namespace view {

// Through this-> the buffer size uses the clamped members, not the parameters of the same name:
// (-5, 4) gives width 0 and no pixels. Width and height must stay declared before pixels.
RgbPicture::RgbPicture(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(3 * static_cast<size_t>(this->width) * this->height, 0) {}

Rgb RgbPicture::Pixel(int x, int y) const {
    const unsigned char* pixel = Row(y) + 3 * x;
    return Rgb{pixel[0], pixel[1], pixel[2]};
}

void RgbPicture::Fill(Rgb colour) {
    FillRect(wxRect(0, 0, width, height), colour);
}

void RgbPicture::FillRect(const wxRect& rect, Rgb colour) {
    const wxRect clipped = rect.Intersect(wxRect(0, 0, width, height));
    if (clipped.IsEmpty()) {
        return;
    }
    for (int y = clipped.y; y < clipped.GetBottom() + 1; ++y) {
        unsigned char* pixel = Row(y) + 3 * clipped.x;
        for (int x = 0; x < clipped.width; ++x, pixel += 3) {
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
        }
    }
    MarkChanged(clipped);
}

void RgbPicture::SetPixel(int x, int y, Rgb colour) {
    FillRect(wxRect(x, y, 1, 1), colour);
}

void RgbPicture::DrawTile(const Tile& tile, int left, int top, bool useMask) {
    const wxRect clipped =
        wxRect(left, top, tile.GetWidth(), tile.GetHeight()).Intersect(wxRect(0, 0, width, height));
    if (clipped.IsEmpty()) {
        return;
    }
    // Columns cut off at the left edge: a tile at left -3 has clipped.x 0, so its rows are read
    // from their fourth pixel.
    const int skip = clipped.x - left;
    for (int y = clipped.y; y < clipped.GetBottom() + 1; ++y) {
        const unsigned char* source = tile.Row(y - top) + 3 * skip;
        unsigned char* target = Row(y) + 3 * clipped.x;
        if (!useMask || tile.IsRowOpaque(y - top)) {
            std::memcpy(target, source, 3 * static_cast<size_t>(clipped.width));
            continue;
        }
        const unsigned char* opaque = tile.OpaqueRow(y - top) + skip;
        for (int x = 0; x < clipped.width; ++x, source += 3, target += 3) {
            if (opaque[x]) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
            }
        }
    }
    MarkChanged(clipped);
}

// Clipping here keeps users of the changes, such as ScaledView's table lookups, within the
// picture.
void RgbPicture::MarkChanged(const wxRect& rect) {
    changes.Add(rect.Intersect(wxRect(0, 0, width, height)));
}

std::vector<wxRect> RgbPicture::TakeChanges() {
    return changes.Take();
}

wxImage RgbPicture::ConvertToImage() const {
    wxImage image(width, height, false);
    if (image.IsOk()) {
        std::memcpy(image.GetData(), pixels.data(), pixels.size());
    }
    return image;
}

}  // namespace view
