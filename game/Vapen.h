#pragma once

#include "game/Sprite.h"

namespace game {

// A shot: flies one whole cell per board step in a fixed direction and hits what it
// meets, in the cell ahead or (of another kind) in its own cell.
class Vapen : public Sprite {
public:
    Vapen(Board& board, float x, float y, float dx, float dy);

    void Act() override;
    // The shot's own move: refused only by the board's edges and walls.
    bool Advance(float dx, float dy);

    // 0 until the first advance, 13 afterwards; the start cell (the firing player's) is
    // not erased by the first advance.
    std::int32_t hasMoved = 0;
};

}  // namespace game
