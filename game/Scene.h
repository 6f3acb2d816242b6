#pragma once

#include <wx/bitmap.h>

#include <array>
#include <cstdint>

#include "leveldata/Level.h"
#include "view/CellGeometry.h"
#include "view/RgbPicture.h"
#include "view/Tile.h"

namespace game {

// Picture slots: sprites draw with their own slot, a tile code c of 0 or 1 with
// kEmptySlot + c, and kBoardSlot is the board picture everything is drawn into.
constexpr int kPlayerOneSlot = 0;
constexpr int kEnemySlot = 1;
constexpr int kShotSlot = 2;
constexpr int kPlayerTwoSlot = 4;
constexpr int kEmptySlot = 10;
constexpr int kWallSlot = 11;
constexpr int kBoardSlot = 20;
constexpr int kSlotCount = 21;

// The drawing record shared by the board and every sprite. It owns nothing: the grid
// belongs to the board being played and the pictures to the main window. A board sets the
// grid and its size together and clears them when it is released, so the scene describes
// one board at a time; the window gives it that board's picture before the board. The board
// picture is kept as raw pixels, drawn into directly, so that only the cells that change
// have to be scaled and shown again; it fills slot kBoardSlot, which holds no tile.
struct Scene {
    const leveldata::CellGrid* grid = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::array<const view::Tile*, kSlotCount> pictures{};
    view::RgbPicture* boardPicture = nullptr;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// The five game pictures, loaded with white as their transparent colour, plus player
// two's recoloured player picture, as tiles that carry their masks.
struct GamePictures {
    view::Tile playerOne;
    view::Tile enemy;
    view::Tile shot;
    view::Tile playerTwo;
    view::Tile emptyCell;
    view::Tile wall;

    static GamePictures Load();
    // Points the scene's picture slots at these pictures and at the given board picture.
    void FillSlots(Scene& scene, view::RgbPicture& boardPicture);
};

}  // namespace game
