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

// Keeps the document when the editor must end at once (a failed assertion): writes it to
// "recovered-STAMP.sgc" in the working folder, beside temp.sgc. Returns a sentence for the
// report that names the file with its folder, or says why it could not be written; nothing
// when there is no document.
std::string KeepRecoveryArchive(const leveldata::LevelArchive* levels, const std::string& stamp);

}  // namespace editor
