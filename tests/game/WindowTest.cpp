// The real main window driven through its commands, keys and ticks, with a frozen clock.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "game/Dollar.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WindowIcons.h"
#include "tests/support/WxTestSupport.h"
#include "view/CellGeometry.h"

namespace game {
namespace {

using gametest::CellShows;
using gametest::DestroyWindow;
using gametest::MakeWindow;
using gametest::PressKey;
using Rows = std::vector<std::string>;

// Fixture for driving one window at a time: a test writes level archives into its own temporary
// folder, opens the window on one of them, then changes players, clock or lives directly and calls
// Tick for each step it wants. A test that destroys the window itself must set the pointer back to
// null, or the destructor would destroy it a second time.
class WindowTest : public ::testing::Test {
protected:
    // The destructor body runs before the members go, so the window is destroyed while the
    // services it was made with and the folder still exist.
    ~WindowTest() override {
        if (window != nullptr) {
            DestroyWindow(window);
        }
    }

    // Each inner list is one level, one string per row, and levels count from 1 in list order. The
    // same name gives the same path within a test, so archives that must exist side by side need
    // different names.
    std::filesystem::path Archive(const std::vector<Rows>& levels,
                                  const std::string& name = "a.sgc") {
        const std::filesystem::path path = dir.File(name);
        gametest::WriteArchiveFile(path, levels);
        return path;
    }

    // Stops the clock timer at once, so that the game advances only by the test's own Tick calls.
    // Starting another level starts the timer again, and a test that goes on stepping by hand
    // after that has to stop it again.
    void Open(const std::filesystem::path& path, std::int32_t level) {
        window = MakeWindow(services, path, level);
        window->Timer().Stop();
    }

    testsupport::TempDir dir;
    gametest::FakeServices services;
    Hovedvindu* window = nullptr;
};

// The game clock runs every 20 ms, repeating.
void ExpectTicksEvery20Ms(const wxTimer& timer) {
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), 20);
    EXPECT_FALSE(timer.IsOneShot());
}

TEST_F(WindowTest, WelcomeScreenIgnoresKeys) {
    // Made without an archive and without Open, because the timer must be left running for the
    // check further down: it ticks on the welcome screen too.
    window = MakeWindow(services);
    EXPECT_EQ(window->State(), GameState::Welcome);
    EXPECT_EQ(window->GetTitle(), "Vexmire");
    EXPECT_EQ(window->GetSize(), wxSize(800, 600));
    EXPECT_TRUE(testsupport::ShowsIcon(*window, resources::AppIcon::Game));
    // These are the texts the labels hold before a first tick on a board; the Norwegian texts with
    // the numbers replace them only then.
    const char* labels[] = {"Lives left [1]:", "Lives left [2]:", "Enemies left:", "Level:"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->HudText(i), labels[i]);
    }
    // A key with no game running must neither create a board nor disturb the welcome text.
    PressKey(*window, 'D');
    EXPECT_EQ(window->GetBoard(), nullptr);
    EXPECT_EQ(window->MessageScreenText(),
              "Welcome to Vexmire.   To control Player 1: A-S-W-D and SPACE,  Player 2: "
              "I-J-K-L and -   Thanks for playing! :-)");
    ExpectTicksEvery20Ms(window->Timer());

    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&Start");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Help");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Control");
    // Items are looked up by command id, whichever menu holds them. Both label calls keep the
    // ampersand that marks the underlined letter, so the shortcut letters are checked along with
    // the words.
    EXPECT_EQ(bar->FindItem(kLoadGameId)->GetItemLabel(), "&Load Game");
    EXPECT_EQ(bar->FindItem(kExitId)->GetItemLabel(), "&Exit");
    EXPECT_EQ(bar->FindItem(kAboutId)->GetItemLabel(), "&About");
    EXPECT_EQ(bar->FindItem(kHighscoreId)->GetItemLabel(), "&Highscore");
}

