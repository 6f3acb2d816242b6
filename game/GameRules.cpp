/*
 * Holds the rules and texts of the game that need no window: start arguments, size limit, score,
 * record file name and messages. The functions keep nothing between calls, so they can be called
 * in any order. Level numbers and scores that do not fit into 32 bits are held at the nearest
 * limit instead of wrapping.
 */
#include "game/GameRules.h"

#include <cstdlib>
#include <limits>

#include "leveldata/RegularFile.h"

namespace game {

// Takes the archive and level only when there are exactly three arguments, the first of which is
// skipped; any other count gives the default request. An archive without a level number is
// therefore not taken up.
StartRequest ParseCommandLine(const std::vector<std::filesystem::path>& args) {
    StartRequest request;
    if (args.size() == 3) {
        request.archivePath = args[1];
        request.level = ParseLevelNumber(leveldata::DisplayName(args[2]));
    }
    return request;
}

// Reads leading digits and ignores the rest: "12abc" gives 12 and "-3" gives -3. Levels count from
// 1, and StartArchiveGame treats 0 or less as naming no level.
std::int32_t ParseLevelNumber(const std::string& text) {
    // Whether the conversion succeeded does not matter: no digits simply give 0. A number
    // beyond the 32-bit range saturates as strtol does, so it names no level.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Needed where long has 64 bits: 3000000000 becomes 2147483647, while a plain cast would
    // change it to a negative number.
    constexpr long low = std::numeric_limits<std::int32_t>::min();
    constexpr long high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

// Both the sides and the area are limited. The product is taken in 64 bits, as 50000 x 50000 would
// already overflow 32.
bool IsDrawableSize(std::int32_t width, std::int32_t height) {
    return width >= 1 && height >= 1 && width <= kMaxDrawableSide && height <= kMaxDrawableSide &&
           static_cast<std::int64_t>(width) * height <= kMaxDrawableCells;
}

std::int32_t FinalScore(std::int32_t enemyTotal, std::int32_t elapsedMs, bool won) {
    // A reading of 0 ms counts as 1, which avoids a division by zero.
    const std::int64_t elapsed = elapsedMs == 0 ? 1 : elapsedMs;
    // Widened before multiplying, since 30000 enemies times 100000 no longer fits into 32 bits.
    // The division drops the fraction before the tripling: 12 enemies in 90000 ms give 13, and 39
    // for a won game, not 40.
    std::int64_t score = static_cast<std::int64_t>(enemyTotal) * 100000 / elapsed;
    if (won) {
        score *= 3;
    }
    // Reachable with very short times: 8000 enemies in 1 ms and a win make 2400000000, which is
    // held at 2147483647.
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(score < low ? low : (score > high ? high : score));
}

// Replaces every ".sgc" in the name, not just a final one: "a.sgc.sgc" gives "a.hsl.hsl". A name
// without it gets ".hsl" appended, as "demo" gives "demo.hsl". The match is case-sensitive, so
// "DEMO.SGC" becomes "DEMO.SGC.hsl".
std::filesystem::path RecordPathFor(const std::filesystem::path& archiveName) {
    // Worked on in the system's own form of the name, which is wide on Windows.
    using Name = std::filesystem::path::string_type;
    const Name archiveExt = std::filesystem::path(".sgc").native();
    const Name recordExt = std::filesystem::path(".hsl").native();
    Name path = archiveName.native();
    if (path.find(archiveExt) == Name::npos) {
        return path + recordExt;
    }
    // The search goes on behind the inserted extension, so replaced text is not scanned again.
    for (std::size_t at = path.find(archiveExt); at != Name::npos;
         at = path.find(archiveExt, at + recordExt.size())) {
        path.replace(at, archiveExt.size(), recordExt);
    }
    return path;
}

// VEXMIRE_VERSION is joined to its neighbours by the compiler and must be a string literal. The
// text repeats the factors of FinalScore and the extension of RecordPathFor, so a change there
// needs one here too.
const char* AboutText() {
    return "Vexmire " VEXMIRE_VERSION
           "\n\n"
           "Player 1: W, A, S, D to move and SPACE to fire.\n"
           "Player 2: I, J, K, L to move and - to fire.\n"
           "A player fires in the direction of its last move; placed on its start cell, it must "
           "move once before it can fire.\n"
           "F10, or Alt with a menu's underlined letter, opens the menus, during a game too.\n\n"
           "Shoot every enemy to clear a level; the game then goes on with the archive's next "
           "level and is won after its last. An enemy that reaches its player, or any shot, "
           "takes a life; while lives are left, both players then go back to their start "
           "cells. Each player has five lives, and the game is over when every player on the "
           "board has lost them all.\n\n"
           "A game started with Start > Load Game gets a score when it ends: the enemies of "
           "every level started since this window opened, times 100000, divided by the "
           "milliseconds since the window opened, and tripled for a won game. The clock runs "
           "from the window's opening, not from Load Game. The best score of an archive is its "
           "record, kept in NAME.hsl in the working folder. Control > Highscore shows the record "
           "that the last game was measured against, and only after a game has ended.\n\n"
           "Started from the desktop's menu, the game and the editor work in your game folder, "
           "~/.local/share/vexmire on Linux and Documents\\Vexmire on Windows: the records, "
           "the editor's temp.sgc and your own levels live there, beside a copy of the demo "
           "archive. Started anywhere else, they work in the folder they were started in.";
}

// The escapes are UTF-8 bytes, so the caller must convert the text as UTF-8. A hex escape runs on
// over any hex digits that follow; here a space ends each one.
const char* MessageText(GameState state, std::int32_t recordMode, bool recordBeaten) {
    const bool records = recordMode > 0;
    switch (state) {
        case GameState::Won:
            if (!records) {
                return "Gratulerer, du vant! :-) \n";
            }
            return recordBeaten ? "Gratulerer, du slo rekorden!!!!"
                                : "Du klarte ikke \xC3\xA5 sl\xC3\xA5 rekorden.";
        case GameState::GameOver:
            if (!records) {
                return "Game over \n";
            }
            return recordBeaten ? "Game over. Du klarte \xC3\xA5 sl\xC3\xA5 rekorden."
                                : "Game over. Du klarte ikke \xC3\xA5 sl\xC3\xA5 rekorden.";
        case GameState::Welcome:
        case GameState::Running:
            break;
    }
    // Shared by Welcome and Running; with no default label above, a new state would get this text
    // as well.
    return "Welcome to Vexmire.   To control Player 1: A-S-W-D and SPACE,  Player 2: I-J-K-L "
           "and -   Thanks for playing! :-)";
}

}  // namespace game
