#include <windows.h>

#include <cstdlib>
#include <memory>

#include "tests/support/TestFiles.h"

namespace testsupport {

bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path) {
    std::error_code error;
    return kind == SpecialFile::Folder && std::filesystem::create_directory(path, error);
}

std::optional<SpecialFile> SpecialFileAt(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return SpecialFile::Folder;
    }
    return std::nullopt;
}

// Links need a right that only administrators and developer mode give; Wine may also
// report success without making one, so the link must be there afterwards.
bool MakeSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
    const std::filesystem::path resolved =
        target.is_absolute() ? target : link.parent_path() / target;
    DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    if (std::filesystem::is_directory(resolved)) {
        flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    }
    const std::wstring stored = std::filesystem::path(target).make_preferred().native();
    if (!::CreateSymbolicLinkW(link.c_str(), stored.c_str(), flags)) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool MakeAnotherUsersSymlink(const std::filesystem::path&, const std::filesystem::path&) {
    return false;  // links have no owner of their own here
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

namespace platform {

// A thread waiting in a call that opens, reads or writes goes on with an error once the
// call is cancelled.
std::function<void()> Unblocker(const std::filesystem::path&) {
    HANDLE thread = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                           &thread, THREAD_TERMINATE, FALSE, 0)) {
        return [] {};
    }
    const std::shared_ptr<void> owned(thread, ::CloseHandle);
    return [owned] { ::CancelSynchronousIo(owned.get()); };
}

// Nothing is ever written to these: a save that wrongly went ahead would fail to replace a
// device.
std::vector<SpecialPath> SystemDevices(const std::filesystem::path& folder) {
    std::vector<SpecialPath> files;
    for (const char* device :
         {"NUL", "con", "COM1", "LPT1", "aux.sgc", "nul.txt", "\\\\.\\NUL", "\\\\.\\COM1",
          "\\\\?\\GLOBALROOT\\Device\\Null", "CON .sgc", "nul:", "CONIN$"}) {
        files.push_back({device, "it is a device", true});
    }
    for (const char* pipe : {"\\\\localhost\\pipe\\vexmire", "\\\\?\\UNC\\localhost\\pipe\\vexmire",
                             "\\\\.\\UNC\\localhost\\pipe\\vexmire"}) {
        files.push_back({pipe, "it is a named pipe", true});
    }
    files.push_back({EndlessDevice(folder, ".sgc"), "it is a device", true});
    return files;
}

}  // namespace platform

}  // namespace testsupport
