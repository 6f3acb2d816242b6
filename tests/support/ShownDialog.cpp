/*
 * Copies what a dialog would show into a plain record. The parent and title are read from any
 * dialog; after that the first dynamic_cast that succeeds picks the kind, and the fields of the
 * other kinds keep their defaults.
 */
#include "tests/support/ShownDialog.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace testsupport {

ShownDialog LookAt(wxDialog& dialog) {
    ShownDialog shown;
    shown.parent = dialog.GetParent();
    shown.title = dialog.GetTitle();
    if (auto* file = dynamic_cast<wxFileDialog*>(&dialog)) {
        shown.isFileDialog = true;
        shown.message = file->GetMessage();
        shown.style = file->GetWindowStyleFlag();
        shown.wildcard = file->GetWildcard();
        shown.directory = file->GetDirectory();
        shown.fileName = file->GetFilename();
    } else if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
        shown.message = box->GetMessage();
        // The message dialog holds its buttons and icon in a style of its own, so the window style
        // flag is not used here.
        shown.style = box->GetMessageDialogStyle();
        shown.labels = {box->GetYesLabel(), box->GetNoLabel(), box->GetCancelLabel()};
    } else if (dynamic_cast<wxNumberEntryDialog*>(&dialog) != nullptr) {
        shown.isNumberDialog = true;
        // The texts and the range are read from the child windows, with the texts in child order.
        // Without a wxSpinCtrl among them, min, max and value stay -1.
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                shown.texts.push_back(text->GetLabel());
            } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
                shown.min = spin->GetMin();
                shown.max = spin->GetMax();
                shown.value = spin->GetValue();
            }
        }
    }
    return shown;
}

}  // namespace testsupport
