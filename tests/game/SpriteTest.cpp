// The sprite rules on a real board drawing into a real board picture.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "game/BoardRendering.h"
#include "game/Dollar.h"
#include "game/Vapen.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using gametest::BoardFixture;
using gametest::CellShows;

// Tests compare whole cells through this because a chasing enemy moves in tenths of a cell: after
// one step from x 5 its x is 4.9, which equals no column number.
Cell At(const Sprite& sprite) {
    return sprite.GetCell();
}

// Returns the enemies in the order of the board's list, which the tests with several enemies rely
// on. The pointers are borrowed, so call it again after a StepBoard that may have taken an enemy
// off.
std::vector<Sprite*> Enemies(const Board& board) {
    std::vector<Sprite*> enemies;
    for (const Board::Entry& entry : board.Sprites()) {
        if (entry.sprite->kind == SpriteKind::Enemy) {
            enemies.push_back(entry.sprite);
        }
    }
    return enemies;
}

// Counts the shots still in the board's list. HandleKey returns true for the fire key even when no
// shot comes of it, so the tests need this count to tell the two apart.
int CountShots(const Board& board) {
    int shots = 0;
    for (const Board::Entry& entry : board.Sprites()) {
        shots += entry.sprite->kind == SpriteKind::Shot ? 1 : 0;
    }
    return shots;
}

TEST(BoardBuild, FindsAndClearsStartCells) {
    BoardFixture both({"1.E", "..2"});
    EXPECT_EQ(both.board->PlayerCount(), 2);
    EXPECT_EQ(both.board->StartOne(), (Cell{0, 0}));
    EXPECT_EQ(both.board->StartTwo(), (Cell{2, 1}));
    EXPECT_EQ(both.board->At(0, 0), 0);
    EXPECT_EQ(both.board->At(2, 1), 0);
    EXPECT_EQ(both.board->At(2, 0), 3) << "enemy cells keep their code";

    // Two player-one cells make a two-player level: the later cell wins, player two
    // starts on the default cell.
    BoardFixture twice({"1..", "...", ".1."});
    EXPECT_EQ(twice.board->PlayerCount(), 2);
    EXPECT_EQ(twice.board->StartOne(), (Cell{1, 2}));
    EXPECT_EQ(twice.board->StartTwo(), (Cell{2, 2}));
    EXPECT_EQ(At(*twice.two), (Cell{2, 2}));

    // Three start cells count as two players as well.
    BoardFixture three({"1..", "1.2"});
    EXPECT_EQ(three.board->PlayerCount(), 2);
    // The cell (0, 1) comes after (0, 0) and replaces it as player one's start, while the 2 at (2,
    // 1) is used as it stands.
    EXPECT_EQ(three.board->StartOne(), (Cell{0, 1}));
    EXPECT_EQ(three.board->PlayerTwo(), three.two.get());
    EXPECT_EQ(At(*three.two), (Cell{2, 1}));

    BoardFixture none({"...", "..."});
    EXPECT_EQ(none.board->PlayerCount(), 1);
    EXPECT_EQ(none.board->StartOne(), (Cell{1, 1}));
    EXPECT_EQ(none.board->PlayerTwo(), nullptr);
    // The fixture has an object for player two even on a one-player level, but the board does not
    // list it and PlayerTwo() gives null.
    EXPECT_FALSE(none.board->Holds(*none.two));
}

TEST(PlayerMove, LeavesTheWallItWasPlacedOnInView) {
    // Without a start cell player one is put on (1, 1), here a wall.
    BoardFixture f({"...", ".#.", "..."});
    // The wall has to be in the picture before the player is put on top of it; otherwise the check
    // after the move could not tell a restored wall from one that was missing all along.
    game::DrawGrid(f.scene);
    f.one->PlaceAt(f.board->StartOne());
    ASSERT_EQ(At(*f.one), (Cell{1, 1}));
    ASSERT_TRUE(f.one->HandleKey('s'));
    EXPECT_TRUE(CellShows(f.boardPicture, {1, 1}, f.pictures.wall));
    EXPECT_TRUE(CellShows(f.boardPicture, {1, 2}, f.pictures.playerOne, &f.pictures.emptyCell));
}

