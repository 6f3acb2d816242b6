#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/GameLauncher.h"
#include "editor/ProgramSearch.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Windows search paths often end in ";", and an editor opened on a file in a downloads
// folder works there: neither an empty nor a relative entry finds a program planted in
// the working folder; an absolute entry does.
TEST(FindGameProgram, EmptyAndRelativeSearchPathEntriesAreSkipped) {
    testsupport::TempDir dir;
    const fs::path downloads = fs::path(dir.Path()) / L"downloads";
    fs::create_directories(downloads / L"sub");
    for (const fs::path& folder : {downloads, downloads / L"sub"}) {
        std::ofstream(folder / editor::GameProgramFile()) << "planted";
    }
    testsupport::WorkingDir cwd(downloads.u8string());
    const fs::path::string_type nowhere = (fs::path(dir.Path()) / L"nowhere").native();
    const fs::path::string_type searchPaths[] = {nowhere + L";", nowhere + L";;", L".;" + nowhere,
                                                 L"sub;" + nowhere, L"sub"};
    for (const fs::path::string_type& searchPath : searchPaths) {
        EXPECT_EQ(editor::FindGameProgram(fs::path(dir.Path()) / L"own", searchPath), fs::path())
            << fs::path(searchPath).u8string();
    }
    EXPECT_EQ(
        editor::FindGameProgram(fs::path(dir.Path()) / L"own", nowhere + L";" + downloads.native()),
        downloads / editor::GameProgramFile());
}

}  // namespace
