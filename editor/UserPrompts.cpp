#include "editor/UserPrompts.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

namespace editor {

long WxUserPrompts::AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                              const wxString& caption, long value, long min, long max) {
    return wxGetNumberFromUser(message, prompt, caption, value, min, max, parent);
}

bool WxUserPrompts::AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption) {
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

std::optional<wxString> WxUserPrompts::ChooseFile(wxWindow* parent, const wxString& message,
                                                  const wxString& defaultName,
                                                  const wxString& wildcard, long style) {
    wxFileDialog dialog(parent, message, wxEmptyString, defaultName, wildcard, style);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetPath();
}

void WxUserPrompts::ShowError(wxWindow* parent, const wxString& message, const wxString& caption) {
    wxMessageBox(message, caption, wxOK | wxICON_ERROR, parent);
}

}  // namespace editor
