// The programs' entry point on POSIX systems; its Windows twin is ProgramEntryWindows.cpp.
#include <wx/app.h>
#include <wx/strconv.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "app/FailedAssertions.h"
#include "app/ProgramEntry.h"
#include "app/ProgramStart.h"
#include "app/StartFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> rawArguments;
// Where the program was started when it moved to the user's game folder.
std::optional<fs::path> startFolder;

// The bundled archives lie at a fixed place relative to the installed programs.
fs::path BundledArchiveFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return program.parent_path() / VEXMIRE_BUNDLED_ARCHIVES;
}

}  // namespace

// Where a program started from a terminal or a desktop entry keeps its standard error.
void SetFailedAssertionReport() {
    ReportFailedAssertionsAndExit();
}

// Started by the desktop (in the home folder or the root), the program works in the user's
// game folder, made and given the bundled archives on the first such start. When the folder
// cannot be made or entered, it stays where it was started, without a word.
void LeaveDesktopStartFolder() {
    std::error_code error;
    const fs::path start = fs::current_path(error);
    const char* home = std::getenv("HOME");
    if (error || home == nullptr || *home == '\0') {
        return;
    }
    // The working folder comes without links; so must the home folder it is compared with.
    const fs::path realHome = fs::weakly_canonical(home, error);
    if (error || !IsDesktopStartFolder(start, realHome)) {
        return;
    }
    const fs::path folder = XdgGameFolder(std::getenv("XDG_DATA_HOME"), home);
    if (!folder.empty() && EnterGameFolder(folder, BundledArchiveFolder())) {
        startFolder = start;
    }
}

std::vector<fs::path> ProgramArguments(int argc, const wxCmdLineArgsArray& argv) {
    // wx leaves out of its argv each argument that the locale cannot convert (Latin-1 bytes
    // under a UTF-8 locale); GTK then takes its own options out of the rest. The raw bytes
    // are kept for every argument but GTK's: one that wx left out, and one that matches the
    // next of wx's arguments once converted the way wx converted it.
    std::vector<fs::path> args;
    int next = 0;
    for (const std::string& raw : rawArguments) {
        if (wxConvLocal.ToWChar(nullptr, 0, raw.c_str()) == wxCONV_FAILED) {
            args.emplace_back(raw);
        } else if (next < argc && wxString(raw.c_str(), wxConvLocal) == argv[next]) {
            args.emplace_back(raw);
            ++next;
        }
    }
    return startFolder ? ArgumentsFromStartFolder(std::move(args), *startFolder) : args;
}

}  // namespace app

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) would end the program in the middle of a save, with the
    // editor's unsaved edits: ignored, it makes the write fail with EFBIG, which the save
    // reports as any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    app::rawArguments.assign(argv, argv + argc);
    return app::StartProgram([&] { return wxEntry(argc, argv); });
}
