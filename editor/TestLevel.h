#pragma once

#include <filesystem>
#include <string>

#include "editor/GameLauncher.h"
#include "leveldata/Level.h"

namespace editor {

// The archive a test game plays, in the editor's working directory.
inline const std::filesystem::path kTestArchiveName = "temp.sgc";

// Writes the whole archive to temp.sgc and starts the game on it at the 1-based level.
// The game is not started when the file cannot be written. On failure returns false and
// sets error to a message naming the file or program and the problem.
bool StartTestGame(const leveldata::LevelArchive& levels, int levelNumber, GameLauncher& launcher,
                   std::string& error);

}  // namespace editor
