// Where the editor looks for the game on Windows; its twin is ProgramSearchPosix.cpp.
#include <cstdlib>
#include <system_error>

#include "editor/ProgramSearch.h"

namespace editor {

std::filesystem::path GameProgramFile() {
    return L"Vexmire.exe";
}

std::filesystem::path::value_type SearchPathSeparator() {
    return L';';
}

std::optional<std::filesystem::path> SearchPathFolder(const std::filesystem::path& entry) {
    if (!entry.is_absolute()) {
        return std::nullopt;
    }
    return entry;
}

std::filesystem::path::string_type SearchPath() {
    const wchar_t* path = ::_wgetenv(L"PATH");
    return path ? path : L"";
}

// Windows has no execute permission: any ordinary file named like the program runs.
bool IsProgram(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace editor
