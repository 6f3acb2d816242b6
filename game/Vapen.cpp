#include "game/Vapen.h"

#include "game/Board.h"
#include "game/BoardRendering.h"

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
    if (hasMoved == kMoved) {
        const Cell old = GetCell();
        EraseCell(*scene, old.x, old.y);
    }
    x += dx;
    y += dy;
    lastDx = dx;
    lastDy = dy;
    Draw();
    hasMoved = kMoved;
    return true;
}

void Vapen::Act() {
    if (!Advance(lastDx, lastDy)) {
        AddLives(-1);
        return;
    }
    const Cell ahead = CellOf(x + lastDx, y + lastDy);
    const Cell own = GetCell();
    for (const Board::Entry& entry : board->Sprites()) {
        Sprite& other = *entry.sprite;
        if (&other != this && other.GetCell() == ahead) {
            other.AddLives(-1);
            AddLives(-1);
        } else if (other.GetCell() == own && other.kind != kind) {
            other.AddLives(-1);
            AddLives(-1);
        }
    }
}

}  // namespace game
