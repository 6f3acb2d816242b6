/*
 * Runs one level: the constructor takes the start cells out of the grid and lends the grid to the
 * scene, StepBoard gives the sprites their turns in list order, and the destructor takes the grid
 * back from the scene. AttachPlayers must come before SpawnEnemies, because each enemy gets its
 * target from the player pointers stored there. The scene keeps a bare pointer to this board's
 * grid, so drawing knows the walls only while the board lives. A sprite leaves the list at the end
 * of its own turn or together with the board.
 */
#include "game/Board.h"

#include <algorithm>
#include <cstdlib>

#include "game/BoardRendering.h"
#include "game/Dollar.h"
#include "game/Helt.h"
#include "leveldata/TileCode.h"

namespace game {
namespace {

using leveldata::TileCode;
using leveldata::ToByte;

// Milliseconds from `since` to `now` as a 32-bit signed difference.
std::int32_t Elapsed(std::int32_t now, std::int32_t since) {
    // Unsigned subtraction wraps where signed overflow would be undefined: from 2147483647 to
    // -2147483648 gives 1, so pacing survives a clock that wraps.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                     static_cast<std::uint32_t>(since));
}

}  // namespace

Board::Board(Scene& scene, leveldata::CellGrid cells, std::int32_t width, std::int32_t height)
    : grid_(std::move(cells)), width_(width), height_(height), scene_(&scene) {
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            std::uint8_t& cell = grid_[leveldata::CellIndex(x, y, height_)];
            if (cell == ToByte(TileCode::PlayerOneStart)) {
                // DrawGridCell draws only Empty and Wall, so a start code left in the grid would
                // leave its cell undrawn.
                cell = ToByte(TileCode::Empty);
                startOne_ = Cell{x, y};
                // Counts start cells, not kinds of them; when a code occurs twice, the last one in
                // column order sets the position. Without one, the default from the header stays.
                ++playerCount_;
            } else if (cell == ToByte(TileCode::PlayerTwoStart)) {
                cell = ToByte(TileCode::Empty);
                startTwo_ = Cell{x, y};
                ++playerCount_;
            }
        }
    }
    // The grid and its size are handed to the scene together, so that a cell is never
    // looked up with another board's size.
    scene_->grid = &grid_;
    scene_->width = width_;
    scene_->height = height_;
}

Board::~Board() {
    for (const Entry& entry : sprites_) {
        if (entry.owned) {
            const Cell cell = entry.sprite->GetCell();
            EraseCell(*scene_, cell.x, cell.y);
        }
    }
    // Comes after the erasing above, which looks up walls through the scene's grid. A scene that
    // already points at another grid is left as it is.
    if (scene_->grid == &grid_) {
        scene_->grid = nullptr;
        scene_->width = 0;
        scene_->height = 0;
    }
    // Player two sits out one-player levels and keeps its board reference meanwhile: no
    // player may be left pointing at a released board.
    for (Helt* player : {playerOne_, playerTwo_}) {
        if (player != nullptr && player->board == this) {
            player->board = nullptr;
        }
    }
}

void Board::AttachPlayers(Helt& one, Helt& two) {
    const bool twoPlayers = playerCount_ >= 2;
    // Brings the count to 1 or 2: a level without start cells is played by one player, and one
    // with three by two.
    playerCount_ = twoPlayers ? 2 : 1;
    playerOne_ = &one;
    sprites_.push_back(Entry{&one, nullptr});
    if (twoPlayers) {
        playerTwo_ = &two;
        sprites_.push_back(Entry{&two, nullptr});
    }
    DrawGrid(*scene_);
    if (twoPlayers) {
        two.board = this;
        one.board = this;
        // Player one is drawn last and so ends up on top when both stand in the same cell.
        two.Draw();
        one.Draw();
    } else {
        one.board = this;
        one.Draw();
    }
}

void Board::SpawnEnemies() {
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            // Unlike the start cells, the enemy code stays in the grid; IsOpen lets sprites
            // through it, as only Wall blocks.
            if (At(x, y) != ToByte(TileCode::EnemyStart)) {
                continue;
            }
            const int target = playerCount_ >= 2 ? std::rand() % 2 + 1 : 1;
            Helt* chased = target == 1 ? playerOne_ : playerTwo_;
            Add(std::make_unique<Dollar>(*this, static_cast<float>(x), static_cast<float>(y),
                                         chased));
        }
    }
}

void Board::StepBoard(std::int32_t now) {
    // A sprite added during a turn goes to the end of the std::list, which keeps `it` valid, and
    // still gets a turn in this same step.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        Sprite& sprite = *it->sprite;
        bool acts = true;
        if (sprite.kind == SpriteKind::Enemy) {
            // Strictly greater: with a delay of 100 and a last step at 1000, the next comes at
            // 1101 at the earliest. The time restarts from `now`, so a late call gives one step
            // and never several to catch up.
            if (Elapsed(now, sprite.lastStepTime) > sprite.stepDelay) {
                sprite.lastStepTime = now;
                sprite.stepDue = true;
            }
            acts = sprite.stepDue;
            sprite.stepDue = false;
        }
        if (acts) {
            sprite.Act();
        }
        // Checked even when the enemy's step was not due. One that lost its last life in another
        // sprite's turn stays listed, and counted by CountEnemies, until the loop reaches it.
        if (sprite.lives > 0) {
            ++it;
            continue;
        }
        // Off the board at the end of its own turn; erasing the entry releases an enemy
        // or a shot, while a player stays with the window.
        const Cell cell = sprite.GetCell();
        EraseCell(*scene_, cell.x, cell.y);
        it = sprites_.erase(it);
    }
}

void Board::Add(std::unique_ptr<Sprite> sprite) {
    Sprite* raw = sprite.get();
    sprites_.push_back(Entry{raw, std::move(sprite)});
}

// Tick goes on to the next level once this gives 0; shots and players do not count.
std::int32_t Board::CountEnemies() const {
    return static_cast<std::int32_t>(
        std::count_if(sprites_.begin(), sprites_.end(),
                      [](const Entry& e) { return e.sprite->kind == SpriteKind::Enemy; }));
}

bool Board::Holds(const Sprite& sprite) const {
    return std::any_of(sprites_.begin(), sprites_.end(),
                       [&](const Entry& e) { return e.sprite == &sprite; });
}

// A sprite that asks about its own cell finds itself.
bool Board::AnySpriteAt(Cell cell) const {
    return std::any_of(sprites_.begin(), sprites_.end(),
                       [&](const Entry& e) { return e.sprite->GetCell() == cell; });
}

bool Board::IsOpen(std::int32_t x, std::int32_t y) const {
    // IsInside must come first, since At does not check its range.
    return IsInside(x, y) && At(x, y) != ToByte(TileCode::Wall);
}

}  // namespace game
