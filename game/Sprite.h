#pragma once

#include <cstdint>

#include "game/Scene.h"

namespace game {

class Board;

enum class SpriteKind : std::int32_t { Enemy = 2, Shot = 3, Player = 4 };

// A cell of the board: column x, row y, both from 0.
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
};

// Both parts of the last move of a sprite that was placed on a cell and has not moved
// since.
constexpr float kPlacedMove = -100;

// The cell of a position in cells: each coordinate truncated toward zero.
Cell CellOf(float x, float y);

// Everything that moves on the board. Positions are in cells; the sprite's cell is its
// position truncated toward zero.
class Sprite {
public:
    Sprite(SpriteKind kind, Board* board, Scene& scene, float x, float y, std::int32_t picture,
           std::int32_t lives, float lastDx, float lastDy);
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    virtual void AddLives(std::int32_t amount);
    virtual void Act();
    // Moves by (dx, dy) unless the target cell is off the board or a wall; a refused move
    // changes nothing.
    virtual bool Move(float dx, float dy);
    virtual void Draw();

    // Puts the sprite on the cell without any test.
    void PlaceAt(std::int32_t column, std::int32_t row);
    void PlaceAt(Cell cell) { PlaceAt(cell.x, cell.y); }

    Cell GetCell() const { return CellOf(x, y); }

    SpriteKind kind;
    Board* board;
    Scene* scene;
    float x;
    float y;
    std::int32_t picture;
    std::int32_t lives;
    std::int32_t stepDelay = 60;
    std::int32_t lastStepTime = 0;
    bool stepDue = false;
    float lastDx;
    float lastDy;

protected:
    // Whether the cell lies on the board and is not a wall.
    bool IsOpen(Cell cell) const;
    // Erases the old cell (unless told not to), moves, remembers the move and draws the
    // new cell.
    void Step(float dx, float dy, bool eraseOld = true);
};

}  // namespace game
