// File names as bytes, on POSIX systems; the Windows twin is FileNamesWindows.cpp.
#include "app/FileNames.h"

namespace app {

// File names are bytes; wx converts them the way it converts every file name.
std::filesystem::path ToPath(const wxString& text) {
    return std::string(text.fn_str());
}

wxString ToText(const std::filesystem::path& path) {
    return wxString(path.c_str(), *wxConvFileName);
}

wxString ErrorText(const std::string& message) {
    return wxString(message.c_str(), *wxConvFileName);
}

}  // namespace app
