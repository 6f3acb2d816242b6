/*
 * Puts the editor's questions to the user as modal wxWidgets dialogs and reduces each outcome to a
 * plain value. Each method builds its dialog locally, runs it through the show callable given at
 * construction, and reads any answer before the dialog is destroyed. Where there is an answer to
 * give, an unexpected result id counts as a refusal.
 */
#include "editor/UserPrompts.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/utils.h>

#include <utility>

namespace editor {

// Inside the parentheses, show is the parameter; it is moved into the member that the other
// methods call.
WxUserPrompts::WxUserPrompts(view::ShowDialog show) : show(std::move(show)) {}

long WxUserPrompts::AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                              const wxString& caption, long value, long min, long max) {
    wxNumberEntryDialog dialog(parent, message, prompt, caption, value, min, max);
    // -1 means cancelled, so a caller can tell that from an entered number only while min is 0 or
    // more.
    return show(dialog) == wxID_OK ? dialog.GetValue() : -1;
}

bool WxUserPrompts::AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) {
    wxMessageDialog dialog(parent, message, caption, wxYES_NO | wxICON_QUESTION);
    return show(dialog) == wxID_YES;
}

SaveChoice WxUserPrompts::AskSaveChanges(wxWindow* parent, const wxString& message,
                                         const wxString& caption) {
    wxMessageDialog dialog(parent, message, caption,
                           wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE);
    // Only the labels change: the button reading "Save" still returns wxID_YES, which the switch
    // relies on.
    dialog.SetYesNoCancelLabels("Save", "Don't Save", "Cancel");
    switch (show(dialog)) {
        case wxID_YES:
            return SaveChoice::Save;
        case wxID_NO:
            return SaveChoice::DontSave;
        // Closing the dialog ends here too, so changes are given up only on an explicit wxID_NO.
        default:
            return SaveChoice::Cancel;
    }
}

std::optional<wxString> WxUserPrompts::ChooseFile(wxWindow* parent, const wxString& message,
                                                  const wxString& folder,
                                                  const wxString& defaultName,
                                                  const wxString& wildcard, long style) {
    // Always named, because Windows opens a dialog without a folder wherever it likes (Wine
    // on the Desktop), not in the working folder where Test Level writes temp.sgc.
    wxFileDialog dialog(parent, message, folder.empty() ? wxGetCwd() : folder, defaultName,
                        wildcard, style);
    if (show(dialog) != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetPath();
}

void WxUserPrompts::ShowError(wxWindow* parent, const wxString& message, const wxString& caption) {
    wxMessageDialog dialog(parent, message, caption, wxOK | wxICON_ERROR);
    show(dialog);
}

}  // namespace editor