TEST_F(WindowTest, HudLabelsFitTheirWidestTextsInOrderUnderTheCanvas) {
    // Lives keep falling below 0 for a player out of the game; six characters in all.
    const std::vector<std::vector<std::string>> widest = {
        {"Lives left [1]:", "Liv igjen [1]: -99999"},
        {"Lives left [2]:", "Liv igjen [2]: -99999"},
        {"Enemies left:", "Fiender igjen: 999999"},
        {"Level:", "Level: 999999"},
    };
    // Two start cells are needed here: on a one-player level a tick leaves player two's label
    // unchanged, and the wide text would never reach it.
    Open(Archive({{"1.2E"}}), 1);
    // The window has to be shown and its events handled before the labels have real positions and
    // sizes on the screen.
    window->Show();
    testsupport::PumpEvents();
    window->PlayerOne()->lives = -99999;
    window->PlayerTwo()->lives = -99999;
    window->Tick();
    EXPECT_EQ(window->HudText(0), "Liv igjen [1]: -99999");
    EXPECT_EQ(window->HudText(1), "Liv igjen [2]: -99999");
    testsupport::PumpEvents();

    const wxRect canvas = window->Canvas()->GetScreenRect();
    // Holds the first x a label may start at. It begins at the canvas's left edge and moves past
    // each label in turn.
    int left = canvas.GetLeft();
    for (int i = 0; i < 4; ++i) {
        const wxStaticText& label = window->HudLabel(i);
        const wxRect shown = label.GetScreenRect();
        EXPECT_GE(shown.width, 100) << i;
        EXPECT_GE(shown.height, 20) << i;
        EXPECT_GT(shown.y, canvas.GetBottom()) << i;
        EXPECT_EQ(shown.y, window->HudLabel(0).GetScreenRect().y) << i;
        EXPECT_GE(shown.x, left) << i << ": labels in order, side by side";
        // GetRight is the last pixel inside the rectangle, hence the 1: a label at x 10 with width
        // 100 ends at 109, and the next may start at 110.
        left = shown.GetRight() + 1;
        EXPECT_LE(shown.GetRight(), label.GetParent()->GetScreenRect().GetRight()) << i;
        // The device context wants a window it may change, while HudLabel hands out a const
        // reference. The cast is only for measuring text in the label's own font.
        wxClientDC dc(const_cast<wxStaticText*>(&label));
        dc.SetFont(label.GetFont());
        // Labels stand side by side without borders: the space between two texts is the
        // room left in the label, and it must hold two spaces.
        const int gap = dc.GetTextExtent("  ").x;
        ASSERT_GT(gap, 0);
        for (const std::string& text : widest[static_cast<std::size_t>(i)]) {
            const wxSize extent = dc.GetTextExtent(text);
            EXPECT_LE(extent.x + gap, shown.width) << text;
            EXPECT_LE(extent.y, shown.height) << text;
        }
    }
}

TEST_F(WindowTest, CommandLineStartPlaysTheGivenLevel) {
    // Three levels of different sizes, so that picking the wrong one shows up in the height, the
    // start cell or the number. The second is 2 cells wide and 3 high, with player one on column
    // 0, row 1.
    Open(Archive({{"1E"}, {"..", "1.", ".E"}, {"12E"}}), 2);
    EXPECT_EQ(window->State(), GameState::Running);
    EXPECT_EQ(window->LevelNumber(), 2);
    ASSERT_NE(window->GetBoard(), nullptr);
    EXPECT_EQ(window->GetBoard()->Height(), 3);
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{0, 1}));
    EXPECT_EQ(window->PlayerOne()->lives, 5);
    // Player two gets its five lives even though this level has one start cell and leaves it out.
    EXPECT_EQ(window->PlayerTwo()->lives, 5);
    EXPECT_FALSE(window->TwoPlayers());
    EXPECT_EQ(window->EnemyTotal(), 1);
    // The board picture has 32 pixels per cell: 2 x 3 cells give 64 x 96.
    EXPECT_EQ(window->BoardBitmap().GetWidth(), 2 * 32);
    EXPECT_EQ(window->BoardBitmap().GetHeight(), 3 * 32);
    EXPECT_EQ(window->RecordMode(), 0);

    PressKey(*window, 'D');
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{1, 1}));
}

TEST_F(WindowTest, TwoOrMoreStartCellsMakeATwoPlayerLevel) {
    // Start cells are read column by column; the last of each code wins.
    const struct {
        // The count of start cells decides the mode, not their digits: a lone '2' is still a
        // one-player level with player one on (1, 1), and two '1' cells make a two-player level.
        // With "1.." above "1.2", column 0 gives (0, 0) and then (0, 1), so player one starts on
        // (0, 1).
        Rows rows;
        bool twoPlayers;
        Cell one, two;
    } cases[] = {
        {{"...", ".1.", "E.."}, false, {1, 1}, {}},
        {{"2..", "...", "E.."}, false, {1, 1}, {}},
        {{"1..", "..2", "E.."}, true, {0, 0}, {2, 1}},
        {{"1.1", "...", "E.."}, true, {2, 0}, {2, 2}},
        {{"1..", "1.2", "E.."}, true, {0, 1}, {2, 1}},
        {{"12.", "1.2", "E.."}, true, {0, 1}, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[0] + "|" + c.rows[1]);
        Open(Archive({c.rows}), 1);
        // This reference points into the window's game and must not be used after the window is
        // destroyed at the end of the round.
        const Board& board = *window->GetBoard();
        EXPECT_EQ(window->TwoPlayers(), c.twoPlayers);
        EXPECT_EQ(board.PlayerCount(), c.twoPlayers ? 2 : 1);
        EXPECT_EQ(window->PlayerOne()->GetCell(), c.one);
        EXPECT_EQ(board.Holds(*window->PlayerTwo()), c.twoPlayers);
        // The expected cell of player two is left empty in the one-player cases, where it is not
        // on the board, so it is compared only here.
        if (c.twoPlayers) {
            EXPECT_EQ(window->PlayerTwo()->GetCell(), c.two);
        }
        // Each round opens a fresh window. Clearing the pointer keeps the fixture from destroying
        // this one again if a later round stops the test early.
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(WindowTest, KeysGoToPlayerOneFirstThenPlayerTwo) {
    Open(Archive({{"1..2.", "E...."}}), 1);
    ASSERT_TRUE(window->TwoPlayers());
    PressKey(*window, 'L');
    EXPECT_EQ(window->PlayerTwo()->GetCell(), (Cell{4, 0}));
    // 'D' is 0x44, so the code sent is 0x144, and masking with 0xFF gives 0x44 again.
    PressKey(*window, 'D' | 0x100);  // only the low 8 bits count
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{1, 0}));
    // No tick follows, so player one is still on the board. This checks that the key handling
    // itself looks at the lives, not merely that a removed player cannot move.
    window->PlayerOne()->lives = 0;
    PressKey(*window, 'D');
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{1, 0})) << "no keys without lives";
    PressKey(*window, 'K');
    EXPECT_EQ(window->PlayerTwo()->GetCell(), (Cell{4, 1})) << "player two plays on";
    window->PlayerTwo()->lives = 0;
    PressKey(*window, 'I');
    EXPECT_EQ(window->PlayerTwo()->GetCell(), (Cell{4, 1})) << "nor player two without lives";
}

