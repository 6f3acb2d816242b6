#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "editor/GameLauncher.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

void MakeFile(const std::string& path, bool executable) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(FindGameProgram, PrefersTheEditorsOwnFolderThenTheSearchPath) {
    testsupport::TempDir dir;
    const std::string own = dir.File("own");
    const std::string first = dir.File("first");
    const std::string second = dir.File("second");
    fs::create_directories(own);
    MakeFile(second + "/Vexmire", true);
    const std::string searchPath = first + ":" + second;

    EXPECT_EQ(editor::FindGameProgram(own, searchPath), second + "/Vexmire");

    MakeFile(first + "/Vexmire", false);
    EXPECT_EQ(editor::FindGameProgram(own, searchPath), second + "/Vexmire")
        << "a file that cannot be run is skipped";

    MakeFile(own + "/Vexmire", true);
    EXPECT_EQ(editor::FindGameProgram(own, searchPath), own + "/Vexmire");
}

TEST(FindGameProgram, FindsNothingWhenTheGameIsNowhere) {
    testsupport::TempDir dir;
    fs::create_directories(dir.File("bin/Vexmire"));  // a folder, not a program
    EXPECT_EQ(editor::FindGameProgram(dir.File("bin"), dir.File("bin")), "");
    EXPECT_EQ(editor::FindGameProgram(dir.Path(), ""), "");
}

TEST(FindGameProgram, EmptySearchPathEntryMeansTheWorkingDirectory) {
    testsupport::TempDir dir;
    MakeFile(dir.File("Vexmire"), true);
    testsupport::WorkingDir cwd(dir.Path());
    EXPECT_EQ(editor::FindGameProgram("", "/nonexistent:"), "./Vexmire");
}

TEST(ProcessGameLauncher, SaysSoWhenTheGameCannotBeFound) {
    testsupport::TempDir dir;
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.Path().c_str(), 1);
    editor::ProcessGameLauncher launcher(dir.Path());
    std::string error;
    EXPECT_FALSE(launcher.Start("temp.sgc", 1, error));
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_NE(error.find("Vexmire"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.Path()), std::string::npos) << error;
}

}  // namespace
