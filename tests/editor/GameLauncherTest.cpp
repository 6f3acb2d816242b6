/*
 * Checks how the game program is looked up and what the launcher reports when it is not there. The
 * tests put small script files under the game's own file name into temporary folders, join those
 * folders into a search path, and compare the path found with the one expected. The launcher test
 * swaps the process's PATH for its duration, so it has to put the old value back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/GameLauncher.h"
#include "editor/ProgramSearch.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The game program's file ("Vexmire", "Vexmire.exe" on Windows) in folder.
fs::path MakeGame(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path game = folder / editor::GameProgramFile();
    std::ofstream(game) << "#!/bin/sh\n";
    // On POSIX systems a file made by a stream has no execute bit, so the owner's is added here.
    fs::permissions(game, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    return game;
}

fs::path::string_type SearchPath(const std::vector<fs::path>& folders) {
    fs::path::string_type path;
    for (const fs::path& folder : folders) {
        // The separator goes between folders only, so the list neither starts nor ends with an
        // empty entry.
        if (!path.empty()) {
            path += editor::SearchPathSeparator();
        }
        path += folder.native();
    }
    return path;
}

TEST(FindGameProgram, PrefersTheEditorsOwnFolderThenTheSearchPath) {
    testsupport::TempDir dir;
    const fs::path own = dir.File("own");
    const fs::path first = dir.File("first");
    const fs::path second = dir.File("second");
    fs::create_directories(own);
    const fs::path secondGame = MakeGame(second);
    const auto searchPath = SearchPath({first, second});

    // The first folder does not exist yet, so this lookup also has to get past a missing entry.
    EXPECT_EQ(editor::FindGameProgram(own, searchPath), secondGame);

    if (testsupport::MakeUnrunnable(MakeGame(first))) {
        EXPECT_EQ(editor::FindGameProgram(own, searchPath), secondGame)
            << "a file that cannot be run is skipped";
    }

    // Made last, since a game in the editor's own folder would win all the lookups above.
    const fs::path ownGame = MakeGame(own);
    EXPECT_EQ(editor::FindGameProgram(own, searchPath), ownGame);
}

TEST(FindGameProgram, FindsNothingWhenTheGameIsNowhere) {
    testsupport::TempDir dir;
    const fs::path bin = dir.File("bin");
    fs::create_directories(bin / editor::GameProgramFile());  // a folder, not a program
    EXPECT_EQ(editor::FindGameProgram(bin, bin.native()), fs::path());
    EXPECT_EQ(editor::FindGameProgram(dir.Path(), {}), fs::path());
}

TEST(ProcessGameLauncher, SaysSoWhenTheGameCannotBeFound) {
    testsupport::TempDir dir;
    const fs::path::string_type savedPath = editor::SearchPath();
    testsupport::SetEnvironment("PATH", dir.Path());
    editor::ProcessGameLauncher launcher(dir.Path());
    std::string error;
    EXPECT_FALSE(launcher.Start("temp.sgc", 1, error));
    testsupport::SetEnvironment("PATH", savedPath);
    EXPECT_NE(error.find(editor::GameProgramFile().u8string()), std::string::npos) << error;
    EXPECT_NE(error.find(fs::path(dir.Path()).u8string()), std::string::npos) << error;
}

}  // namespace
