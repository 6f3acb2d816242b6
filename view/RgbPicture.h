#pragma once

#include "view/ChangedArea.h"
#include "view/Rgb.h"
#include "view/Tile.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

namespace view {

// A picture held as raw RGB bytes, row by row, that drawing writes into directly. It keeps
// the rectangles changed since the last TakeChanges, so that a view shows only those anew.
class RgbPicture {
public:
    RgbPicture() = default;
    // A black picture.
    RgbPicture(int width, int height);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    unsigned char* Row(int y) { return pixels.data() + 3 * static_cast<size_t>(width) * y; }
    const unsigned char* Row(int y) const {
        return pixels.data() + 3 * static_cast<size_t>(width) * y;
    }
    Rgb Pixel(int x, int y) const;

    // All drawing is clipped to the picture.
    void Fill(Rgb colour);
    void FillRect(const wxRect& rect, Rgb colour);
    void SetPixel(int x, int y, Rgb colour);
    // Copies the tile with its top-left corner at (left, top); with useMask the pixels that
    // the tile's mask hides are left as they were.
    void DrawTile(const Tile& tile, int left, int top, bool useMask);

    // Marks a rectangle as changed by drawing done straight on the rows.
    void MarkChanged(const wxRect& rect);
    // The rectangles changed since the last call, clipped to the picture; many small changes
    // come back as the one rectangle that holds them all.
    std::vector<wxRect> TakeChanges();

    wxSize GetSize() const { return wxSize(width, height); }
    wxImage ConvertToImage() const;

private:
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    ChangedArea changes;
};

}  // namespace view