// Takes every enemy's life; each goes at its next turn.
void KillEnemies(const Board& board) {
    // Only the lives change here and the sprite list stays as it is, so looping over it is sound.
    // The enemies are still counted until the next Tick removes them, which is why callers need
    // one tick for the removal and a second one for the level to count as cleared.
    for (const Board::Entry& entry : board.Sprites()) {
        if (entry.sprite->kind == SpriteKind::Enemy) {
            entry.sprite->lives = 0;
        }
    }
}

TEST_F(WindowTest, ClearedLevelsLeadToTheNextAndThenToWon) {
    // The first level has no enemy and is cleared by the first tick, the second brings in player
    // two, and the third has a single start cell again, so player two joins and then drops out.
    Open(Archive({{"1."}, {"12.", "..E"}, {"1E"}}), 1);
    window->Clock().Set(50);  // enemies stand still
    window->PlayerOne()->lives = 3;
    window->Tick();
    EXPECT_EQ(window->State(), GameState::Running);
    EXPECT_EQ(window->LevelNumber(), 2);
    EXPECT_TRUE(window->TwoPlayers());
    EXPECT_EQ(window->PlayerOne()->lives, 3) << "lives carry over";
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{0, 0}));
    EXPECT_EQ(window->PlayerTwo()->GetCell(), (Cell{1, 0}));
    EXPECT_EQ(window->EnemyTotal(), 1);
    // The new level started the timer again although Open had stopped it. It is stopped once more
    // below so that the remaining ticks are the test's own.
    ExpectTicksEvery20Ms(window->Timer());
    window->Timer().Stop();

    // The tick that changed the level did not write the labels; the next one does.
    EXPECT_EQ(window->HudText(1), "Lives left [2]:");
    window->Tick();
    EXPECT_EQ(window->HudText(0), "Liv igjen [1]: 3");
    EXPECT_EQ(window->HudText(1), "Liv igjen [2]: 5");
    EXPECT_EQ(window->HudText(2), "Fiender igjen: 1");
    EXPECT_EQ(window->HudText(3), "Level: 2");

    KillEnemies(*window->GetBoard());
    // The first tick takes the dead enemy off the board, and the second finds none left and moves
    // to the next level.
    window->Tick();
    EXPECT_EQ(window->GetBoard()->CountEnemies(), 0);
    window->Tick();
    EXPECT_EQ(window->LevelNumber(), 3);
    EXPECT_FALSE(window->TwoPlayers());
    // The total adds up over the levels played so far: 0 on the first, 1 on the second and 1 on
    // the third make 2, though only one enemy is on this board.
    EXPECT_EQ(window->EnemyTotal(), 2);
    EXPECT_EQ(window->PlayerOne()->board, window->GetBoard());
    EXPECT_EQ(window->PlayerTwo()->board, nullptr) << "sitting out, not on the released board";
    window->Timer().Stop();
    // A value different from the one shown, so that a label wrongly refreshed on a one-player
    // level would read 2 instead of 5.
    window->PlayerTwo()->lives = 2;
    window->Tick();
    EXPECT_EQ(window->HudText(1), "Liv igjen [2]: 5") << "one-player levels leave it alone";
    EXPECT_EQ(window->HudText(3), "Level: 3");

    // The same two steps as before, but no fourth level follows, so the game is won and the timer
    // stops.
    KillEnemies(*window->GetBoard());
    window->Tick();
    window->Tick();
    EXPECT_EQ(window->State(), GameState::Won);
    EXPECT_FALSE(window->Timer().IsRunning());
    EXPECT_EQ(window->MessageScreenText(), "Gratulerer, du vant! :-) \n");
}

