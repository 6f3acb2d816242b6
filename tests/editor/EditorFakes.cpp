/*
 * Plays the user for the editor's dialogs and the system for its game launches. Each question is
 * recorded first, then answered from the front of the queue for its own kind of dialog, so answers
 * keep their order within a kind but not across kinds. An empty queue leads to Unexpected and a
 * cancelling answer, so the calling code can carry on. Errors and launches need no script: they
 * are just noted, and a launch succeeds unless a failure message is set.
 */
#include "tests/editor/EditorFakes.h"

namespace editortest {

long FakePrompts::AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                            const wxString& caption, long value, long min, long max) {
    numberQuestions.push_back({parent, message, prompt, caption, value, min, max});
    if (numbers.empty()) {
        Unexpected("unexpected number question: " + message);
        return -1;
    }
    // The range is recorded but not enforced: with min 0 and max 100, a scripted 500 still comes
    // back as 500.
    const long answer = numbers.front();
    numbers.pop_front();
    return answer;
}

bool FakePrompts::AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) {
    yesNoQuestions.push_back({parent, message, caption});
    if (yesNoAnswers.empty()) {
        Unexpected("unexpected question: " + message);
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

editor::SaveChoice FakePrompts::AskSaveChanges(wxWindow* parent, const wxString& message,
                                               const wxString& caption) {
    saveQuestions.push_back({parent, message, caption});
    if (saveChoices.empty()) {
        Unexpected("unexpected question: " + message);
        return editor::SaveChoice::Cancel;
    }
    const editor::SaveChoice answer = saveChoices.front();
    saveChoices.pop_front();
    return answer;
}

std::optional<wxString> FakePrompts::ChooseFile(wxWindow*, const wxString& message,
                                                const wxString& folder, const wxString& defaultName,
                                                const wxString& wildcard, long style) {
    fileQuestions.push_back({message, folder, defaultName, wildcard, style});
    if (files.empty()) {
        Unexpected("unexpected file dialog: " + message);
        return std::nullopt;
    }
    // An entry may itself be nullopt. That is a scripted cancel and is not counted as unexpected,
    // unlike an empty queue.
    std::optional<wxString> answer = files.front();
    files.pop_front();
    return answer;
}

void FakePrompts::ShowError(wxWindow*, const wxString& message, const wxString&) {
    errors.push_back(message);
}

bool FakeLauncher::Start(const std::filesystem::path& archiveName, int levelNumber,
                         std::string& error) {
    // The archive is read during the call, so later changes to the file don't alter the record.
    // Recording comes before the failure check, so failed starts appear in launches too.
    launches.push_back({archiveName, levelNumber, ReadFileBytes(archiveName)});
    if (failure) {
        error = *failure;
        return false;
    }
    return true;
}

void FakePrompts::ClearQuestions() {
    numbers.clear();
    yesNoAnswers.clear();
    saveChoices.clear();
    files.clear();
    numberQuestions.clear();
    yesNoQuestions.clear();
    saveQuestions.clear();
    fileQuestions.clear();
    unexpected = 0;
}

void FakePrompts::Unexpected(const wxString& what) {
    // Counted before the callback runs, so a callback that reads the count sees this question
    // included.
    ++unexpected;
    onUnexpected(what);
}

}  // namespace editortest
