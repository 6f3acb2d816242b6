#include <windows.h>

#include "tests/support/TestFiles.h"
#include "tests/support/TestFilesPlatform.h"

namespace testsupport {

Unblocker::Unblocker(const std::string& path) : path_(path) {
    HANDLE thread = nullptr;
    if (::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                          &thread, THREAD_TERMINATE, FALSE, 0)) {
        thread_ = reinterpret_cast<std::intptr_t>(thread);
    }
}

Unblocker::~Unblocker() {
    if (thread_ != 0) {
        ::CloseHandle(reinterpret_cast<HANDLE>(thread_));
    }
}

// A thread waiting in a call that opens, reads or writes goes on with an error once the
// call is cancelled.
void Unblocker::Unblock() {
    if (thread_ != 0) {
        ::CancelSynchronousIo(reinterpret_cast<HANDLE>(thread_));
    }
}

// Links need a right that only administrators and developer mode give; Wine may also
// report success without making one, so the link must be there afterwards.
bool MakeSymlink(const std::string& target, const std::string& link) {
    const std::filesystem::path to = std::filesystem::u8path(target);
    const std::filesystem::path at = std::filesystem::u8path(link);
    const std::filesystem::path resolved = to.is_absolute() ? to : at.parent_path() / to;
    DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    if (std::filesystem::is_directory(resolved)) {
        flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    }
    std::wstring stored = to.native();
    for (wchar_t& c : stored) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    if (!::CreateSymbolicLinkW(at.c_str(), stored.c_str(), flags)) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(at.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::vector<SpecialPath> SpecialPaths(const TempDir& dir) {
    std::vector<SpecialPath> files;
    if (std::filesystem::create_directory(std::filesystem::u8path(dir.File("folder.sgc")))) {
        files.push_back({dir.File("folder.sgc"), "it is a folder", true});
    }
    // Nothing is ever written to these: a save that wrongly went ahead would fail to
    // replace a device.
    for (const char* device :
         {"NUL", "con", "COM1", "LPT1", "aux.sgc", "nul.txt", "\\\\.\\NUL", "\\\\.\\COM1",
          "\\\\?\\GLOBALROOT\\Device\\Null", "CON .sgc", "nul:", "CONIN$"}) {
        files.push_back({device, "it is a device", true});
    }
    for (const char* pipe : {"\\\\localhost\\pipe\\vexmire", "\\\\?\\UNC\\localhost\\pipe\\vexmire",
                             "\\\\.\\UNC\\localhost\\pipe\\vexmire"}) {
        files.push_back({pipe, "it is a named pipe", true});
    }
    files.push_back({dir.File("nul.sgc"), "it is a device", true});
    return files;
}

}  // namespace testsupport
