#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// The rules by which the programs choose their working folder at start-up and read their
// arguments, apart from the system calls (view/ProgramEntry*.cpp), so that they can be
// tested on every system.

namespace view {

// Whether a program started in `current` should work in the user's own folder instead:
// when `current` is the program's own folder, or the Windows folder or a folder within
// it, where a shell or a shortcut without a working folder may start it. Names compare as
// Windows compares them: without regard to case, "/" as "\", a "\\?\" prefix before a
// drive and separators at the end ignored.
bool LeavesStartFolder(const std::filesystem::path& current,
                       const std::filesystem::path& programFolder,
                       const std::filesystem::path& windowsFolder);

// The arguments, program name first, as the program uses them once it works elsewhere
// than `startFolder`: the archive (the first argument after the program's name), when it
// is relative and names a file in the start folder, is made to name that file. The
// others, such as the level number, stay as they were given.
std::vector<std::filesystem::path> ArgumentsFromStartFolder(
    std::vector<std::filesystem::path> args,
    const std::optional<std::filesystem::path>& startFolder,
    const std::function<bool(const std::filesystem::path&)>& exists);

}  // namespace view
