#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "game/Scene.h"
#include "game/Sprite.h"
#include "leveldata/Level.h"

namespace game {

class Helt;

// The world while a level is played: the level's grid (taken over from the level, not
// copied), the start cells, and every sprite on the level in the order they act. The
// board owns its enemies and shots; the players belong to the window and are only
// referred to, so releasing the board never releases a player.
class Board {
public:
    // One entry of the sprite list. `owned` holds enemies and shots; it is empty for the
    // players, whom the list only refers to.
    struct Entry {
        Sprite* sprite = nullptr;
        std::unique_ptr<Sprite> owned;
    };
    using SpriteList = std::list<Entry>;

    // Takes the level's cells, finds and clears the start cells, and makes this grid and
    // its size the scene's. The grid must hold width x height cells, column first. The
    // scene must describe no other board meanwhile: release the old board first.
    Board(Scene& scene, leveldata::CellGrid cells, std::int32_t width, std::int32_t height);
    // Erases the cells of the enemies and shots it releases, through the scene that still
    // describes this board, then leaves the scene without a grid; the players are left
    // alone.
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Puts the players on the board as its first sprites (player two only when the level
    // has two start cells), draws the grid and then the players where they stand.
    void AttachPlayers(Helt& one, Helt& two);

    // One enemy on every enemy cell, column by column; targets drawn with rand() on a
    // two-player board.
    void SpawnEnemies();

    // One step at clock reading `now`: each sprite in list order gets its turn, enemies
    // only when their delay has passed, and a sprite without lives is taken off the board
    // at the end of its own turn.
    void StepBoard(std::int32_t now);

    // Appends an enemy or a shot, which the board then owns.
    void Add(std::unique_ptr<Sprite> sprite);

    std::int32_t CountEnemies() const;
    // Whether the sprite is on the board (in the sprite list).
    bool Holds(const Sprite& sprite) const;
    // Whether any sprite on the board stands in the cell.
    bool AnySpriteAt(Cell cell) const;

    bool IsInside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < width_ && y >= 0 && y < height_;
    }
    // Inside the board and not a wall: the only code that blocks anything is Wall.
    bool IsOpen(std::int32_t x, std::int32_t y) const;
    std::uint8_t At(std::int32_t x, std::int32_t y) const {
        return grid_[leveldata::CellIndex(x, y, height_)];
    }

    const SpriteList& Sprites() const { return sprites_; }
    const leveldata::CellGrid& Grid() const { return grid_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    Cell StartOne() const { return startOne_; }
    Cell StartTwo() const { return startTwo_; }
    std::int32_t PlayerCount() const { return playerCount_; }
    Helt* PlayerOne() const { return playerOne_; }
    Helt* PlayerTwo() const { return playerTwo_; }
    Scene& GetScene() const { return *scene_; }

private:
    SpriteList sprites_;
    leveldata::CellGrid grid_;
    std::int32_t width_;
    std::int32_t height_;
    Cell startOne_{1, 1};
    Cell startTwo_{2, 2};
    std::int32_t playerCount_ = 0;
    Helt* playerOne_ = nullptr;
    Helt* playerTwo_ = nullptr;
    Scene* scene_;
};

}  // namespace game
