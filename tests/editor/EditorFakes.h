#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/GameLauncher.h"
#include "editor/UserPrompts.h"
#include "tests/support/FileBytes.h"

namespace editortest {

// Answers the editor's dialogs from scripted answers and records what was asked. A
// question without a scripted answer is cancelled, counted and passed to onUnexpected: the
// tests fail on it, the soak checks the count after each step.
class FakePrompts : public editor::UserPrompts {
public:
    explicit FakePrompts(std::function<void(const wxString&)> onUnexpected)
        : onUnexpected(std::move(onUnexpected)) {}

    struct NumberQuestion {
        wxWindow* parent;
        wxString message, prompt, caption;
        long value, min, max;
    };
    struct FileQuestion {
        wxString message, folder, defaultName, wildcard;
        long style;
    };
    struct YesNoQuestion {
        wxWindow* parent;
        wxString message, caption;
    };

    long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                   const wxString& caption, long value, long min, long max) override;
    bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) override;
    editor::SaveChoice AskSaveChanges(wxWindow* parent, const wxString& message,
                                      const wxString& caption) override;
    std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                       const wxString& folder, const wxString& defaultName,
                                       const wxString& wildcard, long style) override;
    void ShowError(wxWindow* parent, const wxString& message, const wxString& caption) override;

    // Scripted answers, used in order.
    std::deque<long> numbers;
    std::deque<bool> yesNoAnswers;
    std::deque<editor::SaveChoice> saveChoices;
    std::deque<std::optional<wxString>> files;

    std::vector<NumberQuestion> numberQuestions;
    std::vector<YesNoQuestion> yesNoQuestions;
    std::vector<YesNoQuestion> saveQuestions;
    std::vector<FileQuestion> fileQuestions;
    std::vector<wxString> errors;
    int unexpected = 0;

    // Forgets the scripted answers, the questions asked and the count of unexpected ones;
    // the errors shown stay.
    void ClearQuestions();

private:
    void Unexpected(const wxString& what);

    std::function<void(const wxString&)> onUnexpected;
};

// Records each start of the game instead of starting it.
class FakeLauncher : public editor::GameLauncher {
public:
    struct Launch {
        std::filesystem::path archiveName;
        int levelNumber;
        // What temp.sgc held when the game was started.
        std::vector<std::uint8_t> archiveBytes;
    };
    bool Start(const std::filesystem::path& archiveName, int levelNumber,
               std::string& error) override;

    std::vector<Launch> launches;
    // When set, starting fails with this message.
    std::optional<std::string> failure;
};

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

}  // namespace editortest
