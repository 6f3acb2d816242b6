// File names as wide text, on Windows; the POSIX twin is FileNamesPosix.cpp.
#include "app/FileNames.h"

namespace app {

// File names are wide text on Windows, as wxString is.
std::filesystem::path ToPath(const wxString& text) {
    return text.ToStdWstring();
}

wxString ToText(const std::filesystem::path& path) {
    return wxString(path.wstring());
}

wxString ErrorText(const std::string& message) {
    return wxString::FromUTF8(message);
}

}  // namespace app
