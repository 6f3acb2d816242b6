#pragma once

#include <wx/string.h>

#include <filesystem>
#include <string>

// File names between the GUI's text and the file calls, one file per platform. A path
// keeps the system's own form (bytes on POSIX, wide text on Windows) from the dialogs and
// the command line down to the file calls, so that no name is lost on the way.

namespace app {

// A file name from a dialog or another GUI text.
std::filesystem::path ToPath(const wxString& text);

// A file name for the GUI to show.
wxString ToText(const std::filesystem::path& path);

// A message from the level data library, which names files in UTF-8 (leveldata::DisplayName).
wxString ErrorText(const std::string& message);

}  // namespace app
