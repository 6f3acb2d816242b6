// The whole drawing path of the game: cells into the board picture, the board picture
// scaled into the back buffer, the back buffer onto the canvas.
#include "game/BoardRendering.h"

#include <wx/dcmemory.h>

#include "game/Hovedvindu.h"
#include "leveldata/TileCode.h"

namespace game {

void DrawPicture(Scene& scene, std::int32_t x, std::int32_t y, int slot) {
    wxBitmap* board = scene.pictures[kBoardSlot];
    wxBitmap* picture = scene.pictures.at(static_cast<std::size_t>(slot));
    if (board == nullptr || !board->IsOk() || picture == nullptr || !picture->IsOk()) {
        return;
    }
    wxMemoryDC dc;
    dc.SelectObject(*board);
    dc.DrawBitmap(*picture, kCellPixels * x, kCellPixels * y, true);
    dc.SelectObject(wxNullBitmap);
}

void EraseCell(Scene& scene, std::int32_t x, std::int32_t y) {
    DrawPicture(scene, x, y, kEmptySlot);
}

void DrawGrid(Scene& scene) {
    wxBitmap* board = scene.pictures[kBoardSlot];
    if (scene.grid == nullptr || board == nullptr || !board->IsOk()) {
        return;
    }
    const leveldata::CellGrid& grid = *scene.grid;
    wxMemoryDC dc;
    dc.SelectObject(*board);
    for (std::int32_t y = 0; y < scene.height; ++y) {
        for (std::int32_t x = 0; x < scene.width; ++x) {
            const std::uint8_t code =
                grid[static_cast<std::size_t>(x) * static_cast<std::size_t>(scene.height) +
                     static_cast<std::size_t>(y)];
            if (code != leveldata::ToByte(leveldata::TileCode::Empty) &&
                code != leveldata::ToByte(leveldata::TileCode::Wall)) {
                continue;
            }
            const wxBitmap* picture = scene.pictures[kEmptySlot + code];
            if (picture != nullptr && picture->IsOk()) {
                dc.DrawBitmap(*picture, kCellPixels * x, kCellPixels * y, true);
            }
        }
    }
    dc.SelectObject(wxNullBitmap);
}

void Hovedvindu::ComposeBackBuffer() {
    const wxSize size = canvas->GetClientSize();
    const CanvasRect rect =
        FitIntoCanvas(size.GetWidth(), size.GetHeight(), scene.width, scene.height);

    wxMemoryDC dc;
    dc.SelectObject(backBuffer);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // A canvas too small for a single scaled pixel only gets the black and the frame.
    if (rect.width > 0 && rect.height > 0 && boardBitmap.IsOk()) {
        boardImage = boardBitmap.ConvertToImage();
        boardImage = boardImage.Scale(rect.width, rect.height);
        wxBitmap scaled(boardImage, wxBITMAP_SCREEN_DEPTH);
        wxMemoryDC source;
        source.SelectObject(scaled);
        dc.Blit(rect.x, rect.y, rect.width, rect.height, &source, 0, 0, wxCOPY, false);
        source.SelectObject(wxNullBitmap);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    dc.SelectObject(wxNullBitmap);
}

void Hovedvindu::PresentBackBuffer(wxDC& target) {
    const wxSize size = canvas->GetClientSize();
    wxMemoryDC source;
    source.SelectObject(backBuffer);
    target.Blit(0, 0, size.GetWidth(), size.GetHeight(), &source, 0, 0, wxCOPY, false);
    source.SelectObject(wxNullBitmap);
}

}  // namespace game
