#pragma once

#include <cstdint>

#include "game/Scene.h"

namespace game {

// Cell-level drawing into the scene's board picture (slot kBoardSlot), 32 pixels a
// cell, honouring each picture's mask. Positions outside the picture are clipped.

// Draws the picture of the slot at cell (x, y).
void DrawPicture(Scene& scene, std::int32_t x, std::int32_t y, int slot);

// Paints over cell (x, y) what a sprite leaves behind: the wall picture where the grid
// holds a wall, the empty-cell picture everywhere else.
void EraseCell(Scene& scene, std::int32_t x, std::int32_t y);

// Draws every cell of the scene's grid that holds Empty or Wall; other cells are left
// as they are.
void DrawGrid(Scene& scene);

// Draws cell (x, y) as DrawGrid does; nothing for a cell outside the grid.
void DrawGridCell(Scene& scene, std::int32_t x, std::int32_t y);

}  // namespace game