// Whether every cell of the board picture shows what the level's rows hold at its start:
// walls, empty cells, the players on their start cells (player two only on a two-player
// level), and black on enemy cells, where nothing is drawn until an enemy moves.
::testing::AssertionResult PictureShowsLevelStart(const Hovedvindu& window, const Rows& rows) {
    const GamePictures pictures = GamePictures::Load();
    // A wxImage made from a size alone starts out black, which gives the tile expected on enemy
    // cells.
    const view::Tile black =
        view::Tile::FromBitmap(wxBitmap(wxImage(view::kCellPixels, view::kCellPixels)));
    const view::RgbPicture& picture = window.BoardBitmap();
    // The width is taken from the first row, so the caller must pass at least one row, and rows of
    // equal length.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    // The size is checked first so that the loop below looks only at cells the picture really has.
    if (picture.GetWidth() != width * view::kCellPixels ||
        picture.GetHeight() != height * view::kCellPixels) {
        return ::testing::AssertionFailure() << "the picture is " << picture.GetWidth() << " x "
                                             << picture.GetHeight() << " pixels";
    }
    const bool twoPlayers = window.TwoPlayers();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // The empty cell is the default. It covers '.' and also a '2' on a one-player level,
            // where the lone '2' is not drawn as a player.
            const view::Tile* tile = &pictures.emptyCell;
            const view::Tile* under = nullptr;
            if (c == '#') {
                tile = &pictures.wall;
            } else if (c == '1' || (c == '2' && twoPlayers)) {
                tile = c == '1' ? &pictures.playerOne : &pictures.playerTwo;
                // Players are compared as drawn on top of an empty cell, so the tile beneath is
                // needed to work out the expected pixels.
                under = &pictures.emptyCell;
            } else if (c == 'E') {
                tile = &black;
            }
            if (!CellShows(picture, {x, y}, *tile, under)) {
                return ::testing::AssertionFailure()
                       << "cell (" << x << ", " << y << ") does not show '" << c << "'";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A level gives way to the next, cleared or by Load Game, while a shot is in flight and,
// on a new game, enemies are alive, all on cells that lie outside the next level or beyond
// its grid's end. The old board must erase them within its own grid and picture, and the
// next level's picture must show only the next level.
TEST_F(WindowTest, LevelChangesReleaseTheOldBoardWithinItsOwnGridAndPicture) {
    const Rows big{"##########", "#E.......#", "#........#", "#........#",
                   "#........#", "#..#.....#", "#.......1#", "#E...2..E#"};
    // The same layout as the level above but without enemies, so that a single tick clears it
    // while the shot is still on the board.
    const Rows bigCalm{"##########", "#........#", "#........#", "#........#",
                       "#........#", "#..#.....#", "#.......1#", "#....2...#"};
    const Rows small{"....", "..1."};
    const Rows smallTwo{"1.2", "..E"};
    // Only 2 cells wide but 10 high. Against the 10 x 8 levels one side shrinks while the other
    // grows, which catches a mix-up of width and height or a check of just one of them.
    const Rows tall{"#1", "..", "..", "..", ".#", "..", "..", "..", "..", ".."};
    enum class How { Cleared, LoadGame };
    struct Row {
        const char* name;
        Rows from;
        Rows to;
        How how;
        // The key that turns player one before it fires: the shot starts on the cell the
        // player moved to.
        int turn;
    };
    // In the first row player one starts on (8, 6) and 'A' takes it to (7, 6), where the shot
    // begins. The next level is 4 x 2, so that cell is outside it both across and down.
    const std::vector<Row> rows{
        {"cleared, to a smaller level", bigCalm, small, How::Cleared, 'A'},
        {"cleared, to a smaller two-player level", bigCalm, smallTwo, How::Cleared, 'W'},
        {"cleared, to a larger level", small, big, How::Cleared, 'A'},
        {"cleared, to a narrower and taller level", bigCalm, tall, How::Cleared, 'W'},
        {"cleared, to a wider and lower level", tall, small, How::Cleared, 'S'},
        {"Load Game, to a smaller level", big, small, How::LoadGame, 'A'},
        {"Load Game, to a larger level", smallTwo, big, How::LoadGame, 'D'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A cleared level leads on within one archive, so both levels go into it. Load Game starts
        // another archive at its first level, so there the old level stands alone. This is also
        // why the expected level number is 2 in one case and 1 in the other.
        const std::filesystem::path first = row.how == How::Cleared
                                                ? Archive({row.from, row.to}, "clear.sgc")
                                                : Archive({row.from}, "from.sgc");
        Open(first, 1);
        window->Clock().Set(50);  // enemies stand still
        PressKey(*window, row.turn);
        PressKey(*window, ' ');
        // A new sprite goes to the end of the list, so the last entry is the shot just fired.
        // Without it the round would not test a shot in flight, hence the ASSERT.
        ASSERT_EQ(window->GetBoard()->Sprites().back().sprite->kind, SpriteKind::Shot);
        if (row.how == How::Cleared) {
            window->Tick();
        } else {
            // Sets the file that the Load Game command receives in place of a player's choice, so
            // it must be set before the command runs.
            services.chosen = Archive({row.to}, "to.sgc");
            gametest::RunCommand(*window, kLoadGameId);
        }
        ASSERT_EQ(window->State(), GameState::Running);
        EXPECT_EQ(window->LevelNumber(), row.how == How::Cleared ? 2 : 1);
        const Board& board = *window->GetBoard();
        EXPECT_EQ(board.Width(), static_cast<std::int32_t>(row.to.front().size()));
        EXPECT_EQ(board.Height(), static_cast<std::int32_t>(row.to.size()));
        EXPECT_TRUE(PictureShowsLevelStart(*window, row.to));
        if (!window->TwoPlayers()) {
            EXPECT_EQ(window->PlayerTwo()->board, nullptr) << "player two sits this level out";
        }
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(WindowTest, PlacedPlayersAndTheCellsTheyLeftAreDrawnAsTheyAre) {
    // Both new players stand on (1, 1) until placed; on the second level player one
    // comes from (2, 1), a wall there.
    Open(Archive({{"...", ".12", "..E"}, {"1.#", "2.E"}}), 1);
    const GamePictures pictures = GamePictures::Load();
    EXPECT_TRUE(CellShows(window->BoardBitmap(), {1, 1}, pictures.playerOne, &pictures.emptyCell));
    EXPECT_TRUE(CellShows(window->BoardBitmap(), {2, 1}, pictures.playerTwo, &pictures.emptyCell));

    // Up and then right, from (1, 1) over (1, 0) to (2, 0), which avoids player two on (2, 1). On
    // the second level (2, 0) is a wall, so anything drawn there for the cell player one left
    // would spoil the wall checked below.
    window->PlayerOne()->Move(0, -1);
    window->PlayerOne()->Move(1, 0);
    ASSERT_EQ(window->PlayerOne()->GetCell(), (Cell{2, 0}));
    KillEnemies(*window->GetBoard());
    window->Tick();
    window->Tick();
    ASSERT_EQ(window->LevelNumber(), 2);
    EXPECT_TRUE(CellShows(window->BoardBitmap(), {2, 0}, pictures.wall));
    EXPECT_TRUE(CellShows(window->BoardBitmap(), {0, 0}, pictures.playerOne, &pictures.emptyCell));
    EXPECT_TRUE(CellShows(window->BoardBitmap(), {0, 1}, pictures.playerTwo, &pictures.emptyCell));
}

TEST_F(WindowTest, LevelWithoutEnemiesIsClearedAtItsFirstTick) {
    Open(Archive({{"1."}}), 1);
    // No enemies left counts as cleared even if there never were any, and with no further level
    // that means won.
    window->Tick();
    EXPECT_EQ(window->State(), GameState::Won);
}

// Whether the back buffer holds the message screen and nothing else: white, a one-pixel
// black frame along the canvas edge, and dark text only inside the extent of the text in the
// canvas's font, centred in the canvas.
::testing::AssertionResult ShowsMessageScreen(const Hovedvindu& window) {
    const wxImage image = window.BackBuffer().ConvertToImage();
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // The text position below is worked out from the image size, so it must equal the canvas size.
    // Under 3 pixels a side the frame would leave no inside to check.
    if (image.GetSize() != window.Canvas()->GetClientSize() || w < 3 || h < 3) {
        return ::testing::AssertionFailure() << "back buffer " << w << " x " << h;
    }
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    {
        // A memory context needs a bitmap selected to measure text, and one pixel is enough. The
        // bitmap is declared first so that it outlives the context, which is destroyed before it
        // at the end of the block.
        wxBitmap scratch(1, 1);
        wxMemoryDC dc(scratch);
        dc.SetFont(window.Canvas()->GetFont());
        dc.GetTextExtent(window.MessageScreenText(), &textWidth, &textHeight);
    }
    // Whole-number division rounds the margin down: text 101 wide in a canvas of 800 starts at
    // 349.
    const wxRect text((w - textWidth) / 2, (h - textHeight) / 2, textWidth, textHeight);
    int ink = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const wxColour got(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // The pen leaves the frame's corners nearly black over white: (16, 16, 16).
            if (edge) {
                if (got.Red() > 16 || got.Green() > 16 || got.Blue() > 16) {
                    return ::testing::AssertionFailure()
                           << "frame pixel (" << x << ", " << y << ") is " << got.GetAsString();
                }
            } else if (got != *wxWHITE) {
                // Smoothed letter edges are shades of grey, so equal red, green and blue are
                // accepted inside the text's rectangle. Any colour there, or anything but white
                // outside it, is a leftover of something else.
                if (!text.Contains(x, y) || got.Red() != got.Green() || got.Red() != got.Blue()) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << got.GetAsString()
                           << ", text at " << text.x << ", " << text.y << " size " << textWidth
                           << " x " << textHeight;
                }
                // Counts only pixels darker than mid-grey, so faint letter edges alone do not pass
                // for text.
                ink += got.Red() < 128 ? 1 : 0;
            }
        }
    }
    // Without this a blank white page with its frame would pass.
    if (ink == 0) {
        return ::testing::AssertionFailure() << "no text";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WindowTest, EndScreenBeforeTheFirstPaintShowsNoBoard) {
    // A level without enemies ends the game at its first tick; the board, drawn but never
    // shown, must not cover the end screen.
    Open(Archive({{"1#", "##"}}), 1);
    // No events are handled between showing the window and the tick, so the game ends before the
    // board could be painted.
    window->Show();
    window->Tick();
    ASSERT_EQ(window->State(), GameState::Won);
    EXPECT_TRUE(ShowsMessageScreen(*window));
    // Now the pending paints run and the view is updated once more, which must still give the end
    // screen and not bring the board back.
    testsupport::PumpEvents();
    window->UpdateView();
    EXPECT_TRUE(ShowsMessageScreen(*window)) << "after painting";
}

TEST_F(WindowTest, GameOverWhenNoPlayerOnTheBoardHasLives) {
    Open(Archive({{"1.E"}}), 1);
    window->Show();
    // Handling events and ticking once puts the board on view first, so the end screen has
    // something to cover.
    testsupport::PumpEvents();
    window->Tick();
    window->PlayerOne()->lives = 0;
    window->Tick();
    EXPECT_EQ(window->State(), GameState::GameOver);
    EXPECT_FALSE(window->Timer().IsRunning());
    EXPECT_EQ(window->MessageScreenText(), "Game over \n");
    EXPECT_TRUE(ShowsMessageScreen(*window)) << "drawn over the board shown so far";
    // Keys after the end must leave player one where it was.
    PressKey(*window, 'D');
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{0, 0}));
}

TEST_F(WindowTest, TwoPlayerGameGoesOnUntilBothAreOut) {
    Open(Archive({{"1.E", "2.."}}), 1);
    window->PlayerOne()->lives = 0;
    // The tick takes player one off the board, yet the game runs on because player two still has
    // lives.
    window->Tick();
    EXPECT_EQ(window->State(), GameState::Running);
    EXPECT_FALSE(window->GetBoard()->Holds(*window->PlayerOne()));
    // Player one's lives on the board no longer matter: player two alone decides.
    window->PlayerTwo()->lives = 0;
    window->Tick();
    EXPECT_EQ(window->State(), GameState::GameOver);
}

TEST_F(WindowTest, LastEnemyAndLastLifeInOneStepCountAsCleared) {
    Open(Archive({{"1E"}, {"1.E"}}), 1);
    // In this step the enemy reaches the player, taking its last life, and goes itself.
    window->PlayerOne()->lives = 1;
    // Dead enemies still take their next turn, so the neighbouring enemy can cost player one its
    // last life in the same tick that removes it.
    KillEnemies(*window->GetBoard());
    window->Tick();
    ASSERT_EQ(window->PlayerOne()->lives, 0);
    // Now both endings apply, no enemies and no lives. The level number below shows that clearing
    // is decided first.
    window->Tick();
    EXPECT_EQ(window->LevelNumber(), 2) << "cleared although the player is out";
    window->Timer().Stop();
    // The 0 lives carried over to the second level, where an enemy remains, so this time the game
    // is over.
    window->Tick();
    EXPECT_EQ(window->State(), GameState::GameOver);
}

TEST_F(WindowTest, UnreadableArchiveIsReportedAndChangesNothing) {
    window = MakeWindow(services, dir.File("missing.sgc"), 1);
    EXPECT_EQ(window->State(), GameState::Welcome);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("missing.sgc"), std::string::npos);

    const std::filesystem::path good = Archive({{"1..E"}});
    window->StartArchiveGame(good, 1);
    ASSERT_EQ(window->State(), GameState::Running);
    // Stopped on purpose: a refused start must leave it stopped, and the last check of the loop
    // could not tell otherwise.
    window->Timer().Stop();
    // The address is kept to show that a refused archive leaves the very same board in place, not
    // an equal new one.
    const Board* running = window->GetBoard();
    const std::int32_t total = window->EnemyTotal();

    const std::filesystem::path corrupt = dir.File("corrupt.sgc");
    {
        // The length is passed because the data holds zero bytes, which would end an ordinary
        // string early. The block closes the file, and so writes it out, before the game reads it.
        std::ofstream out(corrupt, std::ios::binary);
        out.write("\x02\x00\x00\x00\x05\x00", 6);
    }
    // A named pipe is refused at once, without waiting for a writer.
    std::vector<std::pair<std::filesystem::path, const char*>> refused = {{corrupt, "corrupt.sgc"}};
    const std::filesystem::path pipe = dir.File("pipe.sgc");
    // Where a named pipe cannot be made, its case is left out and the corrupt file alone is tried.
    if (testsupport::MakeSpecialFile(testsupport::SpecialFile::NamedPipe, pipe)) {
        refused.emplace_back(pipe, "it is a named pipe");
    }
    for (const auto& [path, problem] : refused) {
        // Emptied for each file, so that the count of one below belongs to this start alone.
        services.messages.clear();
        window->StartArchiveGame(path, 1);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].find(path.u8string()), std::string::npos)
            << services.messages[0];
        EXPECT_NE(services.messages[0].find(problem), std::string::npos) << services.messages[0];
        EXPECT_EQ(window->State(), GameState::Running);
        EXPECT_EQ(window->GetBoard(), running);
        EXPECT_EQ(window->EnemyTotal(), total);
        EXPECT_FALSE(window->Timer().IsRunning()) << "the timer was not restarted";
    }
}

