#pragma once

#include <filesystem>
#include <string>

namespace editor {

// Starts the game on an archive file at a level, without waiting for it.
class GameLauncher {
public:
    virtual ~GameLauncher() = default;

    // False, with a message naming the program and the problem in error, when the game
    // cannot be started.
    virtual bool Start(const std::filesystem::path& archiveName, int levelNumber,
                       std::string& error) = 0;
};

// The game program (GameProgramFile(): "Vexmire", "Vexmire.exe" on Windows): the one in
// programFolder when it lies there, otherwise the first one on searchPath (folders
// separated by SearchPathSeparator()); empty when there is none.
std::filesystem::path FindGameProgram(const std::filesystem::path& programFolder,
                                      const std::filesystem::path::string_type& searchPath);

// The folder the running editor program lies in.
std::filesystem::path EditorProgramFolder();

// Starts the game as a separate process, without a shell, in the editor's working
// directory: the program with the archive name and the level number as its arguments.
class ProcessGameLauncher final : public GameLauncher {
public:
    explicit ProcessGameLauncher(std::filesystem::path programFolder);
    bool Start(const std::filesystem::path& archiveName, int levelNumber,
               std::string& error) override;

private:
    std::filesystem::path programFolder;
};

}  // namespace editor
