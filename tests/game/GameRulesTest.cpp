/*
 * Checks the game's rules that need no window: how a command line becomes a start request, which
 * level sizes can be drawn, and which text each game state shows. The tests walk through tables of
 * inputs and expected results or check single boundary values, with no state shared between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "game/GameRules.h"

namespace game {
namespace {

TEST(CommandLine, OnlyArchiveAndLevelStartAGame) {
    struct Case {
        std::vector<std::filesystem::path> args;
        std::string path;
        std::int32_t level;
    };
    // A request needs exactly three arguments; otherwise the path is empty and the level 0. The
    // number may have leading white space and a sign, ends at the first other character, and is 0
    // without digits. Values out of range are clamped: 4294967297 is 2^32 + 1, which would wrap to
    // level 1 if merely cut to 32 bits.
    const Case cases[] = {
        {{"Vexmire", "temp.sgc", "3"}, "temp.sgc", 3},
        {{"Vexmire", "temp.sgc"}, "", 0},
        // The desktop menu's start: "Vexmire %f 1" without a file.
        {{"Vexmire", "1"}, "", 0},
        {{"Vexmire"}, "", 0},
        {{"Vexmire", "a.sgc", "2", "extra"}, "", 0},
        {{"Vexmire", "a.sgc", "3abc"}, "a.sgc", 3},
        {{"Vexmire", "a.sgc", " 3"}, "a.sgc", 3},
        {{"Vexmire", "a.sgc", "\t+12"}, "a.sgc", 12},
        {{"Vexmire", "a.sgc", "-2"}, "a.sgc", -2},
        {{"Vexmire", "a.sgc", "abc"}, "a.sgc", 0},
        {{"Vexmire", "a.sgc", ""}, "a.sgc", 0},
        {{"Vexmire", "a.sgc", "4294967297"}, "a.sgc", std::numeric_limits<std::int32_t>::max()},
        {{"Vexmire", "a.sgc", "-4294967297"}, "a.sgc", std::numeric_limits<std::int32_t>::min()},
        {{"Vexmire", "my levels/b c.sgc", "1"}, "my levels/b c.sgc", 1},
    };
    for (const Case& c : cases) {
        const StartRequest request = ParseCommandLine(c.args);
        EXPECT_EQ(request.archivePath, c.path) << c.args.size() << " arguments";
        EXPECT_EQ(request.level, c.level) << c.args.back().u8string();
    }
}

TEST(DrawableSize, BoundsTheBoardPicture) {
    // 128 x 128 is 16384 cells and passes, while 129 x 128 is 16512 and fails. 1001 x 1 fails
    // despite its small area, so the width has a bound of its own.
    EXPECT_TRUE(IsDrawableSize(1, 1));
    EXPECT_TRUE(IsDrawableSize(100, 100));
    EXPECT_TRUE(IsDrawableSize(128, 128));
    EXPECT_TRUE(IsDrawableSize(1000, 16));
    EXPECT_FALSE(IsDrawableSize(129, 128));
    EXPECT_FALSE(IsDrawableSize(1001, 1));
    EXPECT_FALSE(IsDrawableSize(0, 5));
    EXPECT_FALSE(IsDrawableSize(5, -1));
    EXPECT_FALSE(IsDrawableSize(std::numeric_limits<std::int32_t>::max(), 1));
}

TEST(MessageText, DependsOnStateAndRecords) {
    struct Case {
        GameState state;
        std::int32_t recordMode;
        bool beaten;
        std::string text;
    };
    const std::string welcome =
        "Welcome to Vexmire.   To control Player 1: A-S-W-D and SPACE,  Player 2: I-J-K-L and "
        "-   Thanks for playing! :-)";
    // `beaten` changes the text just for record mode 2; modes 0 and -1 give the plain ending. The
    // welcome text ignores both values.
    const Case cases[] = {
        {GameState::Welcome, 0, false, welcome},
        {GameState::Welcome, 2, true, welcome},
        {GameState::Won, 0, true, "Gratulerer, du vant! :-) \n"},
        {GameState::Won, -1, false, "Gratulerer, du vant! :-) \n"},
        {GameState::Won, 2, true, "Gratulerer, du slo rekorden!!!!"},
        {GameState::Won, 2, false, "Du klarte ikke å slå rekorden."},
        {GameState::GameOver, 0, true, "Game over \n"},
        {GameState::GameOver, 2, true, "Game over. Du klarte å slå rekorden."},
        {GameState::GameOver, 2, false, "Game over. Du klarte ikke å slå rekorden."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageText(c.state, c.recordMode, c.beaten), c.text);
    }
}

}  // namespace
}  // namespace game
