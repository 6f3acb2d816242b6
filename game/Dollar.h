#pragma once

#include "game/Sprite.h"

namespace game {

class Helt;

// An enemy: creeps toward its target player a tenth of a cell per step, falls back on
// random whole-cell steps when the straight step is blocked, and takes a life from its
// target when a step ends in the target's cell.
class Dollar : public Sprite {
public:
    Dollar(Board& board, float x, float y, Helt* target);

    void Act() override;
    // Blocked by the board's edges, walls and other enemies; players and shots are not
    // in the way.
    bool Move(float dx, float dy) override;
    void Chase();

    Helt* target;
};

}  // namespace game
