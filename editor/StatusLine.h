#pragma once

#include <wx/statusbr.h>

namespace editor {

// The editor's status bar. Squeezed below its own borders, a status bar computes fields of
// negative size, and refreshing such a field hands GTK an invalid rectangle, which it
// reports as a bug on the terminal. A field without pixels has nothing to show, so its
// refresh is left out; the text is kept and shown once the bar has room again.
class StatusLine : public wxStatusBar {
public:
    StatusLine(wxWindow* parent, int fieldCount, long style, const wxString& name);

protected:
    void DoUpdateStatusText(int field) override;
};

}  // namespace editor
