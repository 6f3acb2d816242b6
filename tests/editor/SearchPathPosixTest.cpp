/*
 * Checks that an empty entry in a colon-separated search path makes the game program be found in
 * the working folder, as a path starting with ".".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/GameLauncher.h"
#include "editor/ProgramSearch.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// As for the shell, an empty entry of the search path is the working folder.
TEST(FindGameProgram, EmptySearchPathEntryMeansTheWorkingDirectory) {
    testsupport::TempDir dir;
    const fs::path game = fs::path(dir.Path()) / editor::GameProgramFile();
    std::ofstream(game) << "#!/bin/sh\n";
    fs::permissions(game, fs::perms::owner_all);
    testsupport::WorkingDir cwd(dir.Path());
    // A trailing ":" leaves an empty last entry, and "::" an empty middle one. The first folder
    // does not exist, so the search must go on to them.
    EXPECT_EQ(editor::FindGameProgram("", dir.File("nonexistent").string() + ":"),
              fs::path(".") / editor::GameProgramFile());
    EXPECT_EQ(editor::FindGameProgram("", dir.File("nonexistent").string() + "::/nowhere"),
              fs::path(".") / editor::GameProgramFile());
}

}  // namespace
