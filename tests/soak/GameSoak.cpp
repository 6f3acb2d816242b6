// Drives the real game window from a seeded random generator: player keys and other
// keys, timer ticks with the game clock advanced by random amounts, every menu command,
// canvas and window resizes, event pumps, command-line starts and Load Game of archives
// from a scratch folder. After every step it checks what the game always promises.
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Helt.h"
#include "game/Hovedvindu.h"
#include "game/Vapen.h"
#include "leveldata/TileCode.h"
#include "tests/soak/ScratchFiles.h"
#include "tests/soak/SoakRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace {

using game::Cell;
using game::GameState;
using game::SpriteKind;

// A file in the scratch folder and what the soak knows it holds.
struct ArchiveFile {
    std::string path;
    // ReadArchive succeeds on it.
    bool readable = false;
    // Empty for a file that cannot be read, so this is meaningful only when `readable` is set. An
    // archive can also be readable and hold no levels.
    leveldata::LevelArchive levels;
};

// What a level promises once it is a board.
struct LevelFacts {
    // The defaults stand for a level without that start cell: player one is then expected at (1,
    // 1) and player two at (2, 2), even where the grid is too small to have such a cell.
    Cell startOne{1, 1};
    Cell startTwo{2, 2};
    bool twoPlayers = false;
    int enemies = 0;
};

// Scans column by column, so when a start code occurs twice the last one in that order gives the
// cell. Every 3 is one enemy.
LevelFacts FactsOf(const leveldata::Level& level) {
    LevelFacts facts;
    int starts = 0;
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) {
            const std::uint8_t code = level.At(x, y);
            if (code == 2) {
                facts.startOne = Cell{x, y};
                ++starts;
            } else if (code == 4) {
                facts.startTwo = Cell{x, y};
                ++starts;
            } else if (code == 3) {
                ++facts.enemies;
            }
        }
    }
    // Counts start cells, not kinds of them: two cells with code 2 and none with 4 still make a
    // two-player level, and player two then starts at the default (2, 2).
    facts.twoPlayers = starts >= 2;
    return facts;
}

// The sizes the game plays: at most 16,384 cells and at most 1,000 on a side.
bool Playable(const leveldata::Level& level) {
    // Each side is bounded before the product is taken, and the product is computed in 64 bits.
    // 128 x 128 gives 16,384 and passes, 129 x 129 gives 16,641 and fails, and 1001 x 1 fails on
    // its side although it has few cells.
    return level.width >= 1 && level.height >= 1 && level.width <= 1000 && level.height <= 1000 &&
           static_cast<long long>(level.width) * level.height <= 128 * 128;
}

// A copy of one sprite's values. The pointer serves as identity when two snapshots are compared
// and is not followed, because the sprite may have been deleted since. Equality leaves the cell
// out and compares the floats exactly.
struct SpriteView {
    const game::Sprite* sprite;
    SpriteKind kind;
    float x, y, dx, dy;
    int lives;
    Cell cell;
    bool operator==(const SpriteView& o) const {
        return sprite == o.sprite && kind == o.kind && x == o.x && y == o.y && dx == o.dx &&
               dy == o.dy && lives == o.lives;
    }
};

// What the window shows and holds at one moment.
struct Snapshot {
    // Taken before and after an event, so that a check can compare the two or build the expected
    // result from the first. The sprites are copies and stay readable when the board is replaced;
    // `board` itself may by then point to a deleted object.
    GameState state = GameState::Welcome;
    int level = 0;
    const game::Board* board = nullptr;
    // The board's size, kept apart: after a step the board may be gone.
    int width = 0;
    int height = 0;
    std::vector<SpriteView> sprites;
    // Counted from the sprite list, not asked of the board, so that CheckAlways can hold the
    // board's own count against the list.
    int enemies = 0;
    int playerCount = 0;
    // Both entries are filled as soon as the window has players, also in a one-player level;
    // `playerCount` tells whether the second one takes part. Before that the pointers are null and
    // the lives 0.
    std::array<SpriteView, 2> players{};
    std::array<wxString, 4> hud;
    int enemyTotal = 0;
    std::size_t messages = 0;
    bool timerRunning = false;
};

std::string Text(const SpriteView& s) {
    const char* kind = s.kind == SpriteKind::Enemy  ? "enemy"
                       : s.kind == SpriteKind::Shot ? "shot"
                                                    : "player";
    return std::string(kind) + " at (" + std::to_string(s.x) + ", " + std::to_string(s.y) +
           ") moving (" + std::to_string(s.dx) + ", " + std::to_string(s.dy) + ") with " +
           std::to_string(s.lives) + " lives";
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::Welcome:
            return "Welcome";
        case GameState::Running:
            return "Running";
        case GameState::GameOver:
            return "GameOver";
        case GameState::Won:
            return "Won";
    }
    // Reached only by a value outside the enumeration. The checks use this text in their messages,
    // so it has to give something printable even then.
    return "no state";
}

// Owns the scratch files and the one open window, and plays steps against it. A step takes a
// snapshot, sends one event straight to the handler, takes a second snapshot and compares it with
// what the rules predict from the first. CheckAlways then tests what must hold whatever the step
// was.
class GameSoak {
public:
    explicit GameSoak(soak::Run& run) : run(run) {}
    // The window's services point back into this object. Closing it in the destructor body gets
    // rid of it while the members those callbacks use, such as `messages`, still exist.
    ~GameSoak() { CloseWindow(); }

    // The files must exist before the first step, since steps pick from them, and a window must be
    // open, since Step takes its first snapshot from it.
    void RunAll() {
        MakeScratchFiles();
        OpenWindow(std::nullopt, 0);
        while (run.NextStep()) {
            Step();
        }
    }

private:
    // --- the scratch folder -------------------------------------------------------------

    void Add(const std::string& name, leveldata::LevelArchive levels) {
        // `levels` is moved into the record here, so the bytes are written from `file.levels`
        // afterwards; the parameter no longer holds the levels at that point.
        ArchiveFile file{dir.File(name), true, std::move(levels)};
        soak::WriteFileBytes(file.path, soak::ArchiveBytes(file.levels));
        files.push_back(std::move(file));
    }

    // The file is listed without levels and as unreadable. Outcome tests that flag first and so
    // expects a refusal for every level number, without looking at the empty list.
    void AddBroken(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        soak::WriteFileBytes(dir.File(name), bytes);
        files.push_back(ArchiveFile{dir.File(name), false, {}});
    }

    // `players` is the number of start cells, from 0 to 3. With two or more, a repeated 2 in place
    // of a 4 gives levels where one kind of start occurs twice or player two has none, which
    // exercises the fallbacks in FactsOf.
    leveldata::Level Random(int width, int height, int enemies, int players) {
        std::vector<std::uint8_t> starts;
        if (players >= 1) {
            starts.push_back(2);
        }
        if (players >= 2) {
            starts.push_back(run.Percent(80) ? 4 : 2);
        }
        if (players >= 3) {
            starts.push_back(run.Percent(50) ? 4 : 2);
        }
        return soak::RandomLevel(run, width, height, run.Int(0, 35), enemies, starts);
    }