TEST(PlayerMove, BlockedByEdgesWallsAndSprites) {
    BoardFixture f({"1.#", "E.2"});
    f.board->SpawnEnemies();
    Helt& one = *f.one;
    EXPECT_FALSE(one.HandleKey('a')) << "left edge";
    EXPECT_FALSE(one.HandleKey('w')) << "top edge";
    EXPECT_FALSE(one.HandleKey('s')) << "enemy below";
    EXPECT_EQ(At(one), (Cell{0, 0}));
    EXPECT_EQ(one.lastDx, -100) << "placed players have not moved";

    EXPECT_TRUE(one.HandleKey('d'));
    EXPECT_EQ(At(one), (Cell{1, 0}));
    EXPECT_EQ(one.lastDx, 1);
    EXPECT_FALSE(one.HandleKey('d')) << "wall";
    EXPECT_EQ(one.lastDx, 1) << "a refused move keeps the last move";

    EXPECT_FALSE(f.two->HandleKey('i')) << "the wall above player two";
    // Player two steps from (2, 1) to (1, 1), right below player one on (1, 0). The next 's' is
    // therefore refused because of a sprite, not because of the grid.
    EXPECT_TRUE(f.two->HandleKey('j'));
    EXPECT_FALSE(one.HandleKey('s')) << "player two below";
    EXPECT_FALSE(one.HandleKey('l')) << "player two's key";
    EXPECT_FALSE(f.two->HandleKey(' ')) << "player one's fire key";
}

TEST(PlayerFire, NeedsAnOpenCellAhead) {
    BoardFixture f({"1..#"});
    EXPECT_TRUE(f.one->HandleKey(' ')) << "the fire key counts as used";
    EXPECT_EQ(CountShots(*f.board), 0) << "a placed player cannot fire before moving";
    ASSERT_TRUE(f.one->HandleKey('d'));
    // The player is now on (2, 0) with a last move of (1, 0), so a shot would head for the wall on
    // (3, 0).
    ASSERT_TRUE(f.one->HandleKey('d'));
    f.one->HandleKey(' ');
    EXPECT_EQ(CountShots(*f.board), 0) << "wall ahead";
    ASSERT_TRUE(f.one->HandleKey('a'));
    f.one->HandleKey(' ');
    ASSERT_EQ(CountShots(*f.board), 1);
    // A new shot is added at the end of the board's list, so the last entry is the one just fired.
    const Sprite& shot = *f.board->Sprites().back().sprite;
    EXPECT_EQ(At(shot), (Cell{1, 0})) << "the shot starts on the player's cell";
    EXPECT_EQ(shot.lastDx, -1);
    EXPECT_EQ(shot.lastDy, 0);
    // On (0, 0) the last move (-1, 0) points at column -1, so no second shot is made. The count of
    // 1 is the first shot, still listed because no StepBoard has run.
    ASSERT_TRUE(f.one->HandleKey('a'));
    f.one->HandleKey(' ');
    EXPECT_EQ(CountShots(*f.board), 1) << "edge ahead";
}

TEST(PlayerFire, PlacedPlayerCannotFireOnABigLevel) {
    // Placed at (101, 101), where the placed player's last move (-100, -100) leads to the
    // cell (1, 1), which lies on the board.
    std::vector<std::string> rows(102, std::string(102, '.'));
    // On a smaller board a move of -100 ends outside the grid, and the edge check alone would
    // refuse the shot. Here 101 - 100 = 1 is an open cell, so the placed player must be recognised
    // as such.
    rows[101][101] = '1';
    BoardFixture f(rows);
    EXPECT_TRUE(f.one->HandleKey(' '));
    EXPECT_EQ(CountShots(*f.board), 0) << "a placed player cannot fire before moving";
    ASSERT_TRUE(f.one->HandleKey('w'));
    f.one->HandleKey(' ');
    ASSERT_EQ(CountShots(*f.board), 1);
    EXPECT_EQ(f.board->Sprites().back().sprite->lastDy, -1);
}

