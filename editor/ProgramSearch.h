#pragma once

#include <filesystem>
#include <optional>

namespace editor {

// How this platform names and finds a program, for starting the game. One source file
// per platform implements it.

// The game program's file name: "Vexmire", or "Vexmire.exe" on Windows.
std::filesystem::path GameProgramFile();

// What separates the folders of the search path: ':', or ';' on Windows.
std::filesystem::path::value_type SearchPathSeparator();

// The folder that an entry of the search path stands for, or nothing when the entry is
// not searched. POSIX: an empty entry is the working folder, as for the shell. Windows:
// empty and relative entries are skipped, since the working folder there is often where
// a file was opened (a downloads folder), and a program planted beside it would start.
std::optional<std::filesystem::path> SearchPathFolder(const std::filesystem::path& entry);

// The environment's search path (PATH); empty when it has none.
std::filesystem::path::string_type SearchPath();

// Whether file is a program that may be started: an ordinary file that the user may run.
bool IsProgram(const std::filesystem::path& file);

}  // namespace editor