TEST_F(WindowTest, LevelTooLargeToDrawIsReportedOnlyWhenTheGameCanReachIt) {
    // At 32 pixels a cell this level would need a picture of 6400 x 6400 pixels.
    Rows huge(200, std::string(200, '.'));
    huge[0][0] = '1';
    // The large level sits between two small ones. Starting at 1 would lead into it, so the start
    // is refused up front and not at the moment the first level is cleared; starting at 3 never
    // meets it.
    const std::filesystem::path path = Archive({{"1E"}, huge, {"1E"}});
    struct Case {
        std::int32_t number;
        GameState state;  // Welcome: refused with a message
    };
    // Levels before the start level are never played; a number that names no level wins
    // at once, whatever the levels hold.
    const Case cases[] = {{1, GameState::Welcome}, {2, GameState::Welcome}, {3, GameState::Running},
                          {0, GameState::Won},     {-1, GameState::Won},    {4, GameState::Won}};
    for (const Case& c : cases) {
        services.messages.clear();
        window = MakeWindow(services, path, c.number);
        EXPECT_EQ(window->State(), c.state) << "level " << c.number;
        if (c.state == GameState::Welcome) {
            ASSERT_EQ(services.messages.size(), 1u) << "level " << c.number;
            EXPECT_NE(services.messages[0].find("a.sgc"), std::string::npos);
            EXPECT_NE(services.messages[0].find("level 2 is 200 x 200"), std::string::npos)
                << services.messages[0];
        } else {
            EXPECT_TRUE(services.messages.empty()) << "level " << c.number;
        }
        if (c.state == GameState::Won) {
            EXPECT_EQ(window->MessageScreenText(), "Gratulerer, du vant! :-) \n");
        }
        DestroyWindow(window);
        window = nullptr;
    }
}

