#pragma once

#include <wx/cmdargs.h>

#include <filesystem>
#include <vector>

// The entry point of both programs, one file per platform, linked into each program: it
// runs the start-up of ProgramStart.h, which starts the wx application that the program
// declares with wxIMPLEMENT_APP_NO_MAIN.
//  - POSIX: main() keeps the arguments exactly as the system passed them.
//  - Windows: WinMain, so that the program needs no console; wx reads the command line
//    as wide text itself.

namespace app {

// The program's arguments, program name first, as file names. On POSIX they are the bytes
// the system passed to main: the application's own argv holds them converted through the
// locale, which cannot convert every file name (a name with "ø" under the C locale), and
// leaves out those it cannot convert at all (Latin-1 bytes under a UTF-8 locale). The
// options that GTK took out of argv are left out. On Windows they are the application's own
// argv, which is wide.
std::vector<std::filesystem::path> ProgramArguments(int argc, const wxCmdLineArgsArray& argv);

}  // namespace app