    // A level that clears fast: no enemy or one, few walls, and player one's start cell near
    // the far corner, so that a shot fired from there lies beyond the grid of a smaller
    // level; now and then a second player.
    leveldata::Level Quick(int width, int height) {
        // No start codes are passed in: they are written into the finished grid below and replace
        // whatever wall or enemy was there.
        leveldata::Level level =
            soak::RandomLevel(run, width, height, run.Int(0, 10), run.Percent(25) ? 1 : 0, {});
        // The offset is limited by the side, so the index stays in the grid. At width 40 the
        // column is 37 to 39; at width 1 the offset can only be 0 and the column is 0.
        level.At(width - 1 - run.Int(0, std::min(2, width - 1)),
                 height - 1 - run.Int(0, std::min(2, height - 1))) = 2;
        if (run.Percent(30)) {
            // Written after player one's start and possibly on top of it. The level then has a
            // single start cell, a 4: one player, expected at the default (1, 1).
            level.At(run.Int(0, width - 1), run.Int(0, height - 1)) = 4;
        }
        return level;
    }

    // The index of an archive to start: often one of the quick ones.
    std::size_t PickArchive() {
        // The other 40 percent draw from the whole list, which contains the quick archives again
        // as well as the broken ones.
        if (run.Percent(60)) {
            return run.Pick(quick);
        }
        return static_cast<std::size_t>(run.Int(0, static_cast<int>(files.size()) - 1));
    }

