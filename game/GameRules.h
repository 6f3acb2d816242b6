#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

enum class GameState : std::int32_t { Welcome = 0, Running = 1, GameOver = 2, Won = 4 };

// The four HUD labels, left to right: the text each shows until the first tick, and the text
// its number follows from then on.
struct HudLabelText {
    const char* initial;
    const char* prefix;
};
inline constexpr std::array<HudLabelText, 4> kHudLabels{{
    {"Lives left [1]:", "Liv igjen [1]: "},
    {"Lives left [2]:", "Liv igjen [2]: "},
    {"Enemies left:", "Fiender igjen: "},
    {"Level:", "Level: "},
}};
// The widest numbers the labels make room for: a player out of lives keeps losing lives
// while enemies reach its last cell, and counts are given six digits.
inline constexpr std::array<const char*, 2> kWidestHudNumbers{"-99999", "999999"};

// What the command line asks for: an archive and a 1-based level number. An empty
// archive path means the welcome screen.
struct StartRequest {
    std::filesystem::path archivePath;
    std::int32_t level = 0;
};

// args is the whole argument vector, program name first. Only exactly two arguments
// (archive and level number) start a game.
StartRequest ParseCommandLine(const std::vector<std::filesystem::path>& args);

// Reads a decimal level number the way strtol does: leading white space, an optional
// sign, digits up to the first non-digit; no digits give 0.
std::int32_t ParseLevelNumber(const std::string& text);

// Levels the game will draw. The board picture holds 32 x 32 pixels a cell, so its size
// is bounded: at most kMaxDrawableCells cells in all
// (128 x 128, a picture of 4096 x 4096 pixels) and at most kMaxDrawableSide cells on
// either side, which keeps each side of the picture within what X11 can hold.
constexpr std::int64_t kMaxDrawableCells = 128 * 128;
constexpr std::int32_t kMaxDrawableSide = 1000;
bool IsDrawableSize(std::int32_t width, std::int32_t height);

// The final score: enemyTotal x 100000 / elapsed milliseconds, times 3 for a won game,
// computed in 64 bits and clamped to the 32-bit range. An elapsed time of 0 counts as
// 1 ms.
std::int32_t FinalScore(std::int32_t enemyTotal, std::int32_t elapsedMs, bool won);

// The highscore file of an archive: every ".sgc" in the name becomes ".hsl"; a name
// without ".sgc" gets ".hsl" appended, so the record never lands on the archive itself.
std::filesystem::path RecordPathFor(const std::filesystem::path& archiveName);

// The About box: the version, the keys, the rules, the score, the Highscore command and where
// the files live.
const char* AboutText();

// The text of the message screen (UTF-8) for a state and the record result.
const char* MessageText(GameState state, std::int32_t recordMode, bool recordBeaten);

}  // namespace game
