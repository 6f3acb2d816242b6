#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "game/Board.h"
#include "game/GameClock.h"
#include "game/GameRules.h"
#include "game/GameServices.h"
#include "game/Helt.h"
#include "game/Scene.h"
#include "leveldata/Level.h"
#include "view/RgbPicture.h"
#include "view/ScaledView.h"

namespace game {

// Menu command and timer ids.
enum : int {
    kLoadGameId = 401,
    kExitId = 402,
    kAboutId = 404,
    kTimerId = 405,
    kHighscoreId = 406,
};

// The game's main window and the owner of all game state: the timer, the players, the
// board of the level being played, the pictures and the off-screen bitmaps.
class Hovedvindu : public wxFrame {
public:
    // Starts the archive at the level number when archivePath is not empty.
    Hovedvindu(const wxString& title, const wxPoint& pos, const wxSize& size,
               const std::filesystem::path& archivePath, std::int32_t levelNumber,
               GameServices services = GameServices::Default());
    ~Hovedvindu() override;

    // Whether the system made the frame; a window it refused holds nothing.
    bool IsMade() const { return GetHandle() != nullptr; }

    // Reads the archive and plays it from the level numbered `number` (from 1). An
    // archive that cannot be read, or holds a level too large to draw, is reported in a
    // message box and leaves the window as it was; false then.
    bool StartArchiveGame(const std::filesystem::path& path, std::int32_t number);
    // One step of a running game: HUD, level cleared or game over, or one board step;
    // then the view.
    void Tick();
    // Composes the back buffer for the current state and copies it onto the canvas.
    void UpdateView();

    // What the window shows and holds, for tests.
    GameState State() const { return state; }
    const Board* GetBoard() const { return board.get(); }
    Helt* PlayerOne() const { return playerOne.get(); }
    Helt* PlayerTwo() const { return playerTwo.get(); }
    bool TwoPlayers() const { return twoPlayers; }
    std::int32_t LevelNumber() const { return level; }
    std::int32_t EnemyTotal() const { return enemyTotal; }
    std::int32_t Score() const { return score; }
    std::int32_t RecordMode() const { return recordMode; }
    bool RecordBeaten() const { return recordBeaten; }
    std::int32_t StoredRecord() const { return storedRecord; }
    const std::filesystem::path& RecordPath() const { return recordPath; }
    const std::filesystem::path& ArchiveName() const { return archiveName; }
    const std::tm& LoadTime() const { return loadTime; }
    GameClock& Clock() { return clock; }
    wxTimer& Timer() { return timer; }
    wxWindow* Canvas() const { return canvas; }
    wxString HudText(int index) const;
    const wxStaticText& HudLabel(int index) const;
    // The text of the message screen for the current state.
    wxString MessageScreenText() const;
    const wxBitmap& BackBuffer() const { return boardView.BackBuffer(); }
    const view::RgbPicture& BoardBitmap() const { return boardPicture; }

private:
    // Builds the board of level `level`, attaches the players and draws it; true when the
    // archive has no such level.
    bool SetUpLevel();
    void PlacePlayers();
    void DrawMessageScreen();
    // Fills the back buffer for the current state; false when there is none yet.
    bool ComposeView();
    // Scales what changed in the board picture into the back buffer.
    void ComposeBackBuffer();
    // Copies what changed in the back buffer onto the target, or with `whole` all of it.
    void PresentBackBuffer(wxDC& target, bool whole);
    void ShowError(const wxString& text);
    // Every change of state goes through here: Highscore has something to show only once a
    // game has ended, and its menu item says so.
    void SetState(GameState next);
    // Compares the score with the stored record and stores a higher one.
    void CheckRecord();

    void OnTimer(wxTimerEvent& event);
    void OnCanvasPaint(wxPaintEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void OnDpiChanged(wxDPIChangedEvent& event);
    void OnCanvasKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnLoadGame(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHighscore(wxCommandEvent& event);

    GameServices services;
    bool twoPlayers = false;
    wxPanel* mainPanel = nullptr;
    wxPanel* hudPanel = nullptr;
    wxWindow* canvas = nullptr;
    // The message screen's font: the canvas's own at its DPI, as a memory context's default
    // font on Windows keeps its pixels at any DPI. Made when the DPI is known, not at every
    // tick, which on Windows would make a new system font each time.
    wxFont messageFont;
    std::array<wxStaticText*, 4> hudLabels{};
    GameClock clock;
    GamePictures pictures;
    view::RgbPicture boardPicture;
    // Holds the back buffer and shows the board picture in it, centred on black.
    view::ScaledView boardView{view::kBlack};
    Scene scene;
    // Declared before the board so that the board, which refers to them, goes first.
    std::unique_ptr<Helt> playerOne;
    std::unique_ptr<Helt> playerTwo;
    std::unique_ptr<Board> board;
    wxTimer timer;
    std::int32_t level = 0;
    GameState state = GameState::Welcome;
    std::int32_t recordMode = 0;
    leveldata::LevelArchive levels;
    std::int32_t enemyTotal = 0;
    std::int32_t score = 0;
    std::filesystem::path recordPath;
    std::tm loadTime{};
    bool recordBeaten = false;
    std::filesystem::path archiveName;
    std::int32_t storedRecord = 0;
    // A record that could not be stored has been reported since the last Load Game.
    bool recordFailureReported = false;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace game
