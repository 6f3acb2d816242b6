#include "game/HighscoreFile.h"
#include "game/Hovedvindu.h"
#include "view/FileNames.h"

namespace game {

void Hovedvindu::CheckRecord() {
    if (recordMode <= 0) {
        return;
    }
    // An archive without a readable record file has no record yet: the one read for
    // another archive must not stand in for it.
    storedRecord = ReadStoredRecord(recordPath).value_or(0);
    if (!(storedRecord < score)) {
        recordBeaten = false;
        return;
    }
    recordBeaten = true;
    // A cancelled Load Game leaves no highscore file to store the record in.
    if (recordPath.empty()) {
        return;
    }
    std::string error;
    if (!WriteHighscoreRecord(recordPath, score, loadTime, error) && !recordFailureReported) {
        // A score of 0 is computed and checked again at every redraw: one message is enough.
        recordFailureReported = true;
        // This runs while the end screen is drawn: the message waits until that is over.
        CallAfter([this, text = view::ErrorText(error)] { ShowError(text); });
    }
}

void Hovedvindu::OnHighscore(wxCommandEvent&) {
    if (state != GameState::Won && state != GameState::GameOver) {
        return;
    }
    const wxString text = "Highscore for level: " + view::ToText(archiveName) +
                          "\n\nPoeng:" + wxString::Format("%d", storedRecord);
    services.showMessage(text, "Highscore", wxOK | wxICON_INFORMATION, nullptr);
    score = 0;
}

}  // namespace game
