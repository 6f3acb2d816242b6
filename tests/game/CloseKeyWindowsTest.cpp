// Alt+F4 closes the game's window on Windows in every state, through the system's default
// handling of the key. Elsewhere the key is the window manager's.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "tests/game/GameTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace game {
namespace {

using testsupport::PumpUntil;

TEST(GameCloseKeyOnWindows, AltF4ClosesTheWindowBeforeDuringAndAfterAGame) {
    testsupport::TempDir dir;
    const std::filesystem::path archive = dir.File("close.sgc");
    gametest::WriteArchiveFile(archive, {{"1...", "E###"}});
    gametest::FakeServices services;
    Hovedvindu* window = gametest::MakeWindow(services);
    window->Timer().Stop();
    const wxWindowID id = window->GetId();
    // Each close is counted; all but the last are refused, so that the same window goes on
    // to the next state.
    int closes = 0;
    bool refuse = true;
    window->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closes;
        if (refuse && event.CanVeto()) {
            event.Veto();
        } else {
            event.Skip();
        }
    });
    gametest::GiveKeyboard(*window);
    wxUIActionSimulator input;
    const auto closesWithAltF4 = [&] {
        const int before = closes;
        input.Char(WXK_F4, wxMOD_ALT);
        return PumpUntil([&] { return closes > before; });
    };

    EXPECT_TRUE(closesWithAltF4()) << "welcome screen";
    ASSERT_TRUE(window->StartArchiveGame(archive, 1));
    window->Timer().Stop();
    EXPECT_TRUE(closesWithAltF4()) << "during a game";
    EXPECT_EQ(window->PlayerOne()->GetCell(), (Cell{0, 0}));
    window->PlayerOne()->lives = 0;
    window->Tick();
    ASSERT_EQ(window->State(), GameState::GameOver);
    refuse = false;
    EXPECT_TRUE(closesWithAltF4()) << "after a game";
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindWindowById(id) == nullptr; }))
        << "the window stays";
    if (wxWindow::FindWindowById(id) != nullptr) {
        gametest::DestroyWindow(window);
    }
}

}  // namespace
}  // namespace game
