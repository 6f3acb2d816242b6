#pragma once

#include <array>
#include <optional>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "leveldata/Level.h"
#include "view/CellGeometry.h"
#include "view/Placement.h"
#include "view/RgbPicture.h"
#include "view/ScaledView.h"
#include "view/Tile.h"

namespace editor {

// Where the scaled level picture lies in the back buffer.
using ImagePlacement = view::Placement;

struct CellPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CellPosition& other) const {
        return column == other.column && row == other.row;
    }
};

// Pixel size of the full-resolution picture of a level: 33 per cell plus the last line.
wxSize LevelImageSize(int columns, int rows);
// Top-left pixel of a cell's tile in the level picture.
wxPoint CellOrigin(int column, int row);
// Fits a picture with the aspect ratio of the cell counts into the canvas, centred:
// by width when the height it then needs is less than the canvas height, else by height.
ImagePlacement FitLevelImage(wxSize canvas, int columns, int rows);
// The cell under the canvas point (x, y), or nothing when the point lies outside the
// picture. The right and bottom edges count as inside, and the strip that the truncated
// on-screen cell size leaves there gives cells beyond the grid. A picture with fewer
// pixels than cells in either direction has no cell under any point.
std::optional<CellPosition> HoveredCell(const ImagePlacement& placement, int columns, int rows,
                                        int x, int y);

// Tile pictures indexed by tile code.
using TileBitmaps = std::array<wxBitmap, 5>;
// The same pictures as raw pixels with their masks, which the level picture is drawn with.
using LevelTiles = std::array<view::Tile, 5>;
LevelTiles MakeLevelTiles(const TileBitmaps& bitmaps);

// The level picture is kept as raw pixels and shown through a view that scales only the
// cells that changed and copies only those through the back buffer onto the canvas; the
// pixels are those the drawing context and the image library's nearest-pixel scaling give.

// Redraws the whole level picture: black background, each cell's tile over the empty
// tile (codes outside 0..4 stay black), then the grey grid lines.
void RenderLevelImage(view::RgbPicture& levelImage, const leveldata::Level& level,
                      const LevelTiles& tiles);
// Draws one tile with its mask over what the cell showed before.
void PaintCell(view::RgbPicture& levelImage, int column, int row, const view::Tile& tile);
// Scales what changed in the level picture into the back buffer, centred on white with a
// black frame along the edge, and returns where the picture lies.
ImagePlacement ComposeBackBuffer(view::ScaledView& levelView);
// Copies what changed in the back buffer onto the target, or with `whole` all of it.
void PresentBackBuffer(view::ScaledView& levelView, wxDC& target, bool whole);

}  // namespace editor
