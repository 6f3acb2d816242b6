// The whole drawing path of the game: cells into the board picture, the board picture
// scaled into the back buffer, the back buffer onto the canvas. The board picture is raw
// pixels and the view re-scales and shows only the cells drawn since the last update, with
// the pixels the drawing context and the image library's nearest-pixel scaling would give.
#include "game/BoardRendering.h"

#include "game/Hovedvindu.h"
#include "leveldata/TileCode.h"
#include "view/CellGeometry.h"

#include <optional>

namespace game {

namespace {

// The tile code of a cell of the board being played; nothing off the grid or without one.
std::optional<std::uint8_t> GridCode(const Scene& scene, std::int32_t x, std::int32_t y) {
    if (scene.grid == nullptr || x < 0 || x >= scene.width || y < 0 || y >= scene.height) {
        return std::nullopt;
    }
    return (*scene.grid)[leveldata::CellIndex(x, y, scene.height)];
}

constexpr std::uint8_t kWallCode = leveldata::ToByte(leveldata::TileCode::Wall);

}  // namespace

void DrawPicture(Scene& scene, std::int32_t x, std::int32_t y, int slot) {
    const view::Tile* picture = scene.pictures.at(static_cast<std::size_t>(slot));
    if (scene.boardPicture == nullptr || picture == nullptr) {
        return;
    }
    scene.boardPicture->DrawTile(*picture, view::kCellPixels * x, view::kCellPixels * y, true);
}

void EraseCell(Scene& scene, std::int32_t x, std::int32_t y) {
    // A player put on a default start cell may stand on a wall; the wall it leaves must
    // stay in view, as it still blocks.
    const bool wall = GridCode(scene, x, y) == kWallCode;
    DrawPicture(scene, x, y, wall ? kEmptySlot + kWallCode : kEmptySlot);
}

void DrawGrid(Scene& scene) {
    for (std::int32_t y = 0; y < scene.height; ++y) {
        for (std::int32_t x = 0; x < scene.width; ++x) {
            DrawGridCell(scene, x, y);
        }
    }
}

void DrawGridCell(Scene& scene, std::int32_t x, std::int32_t y) {
    const std::optional<std::uint8_t> code = GridCode(scene, x, y);
    if (code == leveldata::ToByte(leveldata::TileCode::Empty) || code == kWallCode) {
        DrawPicture(scene, x, y, kEmptySlot + *code);
    }
}

void Hovedvindu::ComposeBackBuffer() {
    boardView.Compose();
}

void Hovedvindu::PresentBackBuffer(wxDC& target, bool whole) {
    boardView.Present(target, whole);
}

}  // namespace game
