/*
 * Moves an enemy: each turn tries a short step toward the target, then random steps until one is
 * accepted. Move both tests and carries out a step, so a refused one changes nothing.
 */
#include "game/Dollar.h"

#include <cmath>
#include <cstdlib>

#include "game/Board.h"
#include "game/Helt.h"

namespace game {

Dollar::Dollar(Board& board, float x, float y, Helt* target)
    : Sprite(SpriteKind::Enemy, &board, board.GetScene(), x, y, kEnemySlot, 1, 1, 0),
      target(target) {}

void Dollar::Act() {
    if (target != nullptr) {
        Chase();
    }
}

void Dollar::Chase() {
    const float dx = target->x - x;
    const float dy = target->y - y;
    const float length = 10 * std::sqrt(dx * dx + dy * dy);
    // For an offset of (3, 4) the length is 50 and the step (0.06, 0.08). Zero means standing
    // exactly on the target, where dividing would fail.
    if (length != 0 && Move(dx / length, dy / length)) {
        return;
    }
    // Ends: the step (0, 0) always succeeds, since no other enemy shares this cell.
    for (;;) {
        const int a = std::rand();
        const int b = std::rand();
        // Each remainder less 1 gives -1, 0 or 1, so diagonals occur too.
        if (Move(static_cast<float>(b % 3 - 1), static_cast<float>(a % 3 - 1))) {
            return;
        }
    }
}

bool Dollar::Move(float dx, float dy) {
    const Cell targetCell = CellOf(x + dx, y + dy);
    if (!IsOpen(targetCell)) {
        return false;
    }
    for (const Board::Entry& entry : board->Sprites()) {
        const Sprite* other = entry.sprite;
        if (other != this && other->kind == SpriteKind::Enemy && other->GetCell() == targetCell) {
            return false;
        }
    }
    Step(dx, dy);
    if (target != nullptr && target->GetCell() == targetCell) {
        target->AddLives(-1);
    }
    return true;
}

}  // namespace game
