#include "app/FileNames.h"
#include "game/HighscoreFile.h"
#include "game/Hovedvindu.h"

namespace game {

void Hovedvindu::CheckRecord() {
    if (recordMode <= 0) {
        return;
    }
    // An archive without a record file has no record yet: the one read for another
    // archive must not stand in for it. A cancelled Load Game leaves no record file.
    const RecordCheck check = CheckRecordFile(recordPath, score, loadTime);
    storedRecord = check.stored;
    recordBeaten = check.beaten;
    if (!check.error.empty() && !recordFailureReported) {
        // A score of 0 is computed and checked again at every redraw: one message is enough.
        recordFailureReported = true;
        // This runs while the end screen is drawn: the message waits until that is over.
        CallAfter([this, text = app::ErrorText(check.error)] { ShowError(text); });
    }
}

void Hovedvindu::OnHighscore(wxCommandEvent&) {
    if (state != GameState::Won && state != GameState::GameOver) {
        return;
    }
    const wxString text = "Highscore for level: " + app::ToText(archiveName) +
                          "\n\nPoeng:" + wxString::Format("%d", storedRecord);
    services.showMessage(text, "Highscore", wxOK | wxICON_INFORMATION, nullptr);
    score = 0;
}

}  // namespace game
