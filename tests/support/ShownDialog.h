#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <vector>

namespace testsupport {

// What a dialog would have shown, read off a dialog that was built but not shown.
struct ShownDialog {
    wxWindow* parent = nullptr;
    wxString title;
    // The file and message dialogs.
    wxString message;
    long style = 0;
    // The message dialog's Yes, No and Cancel labels, as given.
    std::vector<wxString> labels;
    // The file dialog.
    wxString wildcard, directory, fileName;
    bool isFileDialog = false;
    // The number dialog: its texts, and its spin control's range and value.
    std::vector<wxString> texts;
    int min = -1, max = -1, value = -1;
    bool isNumberDialog = false;
};

// Reads the file, message and number dialogs; of any other only the parent and title.
ShownDialog LookAt(wxDialog& dialog);

}  // namespace testsupport
