#include "game/BoardRendering.h"
#include "game/Hovedvindu.h"
#include "view/CellGeometry.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <vector>

namespace game {

void Hovedvindu::OnTimer(wxTimerEvent&) {
    if (state == GameState::Running) {
        Tick();
    }
}

void Hovedvindu::Tick() {
    // The labels show the values from before this tick's step.
    const auto show = [this](std::size_t index, std::int32_t number) {
        hudLabels[index]->SetLabel(wxString::Format("%s%d", kHudLabels[index].prefix, number));
    };
    show(0, playerOne->lives);
    if (board->PlayerCount() == 2) {
        show(1, playerTwo->lives);
    }
    show(2, board->CountEnemies());
    show(3, level);

    if (board->CountEnemies() == 0) {
        timer.Stop();
        ++level;
        if (SetUpLevel()) {
            SetState(GameState::Won);
        } else {
            board->SpawnEnemies();
            enemyTotal += board->CountEnemies();
            PlacePlayers();
            timer.Start(20);
        }
    } else if (playerOne->lives > 0 || (board->PlayerCount() == 2 && playerTwo->lives > 0)) {
        board->StepBoard(clock.Now());
    } else {
        SetState(GameState::GameOver);
        timer.Stop();
    }
    UpdateView();
}

bool Hovedvindu::SetUpLevel() {
    score = 0;
    if (level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        return true;
    }
    leveldata::Level& source = levels[static_cast<std::size_t>(level) - 1];
    // The old board erases its shots and enemies while the scene still holds its grid, its
    // size and its picture; only then do the next level's take their place.
    board.reset();
    // A fresh board picture is black: cells the grid drawing leaves out stay black until a
    // sprite is drawn there.
    boardPicture =
        view::RgbPicture(source.width * view::kCellPixels, source.height * view::kCellPixels);
    board = std::make_unique<Board>(scene, std::move(source.cells), source.width, source.height);
    boardView.SetPicture(&boardPicture, board->Width(), board->Height());
    twoPlayers = board->PlayerCount() >= 2;
    board->AttachPlayers(*playerOne, *playerTwo);
    return false;
}

void Hovedvindu::PlacePlayers() {
    // Placing a player erases the cell it stood on before: on a new level that may be a
    // wall, or the cell where the other player has just been placed. Those cells are drawn
    // again from the grid, and the players on top.
    std::vector<Helt*> placed{board->PlayerOne()};
    if (twoPlayers) {
        placed.push_back(board->PlayerTwo());
    }
    std::vector<Cell> before;
    for (Helt* player : placed) {
        before.push_back(player->GetCell());
    }
    placed[0]->PlaceAt(board->StartOne());
    if (twoPlayers) {
        placed[1]->PlaceAt(board->StartTwo());
    }
    for (const Cell& cell : before) {
        DrawGridCell(scene, cell.x, cell.y);
    }
    for (Helt* player : placed) {
        player->Draw();
    }
}

void Hovedvindu::UpdateView() {
    if (!ComposeView() || !canvas->IsShownOnScreen()) {
        return;
    }
    // The message screen is drawn whole; a running game shows only what changed.
    wxClientDC dc(canvas);
    PresentBackBuffer(dc, state != GameState::Running);
}

bool Hovedvindu::ComposeView() {
    if (!boardView.BackBuffer().IsOk()) {
        return false;
    }
    if (state == GameState::Running) {
        ComposeBackBuffer();
    } else {
        DrawMessageScreen();
    }
    return true;
}

void Hovedvindu::DrawMessageScreen() {
    const wxSize size = canvas->GetClientSize();
    // The text replaces the board in the back buffer: the board is composed whole next time.
    boardView.Invalidate();
    wxMemoryDC dc;
    dc.SelectObject(boardView.BackBuffer());
    dc.Clear();
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());

    if ((state == GameState::Won || state == GameState::GameOver) && recordMode > 0 && score == 0) {
        score = FinalScore(enemyTotal, clock.Now(), state == GameState::Won);
        CheckRecord();
    }
    const wxString text = MessageScreenText();
    dc.SetFont(messageFont);
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    dc.GetTextExtent(text, &textWidth, &textHeight);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(text, (size.GetWidth() - textWidth) / 2, (size.GetHeight() - textHeight) / 2);
    dc.SelectObject(wxNullBitmap);
}

}  // namespace game
