#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "leveldata/Level.h"

namespace editor {

// The largest level side the editor makes and shows, in cells.
constexpr int kMaxLevelSide = 100;

// Reads an archive for editing. Refuses, with a message naming the file and the problem,
// a file that cannot be read or is corrupt, an archive without levels (the editor always
// shows a level), and levels larger than the editor can show.
std::optional<leveldata::LevelArchive> ReadArchiveForEditing(const std::filesystem::path& path,
                                                             std::string& error);

}  // namespace editor
