#include <wx/app.h>

#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <system_error>

#include "view/FailedAssertions.h"
#include "view/ProgramEntry.h"

namespace view {
namespace {

namespace fs = std::filesystem;

// Where the program was started when it moved to the user's folder (see WinMain).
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

bool IsWithin(const fs::path& folder, const fs::path& outer) {
    if (outer.empty()) {
        return false;
    }
    const fs::path relative = folder.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

// A shortcut without a working folder, or the shell opening a file, may start the program
// in its own install folder or in the system's folder. Test Level's temp.sgc and the
// records belong to the user: the program then works in Documents\Vexmire instead.
void LeaveProgramAndSystemFolders() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) {
        return;
    }
    wchar_t program[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    const fs::path programFolder =
        length > 0 && length < MAX_PATH ? fs::path(program).parent_path() : fs::path();
    if (!fs::equivalent(current, programFolder, error) &&
        !IsWithin(current, KnownFolder(FOLDERID_Windows))) {
        return;
    }
    const fs::path documents = KnownFolder(FOLDERID_Documents);
    if (documents.empty()) {
        return;
    }
    const fs::path userFolder = documents / L"Vexmire";
    fs::create_directories(userFolder, error);
    fs::current_path(userFolder, error);
    if (!error) {
        startFolder = current;
    }
}

}  // namespace

std::vector<fs::path> ProgramArguments(int argc, const wxCmdLineArgsArray& argv) {
    std::vector<fs::path> args;
    for (int i = 0; i < argc; ++i) {
        fs::path arg = argv[i].ToStdWstring();
        // A file named relative to the folder the program was started in keeps meaning it.
        std::error_code error;
        if (i > 0 && startFolder && arg.is_relative() && fs::exists(*startFolder / arg, error)) {
            arg = *startFolder / arg;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

}  // namespace view

// A GUI program's entry: wx takes the wide command line from the system itself.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    view::LeaveProgramAndSystemFolders();
    view::ReportFailedAssertionsAndExit();
    return wxEntry(instance, previous, nullptr, show);
}
