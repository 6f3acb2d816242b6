#pragma once

#include <filesystem>

namespace editor {

// How this platform names and finds a program, for starting the game. One source file
// per platform implements it.

// The game program's file name: "Vexmire", or "Vexmire.exe" on Windows.
std::filesystem::path GameProgramFile();

// What separates the folders of the search path: ':', or ';' on Windows.
std::filesystem::path::value_type SearchPathSeparator();

// The environment's search path (PATH); empty when it has none.
std::filesystem::path::string_type SearchPath();

// Whether file is a program that may be started: an ordinary file that the user may run.
bool IsProgram(const std::filesystem::path& file);

}  // namespace editor
