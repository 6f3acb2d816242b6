#pragma once

#include <wx/string.h>

#include <filesystem>
#include <system_error>
#include <vector>

// Where the programs do their work. A desktop starts them in a folder where nothing of the
// game's belongs: on Linux the home folder itself or the root, on Windows the program's own
// folder or the system's. There they work in the user's game folder instead, so that the
// records and Test Level's temp.sgc do not land loose, and the bundled archives wait there
// to be played. Anywhere else the folder the program was started in stays its working
// folder: a player who starts the game in a folder of levels keeps their records there.

namespace app {

// The user's game folder on Linux: vexmire under $XDG_DATA_HOME, or under
// ~/.local/share when that is unset, empty or relative. Empty when no home is known either.
std::filesystem::path XdgGameFolder(const char* xdgDataHome, const char* home);

// The Linux rule: whether a program started in `start` works in the user's game folder
// instead, being started in the home folder itself or in the root. Both paths are compared as
// given (the caller passes them without links), apart from a trailing separator.
bool IsDesktopStartFolder(const std::filesystem::path& start, const std::filesystem::path& home);

// The Windows rule: whether a program started in `current` works in the user's game folder
// (Documents\Vexmire) instead, being started in its own folder, or in the Windows folder or
// a folder within it, where a shell or a shortcut without a working folder may start it.
// Folders that exist compare by identity, so that any spelling of one counts (the 8.3 short
// form C:\PROGRA~1, another drive letter mapped to it); names compare as Windows compares
// them: without regard to case, "/" as "\", a "\\?\" prefix before a drive and separators
// at the end ignored.
bool LeavesStartFolder(const std::filesystem::path& current,
                       const std::filesystem::path& programFolder,
                       const std::filesystem::path& windowsFolder);

// The arguments of a program that moved from `start` to another working folder: a relative
// archive name, the first argument, keeps naming the file in the start folder. The other
// arguments (the level number) stay as they are.
std::vector<std::filesystem::path> ArgumentsFromStartFolder(
    std::vector<std::filesystem::path> arguments, const std::filesystem::path& start);

// Copies each archive that the package ships (demo.sgc) from the `bundled` folder into
// `folder`, never over a file of that name there; no other file of `bundled` is copied. A
// shipped archive missing from `bundled` (a program run from its build folder) is left out.
// Returns false when a copy failed.
bool CopyBundledArchives(const std::filesystem::path& bundled, const std::filesystem::path& folder);

// Makes the user's game folder when it is missing and makes it the working folder; the start
// that makes it copies the bundled archives into it, so later starts leave a player's copies
// and deletions alone. The folder appears only with every copy complete: when a copy fails,
// nothing is left, and the next start tries again. Returns whether the program now works
// there: when the folder cannot be made, filled or entered, the working folder stays as it
// was, with the reason in `why` when given.
bool EnterGameFolder(const std::filesystem::path& folder, const std::filesystem::path& bundled,
                     std::error_code* why = nullptr);

// Where a program that leaves its start folder on Windows works instead: the first of the
// user's game folders `folders` (Documents\Vexmire, then %LOCALAPPDATA%\Vexmire) that
// EnterGameFolder can make and enter, and when none can, the folder `spare` (the user's
// temporary folder) as it is, never the program's own. Returns what the user must be told:
// nothing when a game folder was entered, otherwise each folder with why it cannot be used
// and where the files go.
wxString EnterUsersFolder(const std::vector<std::filesystem::path>& folders,
                          const std::filesystem::path& spare, const std::filesystem::path& bundled);

}  // namespace app
