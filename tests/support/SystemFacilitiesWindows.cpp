/*
 * Implements the system-dependent test helpers with Windows calls, reporting false for the
 * facilities it does not provide.
 */
#include <windows.h>

#include <cstdlib>

#include "tests/support/SystemFacilities.h"

namespace testsupport {

bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path) {
    std::error_code error;
    // Any other kind ends at the first operand; the error code overload turns a failed creation
    // into false instead of an exception.
    return kind == SpecialFile::Folder && std::filesystem::create_directory(path, error);
}

std::optional<SpecialFile> SpecialFileAt(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // The failure value has all bits set, so testing the directory bit alone would take a missing
    // path for a folder.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return SpecialFile::Folder;
    }
    return std::nullopt;
}

std::filesystem::path EndlessDevice(const std::filesystem::path& folder,
                                    const std::string& suffix) {
    return folder / ("nul" + suffix);
}

bool MakeUnrunnable(const std::filesystem::path&) {
    return false;
}

void SetEnvironment(const std::string& name, const std::filesystem::path& value) {
    const std::wstring wideName(name.begin(), name.end());
    ::_wputenv_s(wideName.c_str(), value.c_str());
}

}  // namespace testsupport
