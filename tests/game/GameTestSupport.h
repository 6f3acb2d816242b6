#pragma once

#include <wx/bitmap.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/GameServices.h"
#include "game/Helt.h"
#include "game/Hovedvindu.h"
#include "game/Scene.h"
#include "leveldata/Level.h"

namespace gametest {

// A level drawn as rows of text: '.' empty, '#' wall, '1' and '2' the players' start
// cells, 'E' an enemy cell.
leveldata::Level LevelFromRows(const std::vector<std::string>& rows);

// Writes an archive of the given levels (each as rows) to path.
void WriteArchiveFile(const std::filesystem::path& path,
                      const std::vector<std::vector<std::string>>& levels);

// A board built from rows with both players attached and placed on their start cells, as
// a level start does, drawing into its own board picture.
struct BoardFixture {
    explicit BoardFixture(const std::vector<std::string>& rows);
    ~BoardFixture();

    game::Scene scene;
    game::GamePictures pictures;
    view::RgbPicture boardPicture;
    std::unique_ptr<game::Helt> one;
    std::unique_ptr<game::Helt> two;
    std::unique_ptr<game::Board> board;
};

// Whether the cell of the board picture shows exactly the tile drawn over `under` (each
// with its mask).
bool CellShows(const view::RgbPicture& board, game::Cell cell, const view::Tile& tile,
               const view::Tile* under = nullptr);

// Services for tests: messages are collected instead of shown, the file dialog answers
// with `chosen` (nothing means cancel), and the local time is fixed.
struct FakeServices {
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    std::optional<std::filesystem::path> chosen;
    int dialogCalls = 0;
    std::tm now{};

    game::GameServices Make();
};

// The real main window, frozen clock at 1000 ms, shown at 800 x 600.
game::Hovedvindu* MakeWindow(FakeServices& services, const std::filesystem::path& archive = {},
                             std::int32_t level = 0);
void DestroyWindow(game::Hovedvindu* window);

// Shows the window in front, with the pointer over its canvas and the keyboard on the canvas,
// for keys from wxUIActionSimulator: without a window manager the keyboard follows the
// pointer.
void GiveKeyboard(game::Hovedvindu& window);

// Sends a key-down event with the key code to the window's canvas.
void PressKey(game::Hovedvindu& window, int keyCode);
// Sends a menu command to the window.
void RunCommand(game::Hovedvindu& window, int id);

}  // namespace gametest
