// The programs' entry point on Windows; its POSIX twin is ProgramEntryPosix.cpp.
#include <wx/app.h>

#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/FailedAssertions.h"
#include "app/ProgramEntry.h"
#include "app/ProgramStart.h"
#include "app/StartFolder.h"
#include "leveldata/RegularFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Where the program was started when it moved to the user's folder.
std::optional<fs::path> startFolder;

fs::path KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR folder = nullptr;
    fs::path path;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &folder))) {
        path = folder;
    }
    ::CoTaskMemFree(folder);
    return path;
}

// The file of the running program; its name may be longer than MAX_PATH.
fs::path ProgramFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

fs::path TemporaryFolder() {
    std::wstring name(MAX_PATH + 1, L'\0');
    const DWORD length = ::GetTempPathW(static_cast<DWORD>(name.size()), name.data());
    name.resize(length <= name.size() ? length : 0);
    // The system ends the name with a separator, which a message would show.
    if (name.size() > 3 && name.back() == L'\\') {
        name.pop_back();
    }
    return name;
}

// The log starts over once it has reached this size, so that a program that fails at every
// start cannot fill the disk; the newest report is the one that matters.
constexpr ULONGLONG kLongestLog = 1 << 20;

bool LogIsFull(const fs::path& log) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return ::GetFileAttributesExW(log.c_str(), GetFileExInfoStandard, &data) &&
           (ULONGLONG{data.nFileSizeHigh} << 32 | data.nFileSizeLow) >= kLongestLog;
}

// A GUI program has no standard error that a user sees: the report of a failed assertion
// is added to a log in the user's local application data, which the report then names.
std::string KeepReport(const std::string& report) {
    const fs::path local = KnownFolder(FOLDERID_LocalAppData);
    if (local.empty()) {
        return {};
    }
    const fs::path folder = local / L"Vexmire";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const fs::path log = folder / L"failures.log";
    const bool full = LogIsFull(log);
    const HANDLE file = ::CreateFileW(
        log.c_str(), full ? GENERIC_WRITE : FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, full ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    DWORD written = 0;
    const bool kept =
        ::WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr) &&
        written == report.size();
    ::CloseHandle(file);
    return kept ? "This report is kept in " + leveldata::DisplayName(log) + "." : std::string();
}

}  // namespace

void SetFailedAssertionReport() {
    ReportFailedAssertionsToUser(KeepReport);
}

// A shortcut without a working folder, or the shell opening a file, may start the program
// in its own install folder or in the system's folder. Test Level's temp.sgc and the
// records belong to the user: the program then works in Documents\Vexmire instead, made
// and given the archives installed beside the programs on the first such start, or where
// Documents cannot take it (a locked or offline folder), in the local application data.
void LeaveDesktopStartFolder() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    const fs::path programFolder = ProgramFile().parent_path();
    if (error || !LeavesStartFolder(current, programFolder, KnownFolder(FOLDERID_Windows))) {
        return;
    }
    std::vector<fs::path> folders;
    for (const KNOWNFOLDERID* id : {&FOLDERID_Documents, &FOLDERID_LocalAppData}) {
        const fs::path known = KnownFolder(*id);
        if (!known.empty()) {
            folders.push_back(known / L"Vexmire");
        }
    }
    const wxString problem = EnterUsersFolder(folders, TemporaryFolder(), programFolder);
    if (fs::current_path(error) != current) {
        startFolder = current;
    }
    if (!problem.empty()) {
        // wx is not up yet: the system's own box says it, once, before the window opens.
        ::MessageBoxW(nullptr, problem.wc_str(), L"Vexmire", MB_OK | MB_ICONWARNING);
    }
}

std::vector<fs::path> ProgramArguments(int argc, const wxCmdLineArgsArray& argv) {
    std::vector<fs::path> args;
    for (int i = 0; i < argc; ++i) {
        args.emplace_back(argv[i].ToStdWstring());
    }
    return startFolder ? ArgumentsFromStartFolder(std::move(args), *startFolder) : args;
}

}  // namespace app

// A GUI program's entry: wx takes the wide command line from the system itself.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    return app::StartProgram([&] { return wxEntry(instance, previous, nullptr, show); });
}
