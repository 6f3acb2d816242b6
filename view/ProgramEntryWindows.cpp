#include <wx/app.h>

#include <windows.h>

#include "view/ProgramEntry.h"

namespace view {

std::vector<std::filesystem::path> ProgramArguments(int argc, const wxCmdLineArgsArray& argv) {
    std::vector<std::filesystem::path> args;
    for (int i = 0; i < argc; ++i) {
        args.emplace_back(argv[i].ToStdWstring());
    }
    return args;
}

}  // namespace view

// A GUI program's entry: wx takes the wide command line from the system itself.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    return wxEntry(instance, previous, nullptr, show);
}
