// The demo archive played with the real board: players who press nothing, the clock moved on
// 20 ms a step as the timer does, and the random generator seeded with many seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "resources/DemoArchive.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Rows = std::vector<std::string>;

constexpr int kSeeds = 200;
constexpr std::int32_t kTickMs = 20;

// The clock reading at which the first player loses a life while nobody presses a key, or
// nothing when both keep all their lives until `untilMs`. The level starts at `startMs`, as
// a level may start at any reading of the window's clock.
std::optional<std::int32_t> FirstLifeLost(const Rows& rows, unsigned seed, std::int32_t startMs,
                                          std::int32_t untilMs) {
    std::srand(seed);
    gametest::BoardFixture fixture(rows);
    fixture.board->SpawnEnemies();
    for (std::int32_t now = startMs + kTickMs; now <= startMs + untilMs; now += kTickMs) {
        fixture.board->StepBoard(now);
        if (fixture.one->lives < 5 || fixture.two->lives < 5) {
            return now - startMs;
        }
    }
    return std::nullopt;
}

int CountOf(const Rows& rows, char cell) {
    int count = 0;
    for (const std::string& row : rows) {
        for (char c : row) {
            count += c == cell ? 1 : 0;
        }
    }
    return count;
}

// Whether every enemy cell lies in the line of fire of a player: some cell that a player can
// walk to, entered by a step in a direction whose line runs over open cells to the enemy. The
// player then stands there facing it, which is what firing asks.
::testing::AssertionResult EveryEnemyCanBeShot(const Rows& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    const auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && rows[y][x] != '#';
    };
    std::vector<std::vector<bool>> walked(width, std::vector<bool>(height, false));
    std::queue<std::pair<int, int>> next;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (rows[y][x] == '1' || rows[y][x] == '2') {
                walked[x][y] = true;
                next.push({x, y});
            }
        }
    }
    const std::pair<int, int> directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!next.empty()) {
        const auto [x, y] = next.front();
        next.pop();
        for (const auto& [dx, dy] : directions) {
            if (open(x + dx, y + dy) && !walked[x + dx][y + dy]) {
                walked[x + dx][y + dy] = true;
                next.push({x + dx, y + dy});
            }
        }
    }
    for (int ex = 0; ex < width; ++ex) {
        for (int ey = 0; ey < height; ++ey) {
            if (rows[ey][ex] != 'E') {
                continue;
            }
            bool inLine = false;
            for (const auto& [dx, dy] : directions) {
                // Back from the enemy along the line of fire, as far as it stays open.
                for (int x = ex - dx, y = ey - dy; open(x, y) && !inLine; x -= dx, y -= dy) {
                    inLine = walked[x][y] && open(x - dx, y - dy) && walked[x - dx][y - dy];
                }
            }
            if (!inLine) {
                return ::testing::AssertionFailure()
                       << "no player can face the enemy at " << ex << ", " << ey;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DemoPlay, LineOfFireCheckFindsEnemiesNoPlayerCanFace) {
    const struct {
        Rows rows;
        bool canBeShot;
    } cases[] = {
        {{"1.E"}, true},
        {{"1#E"}, false},             // behind a wall
        {{"1.", ".E"}, false},        // no step leads to a cell facing it
        {{"1..", "..E"}, true},       // one step right, then fire
        {{"1..#E", "...#."}, false},  // walled off
        {{"2..#E", "...#.", "1..#."}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(EveryEnemyCanBeShot(c.rows)), c.canBeShot) << c.rows[0];
    }
}

TEST(DemoPlay, EachLevelGivesAnIdlePlayerTimeAndCanBeWon) {
    // Each level asks a little more than the one before: more enemies, and less time before
    // they reach a player who stands still.
    const struct {
        int players;
        int enemies;
        int graceSeconds;
    } levels[] = {
        {1, 3, 20},
        {1, 5, 8},
        {2, 7, 5},
        {2, 9, 3},
    };
    const std::vector<resources::LevelArt>& demo = resources::DemoLevelArt();
    ASSERT_EQ(demo.size(), std::size(levels));
    for (std::size_t i = 0; i < demo.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const Rows& rows = demo[i];
        EXPECT_EQ(CountOf(rows, '1'), 1);
        EXPECT_EQ(CountOf(rows, '2'), levels[i].players - 1);
        EXPECT_EQ(CountOf(rows, 'E'), levels[i].enemies);
        EXPECT_TRUE(EveryEnemyCanBeShot(rows));
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            // Both the generator and the phase of the enemies' steps against the timer vary.
            const std::optional<std::int32_t> lost = FirstLifeLost(
                rows, seed, static_cast<std::int32_t>(seed % 4) * 5, levels[i].graceSeconds * 1000);
            if (lost) {
                ADD_FAILURE() << "with seed " << seed << " a player standing still loses a life "
                              << *lost << " ms into the level";
                break;
            }
        }
    }
}

}  // namespace