// The About box is where a player looks for what the game means: the version, the keys, the
// rules, the score and its clock, the Highscore command and where the files live.
TEST_F(WindowTest, AboutTellsWhatTheGameMeans) {
    window = MakeWindow(services);
    gametest::RunCommand(*window, kAboutId);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.captions[0], "About Vexmire");
    const std::string& text = services.messages[0];
    // Only the form of the version is checked, three numbers with dots on the first line, so a new
    // version number does not break the test.
    EXPECT_TRUE(std::regex_search(text, std::regex("^Vexmire [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << text;
    // Each entry is looked for word for word, line breaks included, so rewording or rewrapping the
    // About text means changing these pieces along with it.
    for (const char* fact :
         {"W, A, S, D to move and SPACE to fire", "I, J, K, L to move and - to fire",
          "F10, or Alt with a menu's underlined letter, opens the menus, during a game too",
          "Shoot every enemy to clear a level", "game is over when every player",
          "times 100000, divided by the milliseconds since the window opened",
          "tripled for a won game", "The clock runs from the window's opening",
          "Control > Highscore shows the record that the last game was measured against, and "
          "only after a game has ended",
          "~/.local/share/vexmire", "Documents\\Vexmire", "temp.sgc", "your own levels"}) {
        EXPECT_NE(text.find(fact), std::string::npos) << fact;
    }
}

TEST_F(WindowTest, MissingLevelsEndAsWonAtOnce) {
    const std::filesystem::path path = Archive({{"1E"}});
    const std::filesystem::path empty = Archive({}, "empty.sgc");
    // A number past the levels is a way to win; an archive without levels is said to be one,
    // naming the file as the command line gave it.
    const struct {
        std::filesystem::path file;
        std::int32_t number;
        // Whether a message is expected. An archive without levels is reported whatever number is
        // asked for, while a number outside an archive that has levels wins without a word.
        bool told;
    } cases[] = {
        {path, 0, false}, {path, 2, false}, {path, -1, false}, {empty, 1, true}, {empty, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.u8string() + " " + std::to_string(c.number));
        services.messages.clear();
        window = MakeWindow(services, c.file, c.number);
        EXPECT_EQ(window->State(), GameState::Won);
        EXPECT_EQ(window->MessageScreenText(), "Gratulerer, du vant! :-) \n");
        if (c.told) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], c.file.u8string() + " holds no levels.");
        } else {
            EXPECT_TRUE(services.messages.empty());
        }
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(WindowTest, WonAtOnceReleasesTheOldGameSafely) {
    const std::filesystem::path path = Archive({{"12.E", "...."}});
    Open(path, 1);
    // The archive has one level, so asking for the fifth wins at once, in the middle of a running
    // two-player game whose board and players have to go.
    window->StartArchiveGame(path, 5);
    EXPECT_EQ(window->State(), GameState::Won);
    EXPECT_EQ(window->GetBoard(), nullptr) << "no board lists the released players";
    ASSERT_FALSE(window->Timer().IsRunning());
    // The same window must be able to start over from the won state, with new players, full lives
    // and the timer running.
    window->StartArchiveGame(path, 1);
    EXPECT_EQ(window->State(), GameState::Running);
    ExpectTicksEvery20Ms(window->Timer());
    EXPECT_EQ(window->GetBoard()->PlayerOne(), window->PlayerOne());
    EXPECT_EQ(window->PlayerOne()->lives, 5);
    // Leaves the window won and without a board, the state in which the fixture then destroys it.
    window->StartArchiveGame(path, 7);
    // Closing the window now releases everything once.
}

TEST_F(WindowTest, TinyLevelAndTinyCanvasAreHarmless) {
    // A single cell with an enemy and no start cell, so no key has anywhere to move a player.
    Open(Archive({{"E"}, {"."}}), 1);
    window->Show();
    testsupport::PumpEvents();
    for (int key : {'W', 'A', 'S', 'D', ' ', 'I', 'J', 'K', 'L', '-'}) {
        PressKey(*window, key);
    }
    window->Clock().Set(2000);
    window->Tick();
    // Through the smallest canvases and windows: nothing may hand GTK an invalid rectangle.
    const wxSize around = window->GetSize() - window->Canvas()->GetSize();
    // GTK reports bad rectangles on standard error and carries on, so the output has to be caught
    // to notice them. Capture starts only now, which leaves out anything printed while the window
    // was set up.
    testsupport::StderrCapture capture;
    for (int side : {30, 12, 5, 3, 2, 1, 0}) {
        for (const wxSize size : {wxSize(around.x + side, around.y + side), wxSize(side, side)}) {
            window->SetSize(size);
            testsupport::PumpEvents();
            window->Tick();
            window->Refresh();
            window->Update();
        }
    }
    const std::string errors = capture.Stop();
    // Only these two messages fail the test; other output on standard error is let through.
    EXPECT_TRUE(errors.find("Invalid rectangle") == std::string::npos &&
                errors.find("*** BUG ***") == std::string::npos)
        << errors;
    EXPECT_EQ(window->State(), GameState::Running);
}

TEST_F(WindowTest, ViewIsScaledCentredAndFramed) {
    Open(Archive({{"1#", "##"}}), 1);
    window->Show();
    testsupport::PumpEvents();
    // Twice as wide as high, while the board is square: the height sets the scale, 50 / 64, and
    // the 50 columns left over are split into bands of 25 on each side.
    window->Canvas()->SetClientSize(100, 50);
    testsupport::PumpEvents();
    ASSERT_EQ(window->Canvas()->GetClientSize(), wxSize(100, 50));
    window->UpdateView();
    const wxImage view = window->BackBuffer().ConvertToImage();
    ASSERT_EQ(view.GetWidth(), 100);
    // The board, 2 x 2 cells, becomes 50 x 50 at (25, 0): black bands, then the
    // player's cell at the top left and a grey wall at the bottom right.
    EXPECT_EQ(wxColour(view.GetRed(10, 25), view.GetGreen(10, 25), view.GetBlue(10, 25)), *wxBLACK);
    EXPECT_EQ(wxColour(view.GetRed(90, 25), view.GetGreen(90, 25), view.GetBlue(90, 25)), *wxBLACK);
    // Nearest-pixel scaling: canvas pixel (x, y) of the board shows board pixel
    // ((x - 25) * 64 / 50, y * 64 / 50).
    const wxImage board = window->BoardBitmap().ConvertToImage();
    EXPECT_EQ(view.GetRed(65, 40), board.GetRed(51, 51));
    EXPECT_EQ(view.GetRed(60, 10), board.GetRed(44, 12));
    // Makes the next check mean something: the board is not black at this pixel, so a black canvas
    // pixel over it can only come from the frame.
    EXPECT_GT(board.GetRed(44, 0), 0);
    EXPECT_EQ(view.GetRed(60, 0), 0) << "the frame";
}

TEST_F(WindowTest, RealKeysArriveAsTheirCharacters) {
    Open(Archive({{"1...", "2...", "...E"}}), 1);
    window->Show();
    window->Raise();
    testsupport::PumpEvents();
    // Simulated keys go to whatever has the keyboard focus, so the window is raised and the canvas
    // focused before the first one is sent.
    window->Canvas()->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(window->Canvas()->GetScreenPosition() + wxPoint(20, 20));
    testsupport::PumpEvents();
    // Both players step right so that their shots have an open cell ahead.
    PressKey(*window, 'D');
    PressKey(*window, 'L');
    // Counts afresh at each call, so it shows the board as it is after the latest key.
    const auto shots = [this] {
        int count = 0;
        for (const Board::Entry& entry : window->GetBoard()->Sprites()) {
            count += entry.sprite->kind == SpriteKind::Shot ? 1 : 0;
        }
        return count;
    };
    sim.Char(' ');
    // The simulated key only arrives once events are handled, so each one is followed by this
    // before its effect is checked.
    testsupport::PumpEvents();
    ASSERT_EQ(shots(), 1) << "the space bar fires for player one";
    // The newest sprite is last and a shot starts on the cell of the player that fired it, so the
    // cell tells whose shot it is.
    EXPECT_EQ(window->GetBoard()->Sprites().back().sprite->GetCell(), (Cell{1, 0}));
    sim.Char('-');
    testsupport::PumpEvents();
    ASSERT_EQ(shots(), 2) << "minus fires for player two";
    EXPECT_EQ(window->GetBoard()->Sprites().back().sprite->GetCell(), (Cell{1, 1}));
    sim.Char('s');
    testsupport::PumpEvents();
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{1, 0})) << "blocked by player two";
    sim.Char('k');
    testsupport::PumpEvents();
    // Player two moves down from (1, 1). Unlike the blocked step before, this gives a visible
    // change from a letter typed in lower case.
    EXPECT_EQ(window->PlayerTwo()->GetCell(), (Cell{1, 2}));
}

TEST_F(WindowTest, ExitClosesTheWindowMidGame) {
    Open(Archive({{"12E."}}), 1);
    window->Show();
    testsupport::PumpEvents();
    // The id is saved while the window exists, since the pointer must not be used once the window
    // is gone.
    wxWindowID id = window->GetId();
    gametest::RunCommand(*window, kExitId);
    // Closing a top-level window only schedules its deletion in wxWidgets; handling events lets it
    // happen.
    testsupport::PumpEvents();
    EXPECT_EQ(wxWindow::FindWindowById(id), nullptr);
    // The window is already deleted, so the fixture must not destroy it again.
    window = nullptr;
}

}  // namespace
}  // namespace game