// An enemy's step needs more than 60 ms since lastStepTime and covers a tenth of a cell towards
// its target.
TEST(EnemyStep, PacedAtSixtyMilliseconds) {
    BoardFixture f({"1....E"});
    f.board->SpawnEnemies();
    Sprite& enemy = *Enemies(*f.board).at(0);
    f.board->StepBoard(60);
    EXPECT_EQ(enemy.x, 5) << "60 ms after creation is not yet a step";
    f.board->StepBoard(61);
    EXPECT_FLOAT_EQ(enemy.x, 4.9f);
    EXPECT_EQ(enemy.lastStepTime, 61);

    // Tests the same limit away from time zero: 1000 - 940 = 60 gives no step and leaves the time
    // alone, while 1001 - 940 = 61 gives one.
    enemy.lastStepTime = 940;
    f.board->StepBoard(1000);
    EXPECT_FLOAT_EQ(enemy.x, 4.9f);
    EXPECT_EQ(enemy.lastStepTime, 940);
    f.board->StepBoard(1001);
    EXPECT_FLOAT_EQ(enemy.x, 4.8f);
    // The step stores the current time, 1001, and not 940 + 60 = 1000, so time beyond the limit is
    // not saved up for the next step.
    EXPECT_EQ(enemy.lastStepTime, 1001);
    f.board->StepBoard(1002);
    EXPECT_FLOAT_EQ(enemy.x, 4.8f) << "no catching up";
}

TEST(EnemyStep, ReachingItsTargetCostsOneLife) {
    BoardFixture f({"1.E"});
    f.board->SpawnEnemies();
    Sprite& enemy = *Enemies(*f.board).at(0);
    std::int32_t now = 0;
    // Each round adds 61 ms, just enough for one step. The limit of 100 rounds ends the loop if
    // the enemy never arrives; two cells in tenths take about 20. Checking the lives before each
    // step shows that none is lost on the way.
    while (At(enemy).x > 0 && now < 100 * 61) {
        EXPECT_EQ(f.one->lives, 5);
        now += 61;
        f.board->StepBoard(now);
    }
    EXPECT_EQ(At(enemy), (Cell{0, 0}));
    EXPECT_EQ(f.one->lives, 4) << "the step into the player's cell takes one life";
    EXPECT_EQ(At(*f.one), (Cell{0, 0})) << "sent back to its start cell";
}

TEST(EnemyStep, HurtsOnlyItsOwnTarget) {
    BoardFixture f({"1.E", "..2"});
    f.board->SpawnEnemies();
    // The cast holds because the sprites of kind Enemy are Dollar objects; the target is not
    // reachable through Sprite.
    auto& enemy = static_cast<Dollar&>(*Enemies(*f.board).at(0));
    // On a two-player board SpawnEnemies draws the target at random, so the test sets it to keep
    // the result fixed.
    enemy.target = f.one.get();
    // Player two stands in the cell the enemy steps into.
    f.two->PlaceAt(1, 0);
    ASSERT_TRUE(enemy.Move(-1, 0));
    EXPECT_EQ(f.two->lives, 5);
    EXPECT_EQ(f.one->lives, 5);
}

