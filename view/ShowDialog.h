#pragma once

#include <functional>

#include <wx/dialog.h>

namespace view {

// Shows a built dialog modally and gives its return code. Both programs build their dialogs
// and hand them to one of these, so that tests can look at a dialog instead of showing it.
using ShowDialog = std::function<int(wxDialog& dialog)>;

// What the programs themselves use: wxDialog::ShowModal.
inline int ShowModally(wxDialog& dialog) {
    return dialog.ShowModal();
}

}  // namespace view
