#pragma once

#include <optional>

#include <wx/string.h>
#include <wx/window.h>

#include "view/ShowDialog.h"

namespace editor {

// The answers to the question whether to save the changes before the window closes.
enum class SaveChoice { Save, DontSave, Cancel };

// The modal questions and messages of the editor, behind one interface so that every
// command can run without a dialog on screen.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // The number entered, or -1 when the dialog was cancelled.
    virtual long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                           const wxString& caption, long value, long min, long max) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) = 0;
    // Save, Don't Save or Cancel; closing the box is Cancel.
    virtual SaveChoice AskSaveChanges(wxWindow* parent, const wxString& message,
                                      const wxString& caption) = 0;
    // The full name of the chosen file, or nothing when the dialog was cancelled. The
    // dialog opens in `folder`, or in the working folder when it is empty.
    virtual std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                               const wxString& folder, const wxString& defaultName,
                                               const wxString& wildcard, long style) = 0;
    virtual void ShowError(wxWindow* parent, const wxString& message, const wxString& caption) = 0;
};

// The wxWidgets dialogs: each is built here and handed to `show`, which shows it modally
// and gives its return code. Tests pass a `show` that looks at the dialog instead.
class WxUserPrompts final : public UserPrompts {
public:
    explicit WxUserPrompts(view::ShowDialog show = view::ShowModally);

    long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                   const wxString& caption, long value, long min, long max) override;
    bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) override;
    SaveChoice AskSaveChanges(wxWindow* parent, const wxString& message,
                              const wxString& caption) override;
    std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                       const wxString& folder, const wxString& defaultName,
                                       const wxString& wildcard, long style) override;
    void ShowError(wxWindow* parent, const wxString& message, const wxString& caption) override;

private:
    view::ShowDialog show;
};

}  // namespace editor
