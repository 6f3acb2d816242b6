#include "game/Hovedvindu.h"

#include "app/FileNames.h"
#include "leveldata/Archive.h"

namespace game {

bool Hovedvindu::StartArchiveGame(const std::filesystem::path& path, std::int32_t number) {
    std::string error;
    std::optional<leveldata::LevelArchive> archive = leveldata::ReadArchive(path, error);
    if (!archive) {
        ShowError(app::ErrorText(error));
        return false;
    }
    // Every level that this game may reach must fit into a board picture: the start level
    // and those after it. A number that names no level reaches none, and the game is won.
    const std::size_t first = number > 0 ? static_cast<std::size_t>(number) - 1 : archive->size();
    for (std::size_t i = first; i < archive->size(); ++i) {
        const leveldata::Level& candidate = (*archive)[i];
        if (!IsDrawableSize(candidate.width, candidate.height)) {
            ShowError(wxString::Format(
                "%s: level %zu is %d x %d cells, too large to play (at most %lld cells, "
                "and at most %d on either side).",
                app::ToText(path), i + 1, candidate.width, candidate.height,
                static_cast<long long>(kMaxDrawableCells), kMaxDrawableSide));
            return false;
        }
    }

    if (archive->empty()) {
        // The game ends as won at once below; the player learns why first.
        ShowError(wxString::Format("%s holds no levels.", app::ToText(path)));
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
        SetState(GameState::Won);
        canvas->Refresh();
        return true;
    }
    board->SpawnEnemies();
    PlacePlayers();
    enemyTotal += board->CountEnemies();
    SetState(GameState::Running);
    timer.Start(20);
    // Outside a game the keys may have moved the keyboard elsewhere; the players need it.
    canvas->SetFocus();
    return true;
}

}  // namespace game

namespace game {

void Hovedvindu::OnLoadGame(wxCommandEvent&) {
    score = 0;
    loadTime = services.localTime();
    recordMode = 0;
    recordBeaten = false;
    recordPath.clear();
    recordFailureReported = false;
    // Records are kept from here on, whatever the user answers.
    recordMode = 2;
    const std::optional<std::filesystem::path> chosen = services.chooseArchive(this);
    if (!chosen) {
        return;
    }
    const std::filesystem::path name = chosen->filename();
    // An archive that cannot be played leaves the records as after a cancel, so that a game
    // still running never stores its record under that archive's name.
    if (StartArchiveGame(*chosen, 1)) {
        archiveName = name;
        recordPath = RecordPathFor(archiveName);
    }
}

}  // namespace game
