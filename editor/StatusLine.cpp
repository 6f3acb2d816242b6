/*
 * Provides a status bar that refreshes a field only when its rectangle has pixels.
 */
#include "editor/StatusLine.h"

namespace editor {

StatusLine::StatusLine(wxWindow* parent, int fieldCount, long style, const wxString& name)
    : wxStatusBar(parent, wxID_ANY, style, name) {
    SetFieldsCount(fieldCount);
}

void StatusLine::DoUpdateStatusText(int field) {
    wxRect rect;
    // The rectangle is read only after GetFieldRect reports success.
    if (GetFieldRect(field, rect) && rect.width > 0 && rect.height > 0) {
        wxStatusBar::DoUpdateStatusText(field);
    }
}

}  // namespace editor
