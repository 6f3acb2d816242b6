/*
 * Builds the levels, boards, windows and input that the game's tests run on. Rows of text become a
 * level, which goes into an archive file or straight into a BoardFixture, where the board draws
 * into a picture without any window. Window tests give a FakeServices to MakeWindow and finish
 * with DestroyWindow; the services must outlive the window, because their callbacks point back
 * into them. PressKey and RunCommand hand events directly to the handlers, while GiveKeyboard
 * prepares the window for simulated system input.
 */
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/uiaction.h>

#include "leveldata/Archive.h"
#include "leveldata/TileCode.h"
#include "tests/support/WxTestSupport.h"
#include "view/CellGeometry.h"

namespace gametest {

using leveldata::TileCode;

// The first row sets the width. An empty list or a row shorter than the first throws from at(),
// while extra characters in a longer row are ignored. For example {"1...", "E###"} gives 4 x 2
// cells with the enemy at (0, 1).
leveldata::Level LevelFromRows(const std::vector<std::string>& rows) {
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = static_cast<std::int32_t>(rows.at(0).size());
    leveldata::Level level = leveldata::MakeLevel(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            TileCode code = TileCode::Empty;
            switch (rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x))) {
                case '#':
                    code = TileCode::Wall;
                    break;
                case '1':
                    code = TileCode::PlayerOneStart;
                    break;
                case '2':
                    code = TileCode::PlayerTwoStart;
                    break;
                case 'E':
                    code = TileCode::EnemyStart;
                    break;
                // Any other character, not just '.', leaves the cell empty, so a mistyped one goes
                // unnoticed here.
                default:
                    break;
            }
            level.At(x, y) = leveldata::ToByte(code);
        }
    }
    return level;
}

void WriteArchiveFile(const std::filesystem::path& path,
                      const std::vector<std::vector<std::string>>& levels) {
    leveldata::LevelArchive archive;
    for (const auto& rows : levels) {
        archive.push_back(LevelFromRows(rows));
    }
    std::string error;
    // A fatal failure leaves this function but not the calling test, which runs on without the
    // file.
    ASSERT_TRUE(leveldata::WriteArchive(path, archive, error)) << error;
}

BoardFixture::BoardFixture(const std::vector<std::string>& rows)
    : pictures(game::GamePictures::Load()) {
    // The board picture is still empty here. It gets its size below by assignment, which keeps the
    // same object, so a reference or pointer to it stays valid.
    pictures.FillSlots(scene, boardPicture);
    one = game::Helt::MakePlayerOne(scene);
    two = game::Helt::MakePlayerTwo(scene);
    leveldata::Level level = LevelFromRows(rows);
    boardPicture =
        view::RgbPicture(level.width * view::kCellPixels, level.height * view::kCellPixels);
    // The cells are moved out of the level, but its width and height are plain numbers that the
    // move leaves intact.
    board = std::make_unique<game::Board>(scene, std::move(level.cells), level.width, level.height);
    board->AttachPlayers(*one, *two);
    one->PlaceAt(board->StartOne());
    // Both players are attached in any case, but the second is placed only if the board counts
    // two.
    if (board->PlayerCount() == 2) {
        two->PlaceAt(board->StartTwo());
    }
}

// The board goes first, while the players, scene and picture it was set up with still exist.
BoardFixture::~BoardFixture() {
    board.reset();
}

// Draws the expected cell into a blank picture and compares colours pixel by pixel. Cell (2, 1) is
// read from pixel (2 * kCellPixels, kCellPixels) on. Without `under`, the masked parts of the tile
// must match the blank picture. The cell has to lie on the board, as nothing here checks it.
bool CellShows(const view::RgbPicture& board, game::Cell cell, const view::Tile& tile,
               const view::Tile* under) {
    view::RgbPicture expected(view::kCellPixels, view::kCellPixels);
    if (under != nullptr) {
        expected.DrawTile(*under, 0, 0, true);
    }
    expected.DrawTile(tile, 0, 0, true);
    for (int y = 0; y < view::kCellPixels; ++y) {
        for (int x = 0; x < view::kCellPixels; ++x) {
            const view::Rgb got =
                board.Pixel(view::kCellPixels * cell.x + x, view::kCellPixels * cell.y + y);
            const view::Rgb want = expected.Pixel(x, y);
            if (got.red != want.red || got.green != want.green || got.blue != want.blue) {
                return false;
            }
        }
    }
    return true;
}

// The callbacks capture `this` and read `chosen` and `now` when called, so a test may change them
// after the window is made.
game::GameServices FakeServices::Make() {
    game::GameServices services;
    services.chooseArchive = [this](wxWindow*) {
        ++dialogCalls;
        return chosen;
    };
    services.showMessage = [this](const wxString& text, const wxString& caption, long, wxWindow*) {
        messages.push_back(text.utf8_string());
        captions.push_back(caption.utf8_string());
    };
    services.localTime = [this] { return now; };
    return services;
}

game::Hovedvindu* MakeWindow(FakeServices& services, const std::filesystem::path& archive,
                             std::int32_t level) {
    auto* window = new game::Hovedvindu("Vexmire", wxPoint(60, 70), wxSize(800, 600), archive,
                                        level, services.Make());
    window->Clock().Set(1000);
    return window;
}

void DestroyWindow(game::Hovedvindu* window) {
    // Deletion is deferred until events are processed, so without the pumping the window would
    // outlive this call.
    window->Destroy();
    testsupport::PumpEvents();
}

void GiveKeyboard(game::Hovedvindu& window) {
    window.Show();
    window.Raise();
    // Lets the window appear on screen before the canvas takes the focus and its screen position
    // is used to place the pointer.
    testsupport::PumpEvents();
    window.Canvas()->SetFocus();
    wxUIActionSimulator().MouseMove(window.Canvas()->GetScreenPosition() + wxPoint(20, 20));
    testsupport::PumpEvents();
}

// Goes straight to the canvas's handler, so it needs no keyboard focus and is handled before it
// returns. No key-up or character event follows.
void PressKey(game::Hovedvindu& window, int keyCode) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(window.Canvas());
    window.Canvas()->GetEventHandler()->ProcessEvent(event);
}

void RunCommand(game::Hovedvindu& window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

}  // namespace gametest
