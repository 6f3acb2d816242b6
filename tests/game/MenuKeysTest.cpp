// The keyboard on the real window, through real key presses: the menus open from it in every
// state, and while a game runs the players get every key that is not the menus'.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

#include "tests/game/GameTestSupport.h"
#include "tests/support/MenuWatch.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace game {
namespace {

using testsupport::PumpUntil;

class MenuKeysTest : public ::testing::Test {
protected:
    MenuKeysTest() {
        // Player one in the top left corner, free to move right and down; the enemy keeps
        // the level going.
        gametest::WriteArchiveFile(archive, {{"1....", ".....", "E####"}});
        window = gametest::MakeWindow(services);
        window->Timer().Stop();
        menus = std::make_unique<testsupport::MenuWatch>(*window);
        gametest::GiveKeyboard(*window);
    }
    ~MenuKeysTest() override {
        menus.reset();
        gametest::DestroyWindow(window);
    }

    void StartGame() {
        ASSERT_TRUE(window->StartArchiveGame(archive, 1));
        window->Timer().Stop();
        ASSERT_EQ(window->PlayerOne()->GetCell(), (Cell{0, 0}));
    }

    ::testing::AssertionResult OpensStartMenu(
        const std::function<void()>& press, const std::function<void()>& whileOpen = [] {}) {
        return menus->Opens(0, press, whileOpen);
    }

    // F10 opens the menu bar: GTK opens its first menu at once, Windows marks its title,
    // and the down arrow opens it.
    void PressF10() {
        input.Char(WXK_F10);
        input.Char(WXK_DOWN);
    }
    void PressAltS() { input.Char('s', wxMOD_ALT); }

    // Expects a real 'd' to move player one one cell to the right of `from`: then no earlier
    // key moved it, and the keyboard is on the board.
    void ExpectMovedRightFrom(Cell from) {
        input.Char('d');
        const Cell to{from.x + 1, from.y};
        EXPECT_TRUE(PumpUntil([&] { return window->PlayerOne()->GetCell() == to; }))
            << "player one stands at (" << window->PlayerOne()->GetCell().x << ", "
            << window->PlayerOne()->GetCell().y << ")";
    }

    testsupport::TempDir dir;
    const std::filesystem::path archive = dir.File("keys.sgc");
    gametest::FakeServices services;
    wxUIActionSimulator input;
    Hovedvindu* window = nullptr;
    std::unique_ptr<testsupport::MenuWatch> menus;
};

TEST_F(MenuKeysTest, F10AndAltSOpenTheStartMenuBeforeDuringAndAfterAGame) {
    EXPECT_TRUE(OpensStartMenu([this] { PressF10(); })) << "welcome screen, F10";
    EXPECT_TRUE(OpensStartMenu([this] { PressAltS(); })) << "welcome screen, Alt+S";

    StartGame();
    EXPECT_TRUE(OpensStartMenu([this] { PressF10(); })) << "during a game, F10";
    EXPECT_TRUE(OpensStartMenu([this] { PressAltS(); })) << "during a game, Alt+S";
    // S is player one's key down: with Alt it was the menu's alone.
    ExpectMovedRightFrom({0, 0});

    window->PlayerOne()->lives = 0;
    window->Tick();
    ASSERT_EQ(window->State(), GameState::GameOver);
    EXPECT_TRUE(OpensStartMenu([this] { PressF10(); })) << "after a game, F10";
    EXPECT_TRUE(OpensStartMenu([this] { PressAltS(); })) << "after a game, Alt+S";
}

TEST_F(MenuKeysTest, KeysPressedWhileAMenuIsOpenReachNoPlayer) {
    StartGame();
    EXPECT_TRUE(OpensStartMenu([this] { PressAltS(); },
                               [this] {
                                   // Player one's keys right and down, and player two's, none
                                   // of them the menu's.
                                   for (const char key : {'d', 's', 'k', 'j'}) {
                                       input.Char(key);
                                   }
                               }));
    ExpectMovedRightFrom({0, 0});
}

TEST_F(MenuKeysTest, LoadGameFromTheMenuGivesTheBoardTheKeyboard) {
    // Outside a game the keys go on to the window, so Tab may have taken the keyboard
    // from the board before the game starts.
    input.Char(WXK_TAB);
    testsupport::PumpEvents();
    services.chosen = archive;
    EXPECT_TRUE(OpensStartMenu([this] { PressAltS(); }, [this] { input.Char('l'); }));
    ASSERT_TRUE(PumpUntil([this] { return window->State() == GameState::Running; }))
        << "Load Game was not chosen";
    window->Timer().Stop();
    ExpectMovedRightFrom({0, 0});
}

}  // namespace
}  // namespace game
