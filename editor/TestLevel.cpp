/*
 * Writes the levels to the temporary archive, then has the launcher start the game on it and
 * passes on its result.
 */
#include "editor/TestLevel.h"

#include "leveldata/Archive.h"

namespace editor {

bool StartTestGame(const leveldata::LevelArchive& levels, int levelNumber, GameLauncher& launcher,
                   std::string& error) {
    if (!leveldata::WriteArchive(kTestArchiveName, levels, error,
                                 leveldata::NameChosenBy::Program)) {
        // The writer's own message follows the prefix, keeping the cause.
        error = "The level cannot be tested: " + error;
        return false;
    }
    return launcher.Start(kTestArchiveName, levelNumber, error);
}

}  // namespace editor
