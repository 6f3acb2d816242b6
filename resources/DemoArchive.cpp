/*
 * Turns levels drawn as text into level data and gathers the built-in drawings into one archive.
 * MakeDemoArchive takes the drawings in order and has LevelFromArt convert each, which looks up
 * every character through CodeOf. The first failure ends the whole run, so a caller gets a
 * complete archive or none. The reason travels up in error, which stays untouched on success.
 */
#include "resources/DemoArchive.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "leveldata/TileCode.h"

namespace resources {
namespace {

using leveldata::TileCode;

// An unknown character gives no value rather than Empty, which lets LevelFromArt report a mistyped
// cell instead of storing it as open floor.
std::optional<TileCode> CodeOf(char symbol) {
    switch (symbol) {
        case '.':
            return TileCode::Empty;
        case '#':
            return TileCode::Wall;
        case '1':
            return TileCode::PlayerOneStart;
        case '2':
            return TileCode::PlayerTwoStart;
        case 'E':
            return TileCode::EnemyStart;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Only the shape and the characters are checked: art without a start or an outer wall is converted
// too.
std::optional<leveldata::Level> LevelFromArt(const LevelArt& art, std::string& error) {
    // Tested first because front() needs at least one row; past this point width is at least 1.
    if (art.empty() || art.front().empty()) {
        error = "the level art is empty";
        return std::nullopt;
    }
    const std::size_t width = art.front().size();
    leveldata::Level level = leveldata::MakeLevel(static_cast<std::int32_t>(width),
                                                  static_cast<std::int32_t>(art.size()));
    for (std::size_t y = 0; y < art.size(); ++y) {
        const std::string& row = art[y];
        // Must precede the cell loop, which runs to width: a shorter row would be read past its
        // end, and a longer one would lose its tail unnoticed. Rows count from 0, so "###" above
        // "#." reports that row 1 is 2 cells long, the first row 3.
        if (row.size() != width) {
            error = "row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                    " cells long, the first row " + std::to_string(width);
            return std::nullopt;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::optional<TileCode> code = CodeOf(row[x]);
            if (!code) {
                error = "row " + std::to_string(y) + " holds the unknown cell '" + row[x] +
                        "' at column " + std::to_string(x);
                return std::nullopt;
            }
            // The art is indexed row first, At column first: the 'E' at art[1][9] in the first
            // demo level goes to At(9, 1).
            level.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) =
                leveldata::ToByte(*code);
        }
    }
    return level;
}

// Built on the first call and kept until the program ends, so the reference stays valid between
// calls. The drawings are not checked here; a faulty one shows only when LevelFromArt converts it.
const std::vector<LevelArt>& DemoLevelArt() {
    static const std::vector<LevelArt> levels = {
        // First steps: player one waits in an alcove whose wall faces the enemies, in bays
        // that open away from the player: they press against the walls until the player
        // comes round to meet them.
        {
            "##############",
            "#1.#.....E...#",
            "#..#...E.....#",
            "#..#######...#",
            "#..#.........#",
            "#..#....E....#",
            "#..#######...#",
            "#............#",
            "##############",
        },
        // Rooms: the alcove shields player one from the enemies above; those below have a
        // long way round.
        {
            "################",
            "#1.#...........#",
            "#..#...E.......#",
            "#..#......###..#",
            "#..#......#E...#",
            "#..####...#....#",
            "#.........#..E.#",
            "#.........######",
            "#..............#",
            "#.............E#",
            "#...........E..#",
            "################",
        },
        // Two of us: the players start in opposite corners.
        {
            "####################",
            "#1.......##.......E#",
            "#........##.E......#",
            "#..####........##..#",
            "#..#..........E##..#",
            "#..#....####.......#",
            "#......E#..#.......#",
            "#.......#..#.......#",
            "#.....E.####.......#",
            "#..##..........#...#",
            "#..##.....E....#...#",
            "#.........##.......#",
            "#E........##......2#",
            "####################",
        },
        // The big hall: two players, pillars and a crowd of enemies.
        {
            "########################",
            "#1.........##.........2#",
            "#..........##..........#",
            "#..##..##..........##..#",
            "#..##..##....E.....##..#",
            "#.........######.......#",
            "#.....E................#",
            "####....##....##....####",
            "#......E##....##E......#",
            "#......................#",
            "#..##......E.......##..#",
            "#..##....######....##..#",
            "#....E.............E...#",
            "#..........##..........#",
            "#.....E....##....E.....#",
            "########################",
        },
    };
    return levels;
}

std::optional<leveldata::LevelArchive> MakeDemoArchive(std::string& error) {
    leveldata::LevelArchive archive;
    for (const LevelArt& art : DemoLevelArt()) {
        std::optional<leveldata::Level> level = LevelFromArt(art, error);
        if (!level) {
            // The archive holds the levels converted so far, so its size plus one is the failing
            // level's number counted from 1: with one level stored, the message starts "demo level
            // 2: " and goes on with LevelFromArt's reason.
            error = "demo level " + std::to_string(archive.size() + 1) + ": " + error;
            return std::nullopt;
        }
        archive.push_back(std::move(*level));
    }
    return archive;
}

}  // namespace resources
