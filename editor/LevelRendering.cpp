#include "editor/LevelRendering.h"

#include <cstdint>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace editor {

wxSize LevelImageSize(int columns, int rows) {
    return wxSize(kCellPitch * columns + 1, kCellPitch * rows + 1);
}

wxPoint CellOrigin(int column, int row) {
    return wxPoint(kCellPitch * column + 1, kCellPitch * row + 1);
}

ImagePlacement FitLevelImage(wxSize canvas, int columns, int rows) {
    ImagePlacement placement;
    if (columns < 1 || rows < 1) {
        return placement;
    }
    const std::int64_t heightByWidth = std::int64_t{rows} * canvas.x / columns;
    if (heightByWidth < canvas.y) {
        placement.width = canvas.x;
        placement.height = static_cast<int>(heightByWidth);
    } else {
        placement.height = canvas.y;
        placement.width = static_cast<int>(std::int64_t{columns} * canvas.y / rows);
    }
    placement.left = (canvas.x - placement.width) / 2;
    placement.top = (canvas.y - placement.height) / 2;
    return placement;
}

std::optional<CellPosition> HoveredCell(const ImagePlacement& placement, int columns, int rows,
                                        int x, int y) {
    if (columns < 1 || rows < 1 || x < placement.left || y < placement.top ||
        x > placement.left + placement.width || y > placement.top + placement.height) {
        return std::nullopt;
    }
    const int cellWidth = placement.width / columns;
    const int cellHeight = placement.height / rows;
    if (cellWidth == 0 || cellHeight == 0) {
        return std::nullopt;
    }
    return CellPosition{(x - placement.left) / cellWidth, (y - placement.top) / cellHeight};
}

void RenderLevelImage(wxBitmap& levelImage, const leveldata::Level& level,
                      const TileBitmaps& tiles) {
    wxMemoryDC dc(levelImage);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    for (int column = 0; column < level.width; ++column) {
        for (int row = 0; row < level.height; ++row) {
            const auto code = static_cast<std::int8_t>(level.At(column, row));
            if (code < 0 || code > 4) {
                continue;
            }
            const wxPoint origin = CellOrigin(column, row);
            const wxBitmap& empty = tiles[0];
            const wxBitmap& tile = tiles[static_cast<std::size_t>(code)];
            if (empty.IsOk()) {
                dc.DrawBitmap(empty, origin, false);
            }
            if (tile.IsOk()) {
                dc.DrawBitmap(tile, origin, true);
            }
        }
    }
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
    const int right = kCellPitch * level.width + 1;
    const int bottom = kCellPitch * level.height;
    for (int column = 0; column <= level.width; ++column) {
        dc.DrawLine(kCellPitch * column, 0, kCellPitch * column, bottom);
    }
    for (int row = 0; row <= level.height; ++row) {
        dc.DrawLine(0, kCellPitch * row, right, kCellPitch * row);
    }
    dc.SelectObject(wxNullBitmap);
}

void PaintCell(wxBitmap& levelImage, int column, int row, const wxBitmap& tile) {
    if (!tile.IsOk()) {
        return;
    }
    wxMemoryDC dc(levelImage);
    dc.DrawBitmap(tile, CellOrigin(column, row), true);
    dc.SelectObject(wxNullBitmap);
}

ImagePlacement ComposeBackBuffer(wxBitmap& backBuffer, const wxBitmap& levelImage, int columns,
                                 int rows) {
    const wxSize canvas = backBuffer.GetSize();
    const ImagePlacement placement = FitLevelImage(canvas, columns, rows);
    wxMemoryDC dc(backBuffer);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // A picture squeezed below one pixel in either direction has nothing to show.
    if (placement.width > 0 && placement.height > 0) {
        const wxBitmap scaled(levelImage.ConvertToImage().Scale(placement.width, placement.height));
        dc.DrawBitmap(scaled, placement.left, placement.top, false);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, canvas.x, canvas.y);
    dc.SelectObject(wxNullBitmap);
    return placement;
}

void PresentBackBuffer(const wxBitmap& backBuffer, wxDC& target) {
    wxMemoryDC source;
    source.SelectObjectAsSource(backBuffer);
    target.Blit(0, 0, backBuffer.GetWidth(), backBuffer.GetHeight(), &source, 0, 0, wxCOPY, false);
}

}  // namespace editor
