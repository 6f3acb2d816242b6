/*
 * Checks the demo levels from two sides: the generator that turns drawn rows into cells, and the
 * archive file stored in the source tree. The stored bytes must equal a fresh encoding of the
 * generator's levels. The levels read back from that file must also keep rules of play, such as
 * one start for player one and enemies at a distance, and a flood fill from that start shows
 * whether the other starts can be reached.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "leveldata/Archive.h"
#include "resources/DemoArchive.h"

namespace {

using leveldata::Level;
using leveldata::TileCode;
using leveldata::ToByte;

std::string StoredDemoPath() {
    // Without the variable the path is relative, so the tests must then run from the source
    // folder.
    const char* source = std::getenv("VEXMIRE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/resources/demo.sgc";
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Count(const Level& level, TileCode code) {
    int count = 0;
    for (std::uint8_t cell : level.cells) {
        count += cell == ToByte(code);
    }
    return count;
}

// The cells holding the code, as (column, row).
std::vector<std::pair<int, int>> CellsOf(const Level& level, TileCode code) {
    std::vector<std::pair<int, int>> found;
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) {
            if (level.At(x, y) == ToByte(code)) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

// Every cell a player can walk to from player one's start; a shot flies only along such
// cells too, so a cell outside this set can never be cleared.
std::vector<bool> ReachableFromPlayerOne(const Level& level) {
    // Runs parallel to level.cells: both use the position that Level::Index gives.
    std::vector<bool> reached(level.cells.size(), false);
    std::queue<std::pair<int, int>> open;
    for (const auto& [x, y] : CellsOf(level, TileCode::PlayerOneStart)) {
        // A cell is marked when it is queued, not when it is taken out, so it enters the queue
        // only once and the loop ends.
        reached[level.Index(x, y)] = true;
        open.push({x, y});
    }
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            // The bounds come first, so that At and Index are never asked about a cell outside the
            // level. Only walls stop the walk; enemy and player starts are passed through.
            if (nx < 0 || ny < 0 || nx >= level.width || ny >= level.height ||
                level.At(nx, ny) == ToByte(TileCode::Wall) || reached[level.Index(nx, ny)]) {
                continue;
            }
            reached[level.Index(nx, ny)] = true;
            open.push({nx, ny});
        }
    }
    return reached;
}

TEST(LevelFromArt, DrawsTheCellsColumnFirst) {
    std::string error;
    const auto level = resources::LevelFromArt({"#.#2", "1E.."}, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->width, 4);
    EXPECT_EQ(level->height, 2);
    // Column 0 holds '#' over '1', giving 1, 2; column 1 holds '.' over 'E', giving 0, 3; then
    // come 1, 0 and 4, 0.
    EXPECT_EQ(level->cells, (std::vector<std::uint8_t>{1, 2, 0, 3, 1, 0, 4, 0}));
}

// Rows and columns are counted from 0 in the messages: the second row is "row 1", and the 'x' in
// "#.x#" stands at column 2. Only a part of each message is compared.
TEST(LevelFromArt, RejectsMalformedArt) {
    const struct {
        const char* what;
        resources::LevelArt art;
        const char* message;
    } cases[] = {
        {"no rows", {}, "empty"},
        {"an empty row", {""}, "empty"},
        {"a short row", {"#..#", "#.#"}, "row 1 is 3 cells long"},
        {"a long row", {"#..#", "#..##"}, "row 1 is 5 cells long"},
        {"an unknown cell", {"#..#", "#.x#"}, "unknown cell 'x' at column 2"},
        {"a lower-case enemy", {"1e"}, "unknown cell 'e'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(resources::LevelFromArt(c.art, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DemoArchive, StoredFileIsExactlyWhatTheGeneratorWrites) {
    std::string error;
    const auto archive = resources::MakeDemoArchive(error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->size(), resources::DemoLevelArt().size());
    EXPECT_EQ(ReadBytes(StoredDemoPath()), leveldata::EncodeArchive(*archive))
        << StoredDemoPath() << " is out of date: rebuild it with the target vexmire_update_demo";
}

TEST(DemoArchive, EveryLevelIsPlayableAndWinnable) {
    std::string error;
    const auto archive = leveldata::ReadArchive(StoredDemoPath(), error);
    ASSERT_TRUE(archive) << error;
    ASSERT_GE(archive->size(), 4u);

    int onePlayerLevels = 0;
    int twoPlayerLevels = 0;
    bool small = false;
    bool large = false;
    for (std::size_t i = 0; i < archive->size(); ++i) {
        const Level& level = (*archive)[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const int playerTwos = Count(level, TileCode::PlayerTwoStart);
        EXPECT_EQ(Count(level, TileCode::PlayerOneStart), 1);
        // The second player is optional; a level without that start counts as a one-player level
        // below.
        EXPECT_LE(playerTwos, 1);
        EXPECT_GE(Count(level, TileCode::EnemyStart), 3);
        EXPECT_GT(Count(level, TileCode::Wall), 0);
        (playerTwos == 1 ? twoPlayerLevels : onePlayerLevels)++;
        // Both sides must fit: a level of 10 x 20 is neither small nor large. The flags gather
        // over the whole archive and are checked after the loop.
        small = small || (level.width <= 10 && level.height <= 8);
        large = large || (level.width >= 24 && level.height >= 16);

        // An enemy right beside a start cell would cost a life before the player can react.
        for (const TileCode player : {TileCode::PlayerOneStart, TileCode::PlayerTwoStart}) {
            for (const auto& [px, py] : CellsOf(level, player)) {
                for (const auto& [ex, ey] : CellsOf(level, TileCode::EnemyStart)) {
                    // The distance is counted in steps along rows and columns, walls ignored: an
                    // enemy 2 across and 1 down is 3 away and fails, 2 across and 2 down passes.
                    EXPECT_GE(std::abs(px - ex) + std::abs(py - ey), 4)
                        << "enemy at " << ex << ", " << ey << " starts next to a player";
                }
            }
        }

        const std::vector<bool> reached = ReachableFromPlayerOne(level);
        for (std::size_t cell = 0; cell < level.cells.size(); ++cell) {
            const std::uint8_t code = level.cells[cell];
            EXPECT_LE(code, ToByte(TileCode::PlayerTwoStart)) << "cell " << cell;
            // Empty cells may be walled off, but a start may not: a closed-in enemy could never be
            // shot, and a closed-in second player could not meet the first.
            if (code != ToByte(TileCode::Wall) && code != ToByte(TileCode::Empty)) {
                EXPECT_TRUE(reached[cell]) << "cell " << cell << " (code " << int{code}
                                           << ") cannot be reached from player one's start";
            }
        }
    }
    EXPECT_GT(onePlayerLevels, 0);
    EXPECT_GT(twoPlayerLevels, 0);
    EXPECT_TRUE(small) << "a small level (10 x 8 or less)";
    EXPECT_TRUE(large) << "a level of 24 x 16 or more";
}

}  // namespace
