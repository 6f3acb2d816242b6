/*
 * Keeps a sprite's position and its picture on the board in step. Move tests the target cell and
 * then hands over to Step, while PlaceAt skips the test; both erase the old cell before drawing
 * the new one.
 */
#include "game/Sprite.h"

#include "game/Board.h"
#include "game/BoardRendering.h"

namespace game {

Cell CellOf(float x, float y) {
    // The cast drops the fraction, so 3.9 gives 3, but -0.5 gives 0 and still counts as the first
    // column or row.
    return Cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

Sprite::Sprite(SpriteKind kind, Board* board, Scene& scene, float x, float y, std::int32_t picture,
               std::int32_t lives, float lastDx, float lastDy)
    : kind(kind),
      board(board),
      scene(&scene),
      x(x),
      y(y),
      picture(picture),
      lives(lives),
      lastDx(lastDx),
      lastDy(lastDy) {}

void Sprite::AddLives(std::int32_t amount) {
    lives += amount;
}

void Sprite::Act() {}

bool Sprite::Move(float dx, float dy) {
    if (!IsOpen(CellOf(x + dx, y + dy))) {
        return false;
    }
    Step(dx, dy);
    return true;
}

void Sprite::Draw() {
    const Cell cell = GetCell();
    DrawPicture(*scene, cell.x, cell.y, picture);
}

void Sprite::PlaceAt(std::int32_t column, std::int32_t row) {
    const Cell old = GetCell();
    EraseCell(*scene, old.x, old.y);
    lastDx = kPlacedMove;
    lastDy = kPlacedMove;
    x = static_cast<float>(column);
    y = static_cast<float>(row);
    DrawPicture(*scene, column, row, picture);
}

bool Sprite::IsOpen(Cell cell) const {
    // A sprite without a board finds no cell open, so Move refuses every step.
    return board != nullptr && board->IsOpen(cell.x, cell.y);
}

void Sprite::Step(float dx, float dy, bool eraseOld) {
    if (eraseOld) {
        // The old cell must be taken before x and y change, since GetCell works from them.
        const Cell old = GetCell();
        EraseCell(*scene, old.x, old.y);
    }
    y += dy;
    x += dx;
    lastDx = dx;
    lastDy = dy;
    Draw();
}

}  // namespace game
