// Where the editor looks for the game on POSIX systems; its twin is ProgramSearchWindows.cpp.
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "editor/ProgramSearch.h"

namespace editor {

std::filesystem::path GameProgramFile() {
    return "Vexmire";
}

std::filesystem::path::value_type SearchPathSeparator() {
    return ':';
}

std::optional<std::filesystem::path> SearchPathFolder(const std::filesystem::path& entry) {
    return entry.empty() ? "." : entry;
}

std::filesystem::path::string_type SearchPath() {
    const char* path = std::getenv("PATH");
    // getenv gives null for an unset variable, and a string must not be built from null.
    return path ? path : "";
}

bool IsProgram(const std::filesystem::path& file) {
    std::error_code error;
    // Folders can carry execute permission too, so the file type is tested first; the error_code
    // overload reports failure without throwing.
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace editor