TEST(EnemyStep, FallsBackOnRandomSteps) {
    // The enemy at (3, 1) chases player one; its straight step west runs into a wall or
    // into another enemy. The first random step that lands on an open cell without another
    // enemy is taken: y from the first number drawn, x from the second.
    const std::vector<std::vector<std::string>> cases = {
        {"#####", "#1#E.", "#...."},
        {"#####", "#1EE.", "#...."},
    };
    for (const auto& rows : cases) {
        SCOPED_TRACE(rows[1]);
        BoardFixture f(rows);
        f.board->SpawnEnemies();
        // In the second level the enemy on (2, 1) is listed first, so the last entry is the one on
        // (3, 1).
        Sprite& enemy = *Enemies(*f.board).back();
        ASSERT_EQ(At(enemy), (Cell{3, 1}));
        const unsigned seed = 12345;
        std::srand(seed);
        Cell expected;
        for (;;) {
            // The two numbers are drawn in separate statements because their order matters. With a
            // = 4 and b = 5, y is 1 + 1 - 1 = 1 and x is 3 + 2 - 1 = 4, the open cell (4, 1). The
            // offsets reach columns 2 to 4 and rows 0 to 2, which lie inside both levels.
            const int a = std::rand();
            const int b = std::rand();
            const Cell cell{3 + b % 3 - 1, 1 + a % 3 - 1};
            const char code =
                rows[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
            // The enemy's own cell counts as open although the level text has an E there, since
            // that E is the enemy itself.
            if (cell == At(enemy) || (code != '#' && code != 'E')) {
                expected = cell;
                break;
            }
        }
        // The same seed again makes the enemy draw the numbers the loop above has just used.
        std::srand(seed);
        // Act is called directly, so the 60 ms limit does not apply and no other sprite takes a
        // turn. The straight step to x 2.9 already counts as entering column 2, so one call meets
        // the obstacle.
        enemy.Act();
        EXPECT_EQ(At(enemy), expected);
        // A random step goes a whole cell, unlike the tenths of the chase, so x is a whole number
        // again.
        EXPECT_EQ(enemy.x, static_cast<float>(expected.x));
    }
}

TEST(EnemyStep, PlayersAndShotsDoNotBlock) {
    BoardFixture f({"1...E", "....2"});
    f.board->SpawnEnemies();
    auto& enemy = static_cast<Dollar&>(*Enemies(*f.board).at(0));
    enemy.target = f.one.get();
    // The arguments are the cell (3, 0) and the move (0, 1). The shot stays in its cell because
    // this test does not call StepBoard.
    f.board->Add(std::make_unique<Vapen>(*f.board, 3, 0, 0, 1));
    ASSERT_TRUE(enemy.Move(-1, 0)) << "into the shot's cell";
    EXPECT_EQ(At(enemy), (Cell{3, 0}));
    f.two->PlaceAt(2, 0);
    ASSERT_TRUE(enemy.Move(-1, 0)) << "into the other player's cell";
    EXPECT_EQ(At(enemy), (Cell{2, 0}));
    f.one->PlaceAt(1, 0);
    ASSERT_TRUE(enemy.Move(-1, 0)) << "into its target's cell";
    EXPECT_EQ(At(enemy), (Cell{1, 0}));
    EXPECT_EQ(f.one->lives, 4);
    EXPECT_EQ(f.two->lives, 5);
}

// An enemy that stands on its target's cell has no direction to chase in: it takes a random
// step, without dividing by the distance of 0 (which a sanitizer would report as a float
// made into a cell from nothing).
TEST(EnemyStep, OnItsTargetsSpotStepsWithoutDividingByZero) {
    BoardFixture f({"1.E", "..."});
    f.board->SpawnEnemies();
    auto& enemy = static_cast<Dollar&>(*Enemies(*f.board).at(0));
    enemy.target = f.one.get();
    // The position is set directly because Move into the target's cell would count as reaching it
    // and take a life.
    enemy.x = f.one->x;
    enemy.y = f.one->y;
    std::srand(5);
    // The flags stay set until cleared, so anything raised earlier would be blamed on Act.
    // Dividing 0 by 0 raises FE_INVALID, any other number by 0 FE_DIVBYZERO.
    std::feclearexcept(FE_ALL_EXCEPT);
    enemy.Act();
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO), 0);
    EXPECT_TRUE(std::isfinite(enemy.x) && std::isfinite(enemy.y)) << enemy.x << ", " << enemy.y;
}

TEST(EnemyStep, BoxedInStaysInPlace) {
    BoardFixture f({"1..", "###", "#E#", "###"});
    f.board->SpawnEnemies();
    Sprite& enemy = *Enemies(*f.board).at(0);
    std::srand(7);
    // The eight cells around (1, 2) are walls, so of the nine random offsets just (0, 0) is
    // accepted.
    enemy.Act();
    EXPECT_EQ(At(enemy), (Cell{1, 2}));
}

