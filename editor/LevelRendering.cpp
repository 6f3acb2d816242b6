/*
 * Draws a level as a full-resolution picture, maps canvas points back to cells, and hands scaling
 * and copying to a view::ScaledView. Cell positions follow from view::kGridPitch, so tiles, grid
 * lines and picture size stay aligned. A change reaches the screen in order: draw into the level
 * picture, compose the back buffer, then present it.
 */
#include "editor/LevelRendering.h"

#include <cstdint>

#include "view/CellGeometry.h"
#include "view/GridLines.h"

namespace editor {

wxSize LevelImageSize(int columns, int rows) {
    return wxSize(view::kGridPitch * columns + 1, view::kGridPitch * rows + 1);
}

// The 1 skips the grid line on the cell's left and top: at a pitch of 33, column 2 starts at pixel
// 67, just past the line at 66.
wxPoint CellOrigin(int column, int row) {
    return wxPoint(view::kGridPitch * column + 1, view::kGridPitch * row + 1);
}

ImagePlacement FitLevelImage(wxSize canvas, int columns, int rows) {
    return view::FitIntoCanvas(canvas.x, canvas.y, columns, rows);
}

std::optional<CellPosition> HoveredCell(const ImagePlacement& placement, int columns, int rows,
                                        int x, int y) {
    if (columns < 1 || rows < 1 || x < placement.left || y < placement.top ||
        x > placement.left + placement.width || y > placement.top + placement.height) {
        return std::nullopt;
    }
    // Whole pixels only: 100 pixels over 3 columns give 33, so an offset of 99 yields column 3,
    // outside 0..2. Callers must check the result against the grid before indexing a level.
    const int cellWidth = placement.width / columns;
    const int cellHeight = placement.height / rows;
    if (cellWidth == 0 || cellHeight == 0) {
        return std::nullopt;
    }
    return CellPosition{(x - placement.left) / cellWidth, (y - placement.top) / cellHeight};
}

LevelTiles MakeLevelTiles(const TileBitmaps& bitmaps) {
    LevelTiles tiles;
    for (std::size_t code = 0; code < bitmaps.size(); ++code) {
        tiles[code] = view::Tile::FromBitmap(bitmaps[code]);
    }
    return tiles;
}

void RenderLevelImage(view::RgbPicture& levelImage, const leveldata::Level& level,
                      const LevelTiles& tiles) {
    levelImage.Fill(view::kBlack);
    for (int column = 0; column < level.width; ++column) {
        for (int row = 0; row < level.height; ++row) {
            // The signed type turns a byte of 200 into -56, which the range check rejects before
            // it can index the five tiles.
            const auto code = static_cast<std::int8_t>(level.At(column, row));
            if (code < 0 || code > 4) {
                continue;
            }
            const wxPoint origin = CellOrigin(column, row);
            // Drawn unmasked first, so the transparent pixels of the cell's own tile show the
            // empty tile instead of the black fill.
            levelImage.DrawTile(tiles[0], origin.x, origin.y, false);
            levelImage.DrawTile(tiles[static_cast<std::size_t>(code)], origin.x, origin.y, true);
        }
    }
    view::DrawGridLines(levelImage, level.width, level.height);
}

void PaintCell(view::RgbPicture& levelImage, int column, int row, const view::Tile& tile) {
    const wxPoint origin = CellOrigin(column, row);
    levelImage.DrawTile(tile, origin.x, origin.y, true);
}

ImagePlacement ComposeBackBuffer(view::ScaledView& levelView) {
    levelView.Compose();
    return levelView.GetPlacement();
}

void PresentBackBuffer(view::ScaledView& levelView, wxDC& target, bool whole) {
    levelView.Present(target, whole);
}

}  // namespace editor
