/*
 * Flies a shot across the board and settles its hits by taking lives from both sides. Each Act
 * first advances by the stored last move, then compares the other sprites with the cell reached
 * and the next one.
 */
#include "game/Vapen.h"

#include "game/Board.h"

namespace game {
namespace {
constexpr std::int32_t kMoved = 13;
}

Vapen::Vapen(Board& board, float x, float y, float dx, float dy)
    : Sprite(SpriteKind::Shot, &board, board.GetScene(), x, y, kShotSlot, 1, dx, dy) {}

bool Vapen::Advance(float dx, float dy) {
    if (!IsOpen(CellOf(x + dx, y + dy))) {
        return false;
    }
    // The first advance leaves the start cell, the firing player's, as it is.
    Step(dx, dy, hasMoved == kMoved);
    hasMoved = kMoved;
    return true;
}

void Vapen::Act() {
    if (!Advance(lastDx, lastDy)) {
        AddLives(-1);
        return;
    }
    // After a step of (1, 0) from (3, 5) the shot is in (4, 5) and ahead is (5, 5).
    const Cell ahead = CellOf(x + lastDx, y + lastDy);
    const Cell own = GetCell();
    for (const Board::Entry& entry : board->Sprites()) {
        Sprite& other = *entry.sprite;
        if (&other != this && other.GetCell() == ahead) {
            other.AddLives(-1);
            // The loop goes on after a hit, so two sprites ahead cost the shot two lives.
            AddLives(-1);
        } else if (other.GetCell() == own && other.kind != kind) {
            other.AddLives(-1);
            AddLives(-1);
        }
    }
}

}  // namespace game