TEST(EnemySpawn, TargetsDrawnOnlyOnTwoPlayerBoards) {
    BoardFixture single({"1EE"});
    std::srand(3);
    const int expectedNext = std::rand();
    std::srand(3);
    single.board->SpawnEnemies();
    // Had SpawnEnemies drawn a number, the next one here would be the second of the sequence and
    // not the first.
    EXPECT_EQ(std::rand(), expectedNext) << "no number drawn";
    for (Sprite* enemy : Enemies(*single.board)) {
        EXPECT_EQ(static_cast<Dollar*>(enemy)->target, single.one.get());
    }

    BoardFixture both({"1EEEEEEEE2"});
    std::srand(3);
    std::vector<Helt*> expected;
    for (int i = 0; i < 8; ++i) {
        // One number is drawn per enemy: an even one gives 0 + 1 = 1, player one, and an odd one
        // gives 2, player two.
        expected.push_back(std::rand() % 2 + 1 == 1 ? both.one.get() : both.two.get());
    }
    std::srand(3);
    both.board->SpawnEnemies();
    const std::vector<Sprite*> enemies = Enemies(*both.board);
    ASSERT_EQ(enemies.size(), 8u);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(static_cast<Dollar*>(enemies[i])->target, expected[i]) << i;
    }
}

TEST(Shot, HitsTheSpriteAhead) {
    BoardFixture f({"1..E."});
    f.board->SpawnEnemies();
    // At 10 and 20 ms the enemy is not yet due for a step, so it would not be drawn, and the last
    // check would find an empty cell that had never held a picture.
    Enemies(*f.board).at(0)->Draw();  // as its first step would
    ASSERT_TRUE(f.one->HandleKey('d'));
    f.one->HandleKey(' ');
    ASSERT_EQ(CountShots(*f.board), 1);
    // The shot goes from (1, 0) to (2, 0) and hits the enemy ahead on (3, 0). The shot was added
    // last, so the enemy's turn in this call is already over when its lives reach 0.
    f.board->StepBoard(10);
    EXPECT_EQ(CountShots(*f.board), 0) << "the shot goes at the end of its own turn";
    EXPECT_EQ(f.board->CountEnemies(), 1) << "the enemy stays until its own turn";
    EXPECT_EQ(Enemies(*f.board).at(0)->lives, 0);
    // The shot's first step leaves the firing player in view; the shot, taken off the
    // board, leaves an empty cell.
    const GamePictures& pictures = f.pictures;
    EXPECT_TRUE(CellShows(f.boardPicture, {1, 0}, pictures.playerOne, &pictures.emptyCell));
    EXPECT_TRUE(CellShows(f.boardPicture, {2, 0}, pictures.emptyCell));
    // An enemy without lives goes on its next turn, without waiting for the 60 ms between steps.
    f.board->StepBoard(20);
    EXPECT_EQ(f.board->CountEnemies(), 0);
    EXPECT_EQ(f.one->lives, 5);
    EXPECT_TRUE(CellShows(f.boardPicture, {3, 0}, pictures.emptyCell)) << "the enemy's cell";
}

TEST(Shot, HitsAnEnemyInItsOwnCell) {
    BoardFixture f({"1.E"});
    f.board->SpawnEnemies();
    ASSERT_TRUE(f.one->HandleKey('d'));
    f.one->HandleKey(' ');
    // The shot moves from (1, 0) straight onto the enemy's cell (2, 0). The cell ahead is then off
    // the board, so the hit must come from the shared cell.
    f.board->StepBoard(10);
    EXPECT_EQ(CountShots(*f.board), 0);
    EXPECT_EQ(Enemies(*f.board).at(0)->lives, 0);
}

TEST(Shot, ShotsMeetingOrPassing) {
    // One free cell between them: each sees the other ahead; both vanish.
    BoardFixture meet({".....", "1...."});
    meet.board->Add(std::make_unique<Vapen>(*meet.board, 1, 0, 1, 0));
    meet.board->Add(std::make_unique<Vapen>(*meet.board, 3, 0, -1, 0));
    meet.board->StepBoard(10);
    EXPECT_EQ(CountShots(*meet.board), 0);

    // Neighbours swap cells without a hit: shots do not hit each other in one cell.
    BoardFixture pass({".....", "1...."});
    pass.board->Add(std::make_unique<Vapen>(*pass.board, 1, 0, 1, 0));
    pass.board->Add(std::make_unique<Vapen>(*pass.board, 2, 0, -1, 0));
    pass.board->StepBoard(10);
    ASSERT_EQ(CountShots(*pass.board), 2);
    // The first entry is player one; the shots follow in the order they were added.
    auto it = pass.board->Sprites().begin();
    ++it;
    EXPECT_EQ(At(*it->sprite), (Cell{2, 0}));
    ++it;
    EXPECT_EQ(At(*it->sprite), (Cell{1, 0}));
}