    // Within a braced list the levels are drawn from left to right, so the same seed fills the
    // archives in the same order. Adding or moving a draw here changes every later step of a run
    // with that seed.
    void MakeScratchFiles() {
        using leveldata::LevelArchive;
        Add("tiny.sgc", {Random(1, 1, 0, 1)});
        Add("tiny-enemy.sgc", {Random(1, 1, 1, 0), Random(2, 1, 1, 1)});
        Add("rows.sgc", {Random(1, 2, 1, 1), Random(2, 1, 1, 2), Random(3, 1, 2, 1)});
        Add("two.sgc", {Random(8, 6, 4, 2), Random(12, 9, 6, 2), Random(5, 5, 3, 3)});
        Add("calm.sgc", {Random(6, 4, 0, 1), Random(4, 6, 0, 2), Random(3, 3, 0, 0)});
        Add("big.sgc", {Random(100, 100, 40, 2), Random(100, 100, 20, 1)});
        // Exactly the largest playable grid: 128 x 128 is 16,384 cells.
        Add("max.sgc", {Random(128, 128, 30, 2)});
        // Start cells far from the top-left corner, where a placed player's "last move"
        // of (-100, -100) still ends on the board.
        leveldata::Level corner = Random(128, 128, 10, 0);
        // From 101 on, a start cell minus 100 is at least 1: a player at (101, 120) with the last
        // move (-100, -100) points to (1, 20), which is a cell of the grid. A shot fired before
        // the first move would therefore not be stopped by the edge.
        corner.At(run.Int(101, 127), run.Int(101, 127)) = 2;
        corner.At(run.Int(101, 127), run.Int(101, 127)) = 4;
        Add("corner.sgc", {std::move(corner)});
        // Both levels have a side of exactly 1,000, the longest allowed, with at most 2,000 cells.
        Add("tall.sgc", {Random(2, 1000, 10, 1), Random(1000, 1, 10, 2)});
        Add("mixed.sgc",
            {Random(10, 8, 3, 1), Random(10, 8, 3, 2), Random(9, 7, 2, 1), Random(7, 9, 5, 2)});
        Add("Level1.sgc", {Random(10, 8, 3, 1), Random(16, 12, 5, 1)});
        Add("Level2.sgc", {Random(6, 6, 2, 2)});
        // The record of Level2.sgc cannot be stored: its name is taken by a folder.
        std::filesystem::create_directory(dir.File("Level2.hsl"));
        // The search for ".sgc" is case-sensitive, so this name does not match and its record is
        // expected in capitals.SGC.hsl.
        Add("capitals.SGC", {Random(7, 5, 2, 1)});
        // Holds the ending twice. Both are replaced, so the record is expected in my.hsl.hsl.
        Add("my.sgc.sgc", {Random(5, 7, 2, 2)});
        for (int i = 0; i < 6; ++i) {
            LevelArchive levels;
            const int count = run.Int(1, 4);
            for (int l = 0; l < count; ++l) {
                const int width = run.Percent(20) ? run.Int(1, 3) : run.Int(2, 40);
                const int height = run.Percent(20) ? run.Int(1, 3) : run.Int(2, 30);
                levels.push_back(Random(width, height, run.Int(0, 8), run.Int(0, 3)));
            }
            Add("random" + std::to_string(i) + ".sgc", std::move(levels));
        }
        // Short levels that clear fast, in sizes that shrink and grow: a board gives way to the
        // next, with shots in flight, every few steps of such a game.
        for (int i = 0; i < 3; ++i) {
            LevelArchive levels;
            for (int l = 0; l < 6; ++l) {
                // Large and small levels alternate, and `i` shifts the start: archives 0 and 2
                // begin with a large level, archive 1 with a small one. Large is at least 12 x 10
                // and small at most 4 x 4, so each change of level alters both sides.
                const bool large = (l + i) % 2 == 0;
                levels.push_back(large ? Quick(run.Int(12, 40), run.Int(10, 30))
                                       : Quick(run.Int(1, 4), run.Int(1, 4)));
            }
            // Must come before Add: the present size of `files` is the index that the new archive
            // is about to get.
            quick.push_back(files.size());
            Add("quick" + std::to_string(i) + ".sgc", std::move(levels));
        }
        // Player one next to an enemy that takes its lives in a few steps: a game over soon
        // after the start, with or without records.
        leveldata::Level trap = leveldata::MakeLevel(2, 1);
        trap.At(0, 0) = 2;
        trap.At(1, 0) = 3;
        quick.push_back(files.size());
        Add("trap.sgc", {std::move(trap), Quick(run.Int(1, 4), run.Int(1, 4))});
        // The second level has 16,641 cells. Starting at 1 or 2 is refused, because the game would
        // reach that level; starting at 3 runs, because only the 5 x 5 level remains.
        Add("toolarge.sgc", {Random(10, 10, 3, 1), Random(129, 129, 3, 1), Random(5, 5, 1, 1)});
        Add("wide.sgc", {Random(1001, 1, 2, 1)});
        // Readable but empty, so every number names no level: a start ends as won, with a message
        // that the archive holds no levels.
        Add("nolevels.sgc", {});

        std::vector<std::uint8_t> good = soak::ArchiveBytes({Random(6, 5, 3, 1)});
        // A valid archive with its last seven bytes cut off, so the data ends before the level
        // does.
        AddBroken("short.sgc", std::vector<std::uint8_t>(good.begin(), good.end() - 7));
        AddBroken("empty.sgc", {});
        AddBroken("negative.sgc", {1, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0});
        AddBroken("count.sgc", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 1, 0, 0, 0, 2});
        // Listed but not written, so the game is asked to open a path where no file exists.
        files.push_back(ArchiveFile{dir.File("missing.sgc"), false, {}});
        // Here the path exists but is a folder, which is a different failure from a missing file.
        std::filesystem::create_directory(dir.File("folder.sgc"));
        files.push_back(ArchiveFile{dir.File("folder.sgc"), false, {}});
    }

    // --- the window ---------------------------------------------------------------------

    game::GameServices Services() {
        // Stand in for the dialogs and the calendar. A real dialog would wait for a user and halt
        // the run; these answer at once from `chosen` and note what was shown. They capture
        // `this`, so the window must not outlive the soak.
        game::GameServices services;
        services.chooseArchive = [this](wxWindow*) { return chosen; };
        services.showMessage = [this](const wxString& text, const wxString& caption, long,
                                      wxWindow*) {
            // Text and caption are added together, so the last entries of both lists belong to the
            // same box and their sizes stay equal.
            messages.push_back(text.utf8_string());
            captions.push_back(caption.utf8_string());
        };
        // A fixed day, so that nothing the game derives from it differs when a run is repeated.
        services.localTime = [] {
            std::tm now{};
            now.tm_year = 126;
            now.tm_mday = 16;
            return now;
        };
        return services;
    }

    // Destroy on a top-level window only schedules the deletion, and pumping events carries it
    // out. Without the pump the old window could still be alive when the next one is made. Calling
    // this with no window open does nothing.
    void CloseWindow() {
        if (window) {
            window->Destroy();
            testsupport::PumpEvents();
        }
        window = nullptr;
    }

    // A new window as the program makes it from its command line: welcome screen, or the
    // archive at the level.
    void OpenWindow(std::optional<std::size_t> archive, int number) {
        // The old window goes first, so that anything it still shows while closing is cleared with
        // the old messages and is not counted against the new window.
        CloseWindow();
        messages.clear();
        captions.clear();
        const ArchiveFile* file = archive ? &files[*archive] : nullptr;
        // The window seeds the C generator itself; a two-player level draws from it while
        // the window is made, so such a start is made right after the window instead.
        const bool drawsTargets =
            file && Outcome(*file, number) == Start::Running &&
            FactsOf(file->levels[static_cast<std::size_t>(number) - 1]).twoPlayers;
        const std::string path = file && !drawsTargets ? file->path : std::string();
        window = new game::Hovedvindu("Vexmire", wxPoint(60, 70), wxSize(800, 600), path, number,
                                      Services());
        window->Show(true);
        // Has to follow the constructor, whose own seeding would otherwise replace this one and
        // make the random draws of the game differ between runs.
        std::srand(run.Seed());
        clock = run.Int(0, 1000);
        window->Clock().Set(clock);
        boardGeneration = 0;
        playing = nullptr;
        enemyTotal = 0;
        Snapshot fresh = Take();
        // Tested also when the constructor has already started an archive: a start leaves these
        // first texts alone, and the first tick of the running game replaces them.
        run.Check(fresh.hud[0] == "Lives left [1]:" && fresh.hud[1] == "Lives left [2]:" &&
                      fresh.hud[2] == "Enemies left:" && fresh.hud[3] == "Level:",
                  "a new window does not show the first HUD texts");
        if (!file) {
            run.Check(fresh.state == GameState::Welcome,
                      "a new window is not on its welcome screen");
            return;
        }
        // Before the start the window was on its welcome screen.
        Snapshot welcome;
        // The other defaults already describe a welcome screen: no board, level 0, enemy total 0
        // and no messages, the list having been emptied above. The HUD must be copied, since a
        // refused start is checked for leaving it unchanged.
        welcome.hud = fresh.hud;
        if (drawsTargets) {
            window->StartArchiveGame(file->path, number);
        }
        CheckStart(welcome, Take(), *file, number);
    }

    // How a start of the archive at the level number ends: refused with a message naming
    // the file (unreadable, or a level from there on too large to play), won at once (the
    // number names no level), or running.
    enum class Start { Refused, Won, Running };
    // Works out the result from the file list alone, without asking the game. The order matters:
    // an unreadable file is refused whatever the number, and a number outside the archive wins
    // even if some level is too large. For toolarge.sgc, 1 and 2 give Refused, 3 gives Running and
    // 4 gives Won.
    Start Outcome(const ArchiveFile& file, int number) const {
        if (!file.readable) {
            return Start::Refused;
        }
        if (number < 1 || static_cast<std::size_t>(number) > file.levels.size()) {
            return Start::Won;
        }
        // Starts at the chosen level, so an oversized level that lies before it does no harm,
        // while one that lies after it refuses the start at once and not halfway through the game.
        for (std::size_t i = static_cast<std::size_t>(number) - 1; i < file.levels.size(); ++i) {
            if (!Playable(file.levels[i])) {
                return Start::Refused;
            }
        }
        return Start::Running;
    }

    Snapshot Take() const {
        Snapshot s;
        s.state = window->State();
        s.level = window->LevelNumber();
        s.board = window->GetBoard();
        for (int i = 0; i < 4; ++i) {
            s.hud[static_cast<std::size_t>(i)] = window->HudText(i);
        }
        s.enemyTotal = window->EnemyTotal();
        s.messages = messages.size();
        s.timerRunning = window->Timer().IsRunning();
        const auto view = [](const game::Sprite& sprite) {
            return SpriteView{&sprite,       sprite.kind,   sprite.x,     sprite.y,
                              sprite.lastDx, sprite.lastDy, sprite.lives, sprite.GetCell()};
        };
        // The two players are taken to exist together: when player one is there, player two is
        // read without a test of its own.
        if (window->PlayerOne() != nullptr) {
            s.players[0] = view(*window->PlayerOne());
            s.players[1] = view(*window->PlayerTwo());
        }
        if (s.board != nullptr) {
            for (const game::Board::Entry& entry : s.board->Sprites()) {
                s.sprites.push_back(view(*entry.sprite));
                if (entry.sprite->kind == SpriteKind::Enemy) {
                    ++s.enemies;
                }
            }
            s.playerCount = s.board->PlayerCount();
            s.width = s.board->Width();
            s.height = s.board->Height();
        }
        return s;
    }

    // --- the steps ----------------------------------------------------------------------

    void Step() {
        // One step is one action, or a volley of several keys, followed by CheckAlways. The
        // snapshot taken here is what the action's own check compares against.
        const Snapshot before = Take();
        const bool running = before.state == GameState::Running;
        // Near the end of a level players fire more: the board then gives way to the next one
        // with shots in flight.
        if (running && before.enemies <= 1 && run.Percent(30)) {
            Volley();
            CheckAlways(Take());
            return;
        }
        // Out of 1,000, keys take 420 and ticks 430 in any state; the remaining 150 depend on
        // whether a game runs. Load Game gets 15 in a running game and 70 otherwise, so that games
        // last a while and end screens are left soon, while canvas resizes get 52 against 10.
        const int roll = run.Int(0, 999);
        if (roll < 380) {
            PressKey(before, run.Pick(std::vector<int>{'W', 'A', 'S', 'D', ' ', 'I', 'J', 'K', 'L',
                                                       '-', 'w', 'd', 'i', 'l'}));
        } else if (roll < 420) {
            // Random codes also hit player keys, because PressKey reduces them to one folded byte;
            // such a hit is expected to act like the real key.
            PressKey(before, run.Percent(50) ? run.Int(0, 400)
                                             : run.Pick(std::vector<int>{
                                                   WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, WXK_F4,
                                                   WXK_F7, WXK_F8, WXK_ESCAPE, WXK_RETURN,
                                                   WXK_NUMPAD_SUBTRACT, '1', 'Q', 'Z'}));
        } else if (roll < 850) {
            Tick(before);
        } else if (roll < (running ? 865 : 920)) {
            LoadGame(before);
        } else if (roll < (running ? 870 : 930)) {
            About(before);
        } else if (roll < (running ? 875 : 950)) {
            Highscore(before);
        } else if (roll < (running ? 883 : 975)) {
            CommandLineStart();
        } else if (roll < (running ? 935 : 985)) {
            ResizeCanvas(before);
        } else if (roll < (running ? 945 : 990)) {
            ResizeWindow(before);
        } else {
            Pump(before);
        }
        CheckAlways(Take());
    }

    // A player turns and fires, up to three times in a row.
    // Mostly towards an enemy, so that the last one often falls with more shots in flight.
    void Volley() {
        // Player two can only be chosen on a board with two players; the choice then holds for the
        // entire volley.
        const bool second = Take().playerCount == 2 && run.Percent(40);
        // Up, down, left, right.
        const std::array<int, 4> turns = second ? std::array<int, 4>{'I', 'K', 'J', 'L'}
                                                : std::array<int, 4>{'W', 'S', 'A', 'D'};
        const int shots = run.Int(1, 3);
        for (int i = 0; i < shots; ++i) {
            const Snapshot now = Take();
            const SpriteView& player = now.players[second ? 1 : 0];
            // The random direction is kept if there is no enemy or if each one is passed over,
            // which happens to each with a chance of 30 percent.
            std::size_t turn = static_cast<std::size_t>(run.Int(0, 3));
            for (const SpriteView& sprite : now.sprites) {
                if (sprite.kind == SpriteKind::Enemy && run.Percent(70)) {
                    const int dx = sprite.cell.x - player.cell.x;
                    const int dy = sprite.cell.y - player.cell.y;
                    // Turns along the longer distance, and vertically on a tie. An enemy 3 to the
                    // right and 1 up gives index 3, right; one 2 to the right and 2 up gives index
                    // 0, up.
                    turn = std::abs(dx) > std::abs(dy) ? (dx < 0 ? 2 : 3) : (dy < 0 ? 0 : 1);
                    break;
                }
            }
            // The turn key also moves the player one cell when the way is free, so the fire key
            // needs a fresh snapshot. When the way is blocked the player keeps its old direction
            // and the shot goes there.
            PressKey(now, turns[turn]);
            PressKey(Take(), second ? '-' : ' ');
        }
    }

    void PressKey(const Snapshot& before, int code) {
        // Keeps the low byte and sets bit 0x20, which turns capitals into small letters: 'W' is
        // 0x57 and becomes 0x77, 'w'. Other codes can land on player keys too: Return is 13, 0x0D,
        // and becomes 0x2D, '-', player two's fire key; 343 is 0x157 and becomes 'w'.
        const char c = static_cast<char>((code & 0xFF) | 0x20);
        run.Describe("key code " + std::to_string(code) + " ('" + std::string(1, c) + "')");
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(window->Canvas());
        // ProcessEvent runs the handler before it returns, so the snapshot on the next step of
        // this function already shows the result.
        window->Canvas()->GetEventHandler()->ProcessEvent(event);
        CheckKey(before, Take(), c);
    }

    void Tick(const Snapshot& before) {
        const int roll = run.Int(0, 99);
        // Of 100 ticks, 45 advance the clock by at most 40 ms, 40 by 41 to 200, 13 by up to 5
        // seconds and 2 by up to 10 minutes. An advance of 0 is possible, so a tick may come at
        // the same time as the last.
        int advance = roll < 45   ? run.Int(0, 40)
                      : roll < 85 ? run.Int(41, 200)
                      : roll < 98 ? run.Int(201, 5000)
                                  : run.Int(5001, 600000);
        // Compared by subtraction, so that the sum cannot overflow the 32-bit clock. At the
        // ceiling the clock stands still and the ticks go on.
        if (clock > 2000000000 - advance) {
            advance = 0;
        }
        clock += advance;
        // Set before the event is sent, so that the handler runs with the new time.
        window->Clock().Set(clock);
        run.Describe("tick at " + std::to_string(clock) + " ms (+" + std::to_string(advance) + ")");
        wxTimerEvent event(window->Timer());
        window->GetEventHandler()->ProcessEvent(event);
        CheckTick(before, Take());
    }

    void LoadGame(const Snapshot& before) {
        std::optional<std::size_t> pick;
        if (run.Percent(85)) {
            pick = PickArchive();
            chosen = files[*pick].path;
        } else {
            // Tells the file chooser to answer as if the user had cancelled.
            chosen = std::nullopt;
        }
        run.Describe("Load Game " + (pick ? soak::BaseName(files[*pick].path) : "cancelled"));
        wxCommandEvent event(wxEVT_MENU, game::kLoadGameId);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        const Snapshot after = Take();
        // Tested before the cancelled case is split off: choosing Load Game switches the mode even
        // if no file is picked.
        run.Check(window->RecordMode() == 2, "Load Game does not keep records");
        if (!pick) {
            run.Check(window->RecordPath().empty(), "a cancelled Load Game keeps a record file");
            CheckUnchanged(before, after, "a cancelled Load Game");
            return;
        }
        const ArchiveFile& file = files[*pick];
        // Outcome uses level 1 because Load Game starts an archive at its first level; the number
        // is not chosen as it is on the command line.
        if (before.state == GameState::Running && Outcome(file, 1) != Start::Refused) {
            run.Count("Load Game during a running game");
        }
        CheckStart(before, after, file, 1);
        if (Outcome(file, 1) != Start::Refused) {
            const std::string name = soak::BaseName(file.path);
            std::string record = name;
            // Builds the expected record name from the rules alone: Level1.sgc gives Level1.hsl,
            // and a name without ".sgc" gets ".hsl" added at the end.
            if (record.find(".sgc") == std::string::npos) {
                record += ".hsl";
            }
            // The search goes on from the place just replaced. That text is now ".hsl" and cannot
            // match again, so the loop ends.
            for (std::size_t at = record.find(".sgc"); at != std::string::npos;
                 at = record.find(".sgc", at)) {
                record.replace(at, 4, ".hsl");
            }
            run.Check(window->ArchiveName() == name, "Load Game names the archive " +
                                                         window->ArchiveName().u8string() +
                                                         ", not " + name);
            run.Check(window->RecordPath() == record,
                      "the record of " + name + " goes to " + window->RecordPath().u8string());
        } else {
            run.Check(window->RecordPath().empty(), "a refused Load Game keeps the record file " +
                                                        window->RecordPath().u8string());
        }
    }

    void About(const Snapshot& before) {
        run.Describe("About");
        wxCommandEvent event(wxEVT_MENU, game::kAboutId);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        const Snapshot after = Take();
        run.Check(after.messages == before.messages + 1 && captions.back() == "About Vexmire",
                  "About shows no About box");
        // The one added message has been checked, so its count is taken back and CheckUnchanged
        // can compare all the rest. Highscore and a refused start use the same device.
        Snapshot expected = after;
        expected.messages = before.messages;
        CheckUnchanged(before, expected, "About");
    }

    void Highscore(const Snapshot& before) {
        run.Describe("Highscore");
        // Read before the command is sent, so the expected text rests on the record as it was and
        // not on anything the command does to it.
        const std::int32_t record = window->StoredRecord();
        wxCommandEvent event(wxEVT_MENU, game::kHighscoreId);
        event.SetEventObject(window);
        // Sent to the handler even when the menu item is disabled, so this also checks that the
        // handler itself shows nothing before a game has ended.
        window->GetEventHandler()->ProcessEvent(event);
        const Snapshot after = Take();
        const bool ended = before.state == GameState::Won || before.state == GameState::GameOver;
        run.Check(window->GetMenuBar()->IsEnabled(game::kHighscoreId) == ended,
                  std::string("Highscore is ") + (ended ? "disabled" : "enabled") + " in " +
                      StateName(before.state));
        if (ended) {
            run.Check(
                after.messages == before.messages + 1 &&
                    messages.back() == "Highscore for level: " + window->ArchiveName().u8string() +
                                           "\n\nPoeng:" + std::to_string(record),
                "Highscore at the end of a game does not show the record");
            run.Check(window->Score() == 0, "Highscore leaves the score set");
        } else {
            run.Check(after.messages == before.messages, "Highscore shows a box before the end");
        }
        Snapshot expected = after;
        expected.messages = before.messages;
        CheckUnchanged(before, expected, "Highscore");
    }

    void CommandLineStart() {
        const int roll = run.Int(0, 99);
        if (roll < 15) {
            run.Describe("Exit, then the program started without an archive");
            Exit();
            OpenWindow(std::nullopt, 0);
            return;
        }
        const std::size_t pick = PickArchive();
        const int count = static_cast<int>(files[pick].levels.size());
        // Mostly a number that names a level; 10 percent sit right at or far beyond the limits, up
        // to the largest 32-bit value, and 10 percent lie within three of them. The maximum with 1
        // keeps the range valid for files with no levels, where `count` is 0.
        const int number = roll < 80   ? run.Int(1, std::max(1, count))
                           : roll < 90 ? run.Pick(std::vector<int>{0, -1, count + 1, 2147483647})
                                       : run.Int(-3, count + 3);
        run.Describe("Exit, then the program started with " + soak::BaseName(files[pick].path) +
                     " " + std::to_string(number));
        Exit();
        OpenWindow(pick, number);
    }

    void Exit() {
        // The weak reference turns null when the window is deleted, which the plain pointer would
        // not show.
        wxWeakRef<game::Hovedvindu> closing(window);
        wxCommandEvent event(wxEVT_MENU, game::kExitId);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        testsupport::PumpEvents();
        run.Check(!closing, "Exit leaves the window open");
        // The window is already gone, so the pointer is cleared without another Destroy; the
        // CloseWindow inside OpenWindow then has nothing to do.
        window = nullptr;
    }

    void ResizeCanvas(const Snapshot& before) {
        const int roll = run.Int(0, 99);
        // In 30 percent of the cases the canvas is at most 2 pixels wide, in another 30 at most 2
        // high, and in the rest any size. Zero is included, since a window can be squeezed until
        // its canvas has no area.
        const int width = roll < 30 ? run.Int(0, 2) : run.Int(0, 900);
        const int height = roll < 30   ? run.Int(0, 900)
                           : roll < 60 ? run.Int(0, 2)
                                       : run.Int(0, 700);
        run.Describe("canvas resized to " + std::to_string(width) + " x " + std::to_string(height));
        window->Canvas()->SetSize(width, height);
        // Sent by hand so that the handler runs within this step and does not depend on when the
        // windowing system delivers its own size event.
        wxSizeEvent event(wxSize(width, height), window->Canvas()->GetId());
        event.SetEventObject(window->Canvas());
        window->Canvas()->GetEventHandler()->ProcessEvent(event);
        const wxSize client = window->Canvas()->GetClientSize();
        // Without area no bitmap of that size can exist, so the buffer is left unchecked. The
        // comparison uses the client size, which can differ from the requested one.
        if (client.x > 0 && client.y > 0) {
            run.Check(window->BackBuffer().IsOk() && window->BackBuffer().GetSize() == client,
                      "the back buffer does not have the canvas's size");
        }
        CheckUnchanged(before, Take(), "a canvas resize");
    }

    void ResizeWindow(const Snapshot& before) {
        const bool tiny = run.Percent(10);
        const int width = tiny ? run.Int(1, 60) : run.Int(150, 1200);
        const int height = tiny ? run.Int(1, 60) : run.Int(150, 900);
        run.Describe("window resized to " + std::to_string(width) + " x " + std::to_string(height));
        window->SetSize(width, height);
        window->SendSizeEvent();
        CheckUnchanged(before, Take(), "a window resize");
    }

    // Lets the window handle what the X server and the library queued (paints, layout,
    // messages sent later). The game's own timer is held meanwhile: ticks come only from
    // the soak's steps, so that a run replays step for step.
    void Pump(const Snapshot& before) {
        run.Describe("repaint and pump events");
        // Remembered because the timer may be stopped, as after the end of a game; starting it
        // again then would break the rule that it stands still.
        const bool timerRunning = window->Timer().IsRunning();
        window->Timer().Stop();
        window->Canvas()->Refresh();
        testsupport::PumpEvents();
        if (timerRunning) {
            window->Timer().Start(20);
        }
        Snapshot after = Take();
        // A record that cannot be stored is reported once the end screen has been drawn.
        if (after.messages == before.messages + 1 && captions.back() == "Vexmire") {
            after.messages = before.messages;
        }
        CheckUnchanged(before, after, "an event pump");
    }

    // --- the rules ----------------------------------------------------------------------

    void CheckUnchanged(const Snapshot& before, const Snapshot& after, const std::string& what) {
        // Sprites are compared in list order and with exact positions, so a mere reordering also
        // counts as a change. The timer and the `players` array are not compared; callers that
        // care about them check them on their own.
        run.Check(after.state == before.state, what + " changes the state from " +
                                                   StateName(before.state) + " to " +
                                                   StateName(after.state));
        run.Check(after.board == before.board && after.level == before.level,
                  what + " changes the board");
        run.Check(after.sprites == before.sprites, what + " moves a sprite");
        run.Check(after.hud == before.hud, what + " changes the HUD");
        run.Check(after.messages == before.messages,
                  what + " shows a message: " + (messages.empty() ? "" : messages.back()));
        run.Check(after.enemyTotal == before.enemyTotal, what + " changes the enemy total");
    }

    // After an archive start (command line or Load Game) of `file` at `number`.
    void CheckStart(const Snapshot& before, const Snapshot& after, const ArchiveFile& file,
                    int number) {
        const Start outcome = Outcome(file, number);
        const std::string name = soak::BaseName(file.path) + " " + std::to_string(number);
        if (outcome == Start::Refused) {
            run.Count(file.readable ? "starts refused" : "broken archives refused");
            run.Check(after.messages == before.messages + 1,
                      "starting " + name + " shows " +
                          std::to_string(after.messages - before.messages) + " messages");
            run.Check(messages.back().find(soak::BaseName(file.path)) != std::string::npos,
                      "the message does not name the file: " + messages.back());
            // A refusal must leave the running game, end screen or welcome screen as it was. That
            // is why the function returns before `playing` and the totals are touched.
            Snapshot expected = after;
            expected.messages = before.messages;
            CheckUnchanged(before, expected, "refusing " + name);
            return;
        }
        // An archive without levels is named in a message; the game then ends as won.
        const std::size_t told = file.levels.empty() ? 1 : 0;
        run.Check(after.messages == before.messages + told,
                  "starting " + name + " shows " +
                      std::to_string(after.messages - before.messages) + " messages");
        if (told != 0) {
            run.Check(
                messages.back().find(soak::BaseName(file.path) + " holds no levels.") !=
                    std::string::npos,
                "the message does not say that the archive holds no levels: " + messages.back());
        }
        const GameState state = outcome == Start::Won ? GameState::Won : GameState::Running;
        run.Check(after.state == state, "starting " + name + " gives the state " +
                                            StateName(after.state) + ", not " + StateName(state));
        // Holds for a start won at once too: the window keeps the number it was given, even 0, -1
        // or one past the last level.
        run.Check(after.level == number,
                  "starting " + name + " plays level " + std::to_string(after.level));
        run.Check(after.players[0].lives == 5 && after.players[1].lives == 5,
                  "a start does not give both players five lives");
        run.Count(outcome == Start::Won ? "starts won at once" : "games started");
        // Must be set before CheckLevelStart, which looks up the level there. It points into
        // `files`, which does not grow once the steps have begun.
        playing = &file;
        ++boardGeneration;
        offBoard.clear();
        if (outcome == Start::Running) {
            // The old total is passed along because the count goes on over games in the same
            // window: with 7 before and 4 enemy cells in the level, 11 is expected. A start won at
            // once sets up no level to check.
            CheckLevelStart(after, before.enemyTotal, "starting " + name);
        }
        enemyTotal = after.enemyTotal;
    }

    // The board right after a level was set up: its size, players on their start cells,
    // one enemy per enemy cell, the enemy total grown by those, the timer running.
    void CheckLevelStart(const Snapshot& after, int totalBefore, const std::string& what) {
        // Level numbers begin at 1 and the list at 0. The caller must have made sure that the
        // level number names a level.
        const leveldata::Level& level = playing->levels[static_cast<std::size_t>(after.level) - 1];
        const LevelFacts facts = FactsOf(level);
        run.Check(after.board != nullptr && after.board->Width() == level.width &&
                      after.board->Height() == level.height,
                  what + ": the board does not have the level's size");
        run.Check(after.playerCount == (facts.twoPlayers ? 2 : 1) &&
                      window->TwoPlayers() == facts.twoPlayers,
                  what + ": the board has " + std::to_string(after.playerCount) + " players");
        run.Check(after.players[0].cell == facts.startOne,
                  what + ": player one does not stand on its start cell");
        if (facts.twoPlayers) {
            run.Check(after.players[1].cell == facts.startTwo,
                      what + ": player two does not stand on its start cell");
        }
        run.Check(after.enemies == facts.enemies,
                  what + ": " + std::to_string(after.enemies) + " enemies for " +
                      std::to_string(facts.enemies) + " enemy cells");
        run.Check(
            after.enemyTotal == totalBefore + facts.enemies,
            what + ": the enemy total grows by " + std::to_string(after.enemyTotal - totalBefore));
        run.Check(after.timerRunning, what + ": the timer does not run");
    }

    // Any kind of sprite blocks the cell, shots included, and so does the moving player itself.
    bool Occupied(const Snapshot& s, Cell cell) const {
        for (const SpriteView& sprite : s.sprites) {
            if (sprite.cell == cell) {
                return true;
            }
        }
        return false;
    }

    void CheckKey(const Snapshot& before, const Snapshot& after, char c) {
        // The expected result is built from the snapshot before the key. A key that belongs to no
        // player able to act leaves it as it is, so the same comparison proves that such keys do
        // nothing.
        Snapshot expected = before;
        if (before.state == GameState::Running && before.board != nullptr) {
            const game::Board& board = *before.board;
            struct KeySet {
                char up, down, left, right, fire;
            };
            const std::array<KeySet, 2> keys{KeySet{'w', 's', 'a', 'd', ' '},
                                             KeySet{'i', 'k', 'j', 'l', '-'}};
            // The two key sets share no character, so at most one player can react to a key. A
            // player without lives is skipped, as is player two on a one-player board.
            for (std::size_t p = 0; p < 2; ++p) {
                const SpriteView& player = before.players[p];
                if (player.lives <= 0 || (p == 1 && before.playerCount != 2)) {
                    continue;
                }
                const KeySet& k = keys[p];
                int dx = 0;
                int dy = 0;
                if (c == k.up) {
                    dy = -1;
                } else if (c == k.down) {
                    dy = 1;
                } else if (c == k.left) {
                    dx = -1;
                } else if (c == k.right) {
                    dx = 1;
                } else if (c == k.fire) {
                    // A placed player fires only once it has moved.
                    const bool placed = player.dx == -100 && player.dy == -100;
                    // The last move is also the direction of fire. A player at (3, 2) that last
                    // moved by (1, 0) needs (4, 2) to be open; the shot is then expected on the
                    // player's own cell (3, 2) with the move (1, 0). Another sprite standing ahead
                    // does not prevent the shot.
                    const Cell ahead = game::CellOf(player.x + player.dx, player.y + player.dy);
                    if (!placed && board.IsOpen(ahead.x, ahead.y)) {
                        expected.sprites.push_back(
                            SpriteView{nullptr, SpriteKind::Shot, static_cast<float>(player.cell.x),
                                       static_cast<float>(player.cell.y), player.dx, player.dy, 1,
                                       player.cell});
                    }
                    break;
                } else {
                    continue;
                }
                const Cell target = game::CellOf(player.x + static_cast<float>(dx),
                                                 player.y + static_cast<float>(dy));
                // A blocked move changes nothing at all, not even the stored direction, so the
                // player goes on firing the way it last moved.
                if (board.IsOpen(target.x, target.y) && !Occupied(before, target)) {
                    for (SpriteView& s : expected.sprites) {
                        if (s.sprite == player.sprite) {
                            s.x += static_cast<float>(dx);
                            s.y += static_cast<float>(dy);
                            s.dx = static_cast<float>(dx);
                            s.dy = static_cast<float>(dy);
                            s.cell = target;
                        }
                    }
                    break;
                }
            }
        }
        // The new shot's address is not known in advance.
        if (expected.sprites.size() == before.sprites.size() + 1 &&
            after.sprites.size() == expected.sprites.size()) {
            // Only the address is copied from the result; position, direction, kind and lives
            // remain as predicted and are compared. The shot is expected at the end of the list,
            // and one inserted elsewhere fails.
            expected.sprites.back().sprite = after.sprites.back().sprite;
            run.Count("shots fired");
        } else if (expected.sprites != before.sprites) {
            run.Count("player moves");
        }
        std::string detail;
        if (after.sprites != expected.sprites) {
            detail = "; before:";
            for (const SpriteView& s : before.sprites) {
                detail += " [" + Text(s) + "]";
            }
            detail += "; after:";
            for (const SpriteView& s : after.sprites) {
                detail += " [" + Text(s) + "]";
            }
        }
        run.Check(
            after.sprites == expected.sprites,
            std::string("the key '") + c + "' does not do what the player's keys do" + detail);
        Snapshot rest = after;
        // The sprites have been judged above, so the old ones are put back and CheckUnchanged
        // tests everything else: state, board, HUD, messages and enemy total.
        rest.sprites = before.sprites;
        CheckUnchanged(before, rest, "a key");
    }

    void CheckTick(const Snapshot& before, const Snapshot& after) {
        if (before.state != GameState::Running) {
            CheckUnchanged(before, after, "a tick outside a running game");
            return;
        }
        // The expected HUD is taken from the snapshot before the tick, as the texts are written
        // before the board moves. When the last enemy falls during a tick the HUD still reads 1;
        // the next tick writes 0 and moves on to the next level.
        const std::string hudOne = "Liv igjen [1]: " + std::to_string(before.players[0].lives);
        // On a one-player board the second line is left as it was, whatever an earlier game wrote
        // there.
        const std::string hudTwo = before.playerCount == 2
                                       ? "Liv igjen [2]: " + std::to_string(before.players[1].lives)
                                       : std::string(before.hud[1].utf8_string());
        const std::string hudEnemies = "Fiender igjen: " + std::to_string(before.enemies);
        const std::string hudLevel = "Level: " + std::to_string(before.level);
        run.Check(after.hud[0] == hudOne && after.hud[1] == wxString::FromUTF8(hudTwo) &&
                      after.hud[2] == hudEnemies && after.hud[3] == hudLevel,
                  "the HUD reads \"" + after.hud[0].utf8_string() + "\", \"" +
                      after.hud[1].utf8_string() + "\", \"" + after.hud[2].utf8_string() +
                      "\", \"" + after.hud[3].utf8_string() + "\"; expected \"" + hudOne +
                      "\", \"" + hudTwo + "\", \"" + hudEnemies + "\", \"" + hudLevel + "\"");
        run.Check(after.messages == before.messages, "a tick shows a message");

        // Comes before the test for living players, so a board with neither enemies nor lives
        // counts as cleared and not as lost.
        if (before.enemies == 0) {
            run.Check(after.level == before.level + 1,
                      "a cleared level is not followed by the next");
            run.Count("levels cleared");
            // With three levels, clearing the third gives level 4. That number names no level, so
            // the game is won, keeps it and leaves the last board in place.
            if (static_cast<std::size_t>(after.level) > playing->levels.size()) {
                CountEndScreen(after);
                run.Check(after.state == GameState::Won, "clearing the last level does not win");
                run.Check(!after.timerRunning, "the timer runs on after the game was won");
                run.Check(after.board == before.board, "winning replaces the board");
            } else {
                CountLevelChange(before,
                                 playing->levels[static_cast<std::size_t>(after.level) - 1]);
                run.Check(after.state == GameState::Running, "the next level does not run");
                ++boardGeneration;
                offBoard.clear();
                CheckLevelStart(after, before.enemyTotal, "level " + std::to_string(after.level));
                // Carried over as they are, so a player who has no lives left gets none back with
                // the new level.
                run.Check(after.players[0].lives == before.players[0].lives &&
                              after.players[1].lives == before.players[1].lives,
                          "lives do not carry over to the next level");
            }
            enemyTotal = after.enemyTotal;
            return;
        }
        // Lives are read from before the tick. The step that takes the last one still ends in
        // Running, and the tick after it brings the game over.
        const bool alive =
            before.players[0].lives > 0 || (before.playerCount == 2 && before.players[1].lives > 0);
        run.Check(after.board == before.board && after.level == before.level,
                  "a tick replaces the board while enemies are left");
        run.Check(after.enemyTotal == before.enemyTotal, "a tick changes the enemy total");
        if (!alive) {
            CountEndScreen(after);
            run.Check(after.state == GameState::GameOver,
                      "no player has lives and the game goes on");
            run.Check(!after.timerRunning, "the timer runs on after game over");
            run.Check(after.sprites == before.sprites, "sprites move after game over");
            return;
        }
        run.Check(after.state == GameState::Running,
                  std::string("a board step ends in ") + StateName(after.state));
        // One board step: enemies step at most one cell a side, shots fly exactly one cell,
        // players move only back to their start cells; nothing new appears.
        run.Count("board steps");
        if (after.enemies < before.enemies) {
            run.Count("enemies shot");
        }
        if (after.players[0].lives + after.players[1].lives <
            before.players[0].lives + before.players[1].lives) {
            run.Count("lives lost");
        }
        const game::Board& board = *after.board;
        // Walks the list after the step, so sprites that have gone, such as spent shots or fallen
        // enemies, raise no complaint; a new one does, because it has no match by address.
        for (const SpriteView& now : after.sprites) {
            const SpriteView* was = nullptr;
            for (const SpriteView& old : before.sprites) {
                if (old.sprite == now.sprite) {
                    was = &old;
                }
            }
            run.Check(was != nullptr, "a board step adds the " + Text(now));
            run.Check(now.lives <= was->lives, "a board step gives lives to the " + Text(now));
            if (now.kind == SpriteKind::Enemy) {
                // A whole-cell step, give or take the rounding of the float position.
                run.Check(
                    std::fabs(now.x - was->x) <= 1.001f && std::fabs(now.y - was->y) <= 1.001f,
                    "an enemy jumps from " + Text(*was) + " to " + Text(now));
            } else if (now.kind == SpriteKind::Shot) {
                // Exact equality is right for shots: they start on whole cells and fly one whole
                // cell along an axis, sums that a float holds without rounding.
                run.Check(now.x == was->x + was->dx && now.y == was->y + was->dy,
                          "a shot flies from " + Text(*was) + " to " + Text(now));
            } else {
                const Cell start =
                    now.sprite == board.PlayerOne() ? board.StartOne() : board.StartTwo();
                run.Check(now.cell == was->cell || now.cell == start,
                          "a board step moves the " + Text(*was) + " to " + Text(now));
            }
        }
    }

    // A cleared level gives way to the next: which way its size goes, and whether shots are
    // in flight, which the old board must erase within its own grid.
    void CountLevelChange(const Snapshot& before, const leveldata::Level& next) {
        const bool inFlight =
            std::any_of(before.sprites.begin(), before.sprites.end(),
                        [](const SpriteView& s) { return s.kind == SpriteKind::Shot; });
        // Both can be true at once: from 20 x 5 to 10 x 8 the width shrinks and the height grows,
        // and both events are counted. The old size comes from the snapshot because the old board
        // may already be deleted.
        const bool smaller = next.width < before.width || next.height < before.height;
        const bool larger = next.width > before.width || next.height > before.height;
        const std::string shots = inFlight ? ", shots in flight" : "";
        if (smaller) {
            run.Count("level to a smaller one" + shots);
        }
        if (larger) {
            run.Count("level to a larger one" + shots);
        }
    }

    void CountEndScreen(const Snapshot& after) {
        const bool keeps = window->RecordMode() > 0;
        run.Count(std::string(after.state == GameState::Won ? "games won" : "games over") +
                  (keeps ? ", records kept" : ", no records"));
        if (keeps && window->RecordBeaten()) {
            run.Count("records beaten");
        }
    }

    // What holds after every step.
    void CheckAlways(const Snapshot& s) {
        const GameState state = s.state;
        run.Check(state == GameState::Welcome || state == GameState::Running ||
                      state == GameState::GameOver || state == GameState::Won,
                  "the state is " + std::to_string(static_cast<int>(state)));
        // The expected total is updated only by CheckStart and by a tick that clears a level, so a
        // change made during any other step shows up here.
        run.Check(s.enemyTotal == enemyTotal, "the enemy total changed outside a level start");
        if (state == GameState::Running) {
            run.Check(s.board != nullptr && s.timerRunning,
                      "a running game without board or timer");
            run.Check(s.level >= 1 && static_cast<std::size_t>(s.level) <= playing->levels.size(),
                      "playing level " + std::to_string(s.level));
        }
        if (s.board == nullptr) {
            return;
        }
        const game::Board& board = *s.board;
        run.Check(window->TwoPlayers() == (s.playerCount == 2),
                  "two-player mode and the board's players differ");
        run.Check(board.PlayerOne() == window->PlayerOne() &&
                      (s.playerCount != 2 || board.PlayerTwo() == window->PlayerTwo()),
                  "the board refers to players the window does not hold");
        std::set<const game::Sprite*> seen;
        std::vector<Cell> enemyCells;
        for (const SpriteView& sprite : s.sprites) {
            // The insertion reports false when the pointer is already in the set, which is how a
            // duplicate is noticed.
            run.Check(seen.insert(sprite.sprite).second, "a sprite is twice in the list");
            if (sprite.kind == SpriteKind::Player) {
                const bool one = sprite.sprite == window->PlayerOne();
                const bool two = sprite.sprite == window->PlayerTwo() && s.playerCount == 2;
                run.Check(one || two, "the list holds a player the window does not have");
                run.Check(offBoard.count(sprite.sprite) == 0,
                          "a player taken off the board is back in the list");
                const Cell start = one ? board.StartOne() : board.StartTwo();
                // The start cell is allowed as an exception because it need not be open: in a
                // level without start codes it is a default cell, which may be a wall or lie
                // outside a small grid.
                run.Check(board.IsOpen(sprite.cell.x, sprite.cell.y) || sprite.cell == start,
                          "the " + Text(sprite) + " stands off the board or in a wall");
                run.Check(sprite.lives <= 5, "a player has more than five lives");
                continue;
            }
            run.Check(board.IsOpen(sprite.cell.x, sprite.cell.y),
                      "the " + Text(sprite) + " is off the board or in a wall");
            if (sprite.kind == SpriteKind::Enemy) {
                for (const Cell& other : enemyCells) {
                    run.Check(!(other == sprite.cell), "two enemies share a cell: " + Text(sprite));
                }
                enemyCells.push_back(sprite.cell);
            } else {
                const bool axis = (std::fabs(sprite.dx) == 1.0f && sprite.dy == 0.0f) ||
                                  (sprite.dx == 0.0f && std::fabs(sprite.dy) == 1.0f);
                run.Check(axis, "the " + Text(sprite) + " does not fly one cell along an axis");
            }
        }
        run.Check(board.CountEnemies() == static_cast<int>(enemyCells.size()),
                  "the enemy count differs from the enemies in the list");
        // A player that left the list stays out of it for the rest of the level.
        if (wasOnBoardGeneration != boardGeneration) {
            wasOnBoard.clear();
            wasOnBoardGeneration = boardGeneration;
        }
        // A player who was seen on this board and is missing now goes into `offBoard`; if it turns
        // up in a later list, the check in the loop above fails.
        for (const game::Sprite* player : wasOnBoard) {
            if (seen.count(player) == 0) {
                offBoard.insert(player);
            }
        }
        for (const game::Sprite* sprite : seen) {
            if (sprite->kind == SpriteKind::Player) {
                wasOnBoard.insert(sprite);
            }
        }
    }

    soak::Run& run;
    // Declared before `workingDir`, which is built from its path. Members are destroyed in reverse
    // order, so the folder object outlives the one that refers to it.
    testsupport::TempDir dir;
    testsupport::WorkingDir workingDir{dir.Path()};
    // Filled by MakeScratchFiles and not changed after that. `playing` and the pointer in
    // OpenWindow refer to its elements, so adding files during the steps would leave them
    // dangling.
    std::vector<ArchiveFile> files;
    // The archives of short levels in `files`.
    std::vector<std::size_t> quick;
    // The soak does not delete the window itself: the toolkit does so after Destroy or after the
    // Exit command, and the pointer is set to null then.
    game::Hovedvindu* window = nullptr;
    // What the next file chooser returns; LoadGame sets it before sending the menu command.
    std::optional<std::string> chosen;
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    // Milliseconds handed to the game clock. It only grows while a window is open and begins anew,
    // between 0 and 1,000, with the next one.
    std::int32_t clock = 0;
    // The archive whose levels are played, and the enemy total the window must show.
    const ArchiveFile* playing = nullptr;
    int enemyTotal = 0;
    // Counts boards, so that players are followed per board.
    std::int64_t boardGeneration = 0;
    std::int64_t wasOnBoardGeneration = -1;
    std::set<const game::Sprite*> wasOnBoard;
    std::set<const game::Sprite*> offBoard;
};

}  // namespace

int main(int argc, char** argv) {
    return soak::Main(argc, argv, "game", [](soak::Run& run) {
        // Made inside the callback, so each call has its own scratch folder, files and window, and
        // they are gone when the callback returns.
        GameSoak soak(run);
        soak.RunAll();
    });
}
