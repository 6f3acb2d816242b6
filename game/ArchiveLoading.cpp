#include "game/Hovedvindu.h"

#include <wx/filename.h>

#include "leveldata/Archive.h"

namespace game {

void Hovedvindu::StartArchiveGame(const std::string& path, std::int32_t number) {
    std::string error;
    std::optional<leveldata::LevelArchive> archive = leveldata::ReadArchive(path, error);
    if (!archive) {
        ShowError(wxString::FromUTF8(error));
        return;
    }
    // Every level that this game may reach must fit into a board picture.
    for (std::size_t i = number > 0 ? static_cast<std::size_t>(number) - 1 : 0; i < archive->size();
         ++i) {
        const leveldata::Level& candidate = (*archive)[i];
        if (!IsDrawableSize(candidate.width, candidate.height)) {
            ShowError(wxString::Format(
                "%s: level %zu is %d x %d cells, too large to play (at most %lld cells, "
                "and at most %d on either side).",
                wxString::FromUTF8(path), i + 1, candidate.width, candidate.height,
                static_cast<long long>(kMaxDrawableCells), kMaxDrawableSide));
            return;
        }
    }

    score = 0;
    // The old board refers to the old players: it goes first, so nothing can reach a
    // released player through it.
    board.reset();
    playerOne = Helt::MakePlayerOne(scene);
    playerTwo = Helt::MakePlayerTwo(scene);
    levels = std::move(*archive);
    level = number;
    if (SetUpLevel()) {
        state = GameState::Won;
        canvas->Refresh();
        return;
    }
    board->SpawnEnemies();
    PlacePlayers();
    enemyTotal += board->CountEnemies();
    state = GameState::Running;
    timer.Start(20);
}

}  // namespace game

namespace game {

void Hovedvindu::OnLoadGame(wxCommandEvent&) {
    score = 0;
    loadTime = services.localTime();
    recordMode = 0;
    recordBeaten = false;
    recordPath.clear();
    // Records are kept from here on, whatever the user answers.
    recordMode = 2;
    const std::optional<std::string> chosen = services.chooseArchive(this);
    if (!chosen) {
        return;
    }
    const wxFileName chosenFile(wxString(chosen->c_str(), *wxConvFileName));
    archiveName = std::string(chosenFile.GetFullName().fn_str());
    recordPath = RecordPathFor(archiveName);
    StartArchiveGame(*chosen, 1);
}

}  // namespace game