TEST(Shot, LeavingTheBoardIsRemovedAtOnce) {
    BoardFixture f({"1....", "....."});
    f.board->Add(std::make_unique<Vapen>(*f.board, 3, 1, 1, 0));
    // A shot moves one cell per StepBoard call whatever the time: from column 3 to 4, the last
    // one, and with the next call to 5, off the board.
    f.board->StepBoard(10);
    EXPECT_EQ(CountShots(*f.board), 1);
    f.board->StepBoard(20);
    EXPECT_EQ(CountShots(*f.board), 0);
}

TEST(Shot, FriendlyFireSendsBothPlayersHome) {
    BoardFixture f({"1..2."});
    ASSERT_TRUE(f.two->HandleKey('l'));
    ASSERT_TRUE(f.one->HandleKey('d'));
    f.one->HandleKey(' ');
    f.board->StepBoard(10);
    EXPECT_EQ(f.two->lives, 5);
    // The first call took the shot from (1, 0) to (2, 0), with (3, 0) ahead empty. This one takes
    // it to (3, 0), with player two ahead on (4, 0).
    f.board->StepBoard(20);
    EXPECT_EQ(f.two->lives, 4);
    EXPECT_EQ(f.one->lives, 5);
    EXPECT_EQ(At(*f.one), (Cell{0, 0}));
    EXPECT_EQ(At(*f.two), (Cell{3, 0}));
}

TEST(Respawn, LastLifeLeavesBothPlayersWhereTheyAre) {
    BoardFixture f({"1.E2.", "....."});
    f.board->SpawnEnemies();
    auto& enemy = static_cast<Dollar&>(*Enemies(*f.board).at(0));
    enemy.target = f.one.get();
    // Both players leave their start cells first, so that being sent back would show.
    ASSERT_TRUE(f.one->HandleKey('s'));
    ASSERT_TRUE(f.two->HandleKey('l'));
    f.one->lives = 1;
    ASSERT_TRUE(enemy.Move(-2, 1));
    EXPECT_EQ(f.one->lives, 0);
    EXPECT_EQ(At(*f.one), (Cell{0, 1})) << "not sent back to its start cell";
    EXPECT_EQ(At(*f.two), (Cell{4, 0})) << "the other player keeps its place";
}

TEST(Respawn, PlayerOffTheBoardStaysOff) {
    BoardFixture f({"1.2.."});
    ASSERT_TRUE(f.one->HandleKey('d'));
    // Setting the lives directly, without AddLives, sends nobody back to a start cell; the next
    // StepBoard takes the player off.
    f.one->lives = 0;
    f.board->StepBoard(10);
    ASSERT_FALSE(f.board->Holds(*f.one)) << "a player without lives is taken off";
    ASSERT_TRUE(f.two->HandleKey('l'));
    // Losing a life here sends player two home from (3, 0), and would move player one to (0, 0) if
    // it were still on the board.
    f.two->AddLives(-1);
    EXPECT_EQ(At(*f.two), (Cell{2, 0}));
    EXPECT_EQ(At(*f.one), (Cell{1, 0})) << "not put back on its start cell";
    EXPECT_TRUE(f.two->HandleKey('j')) << "the player off the board no longer blocks";
}

TEST(TinyLevel, DefaultStartsOutsideTheGridAreHarmless) {
    BoardFixture f({"."});
    EXPECT_EQ(At(*f.one), (Cell{1, 1}));
    for (char key : std::string("wasd ")) {
        // From (1, 1) each of the four moves ends outside the single cell (0, 0) and is refused.
        // The fire key alone counts as used, though no shot follows.
        EXPECT_EQ(f.one->HandleKey(key), key == ' ');
    }
    EXPECT_EQ(CountShots(*f.board), 0);
    // Nothing is checked afterwards: the test passes if a turn with the player outside the grid
    // completes.
    f.board->StepBoard(100);
}

}  // namespace
}  // namespace game
