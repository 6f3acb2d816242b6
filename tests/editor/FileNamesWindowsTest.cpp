// Names that only Windows can have: UTF-16 with a surrogate that lacks its pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/ArchiveFiles.h"
#include "editor/GameLauncher.h"
#include "editor/ProgramSearch.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

const std::wstring kUnpaired(1, wchar_t(0xD800));
const std::string kShown = "\xEF\xBF\xBD";  // U+FFFD

// The editor's own messages name such a file as the level data library does, instead of
// ending the program in a conversion that throws. NTFS takes such names; Wine's file system
// does not, so the file is reached through a folder of that name that ".." leaves at once.
TEST(FileNamesWindows, UnpairedSurrogateInANameIsShownAndEndsNothing) {
    testsupport::TempDir dir;
    const fs::path folder = fs::path(dir.Path()) / (L"levels" + kUnpaired);
    const std::string shownFolder = (fs::path(dir.Path()) / L"levels").u8string() + kShown;

    const fs::path::string_type savedPath = editor::SearchPath();
    testsupport::SetEnvironment("PATH", dir.Path());
    editor::ProcessGameLauncher launcher(folder);
    std::string error;
    EXPECT_FALSE(launcher.Start("temp.sgc", 1, error));
    testsupport::SetEnvironment("PATH", savedPath);
    EXPECT_NE(error.find(" is neither in " + shownFolder + " nor"), std::string::npos) << error;

    std::ofstream(dir.File("empty.sgc"), std::ios::binary).write("\0\0\0\0", 4);
    EXPECT_FALSE(editor::ReadArchiveForEditing(folder / L".." / L"empty.sgc", error));
    EXPECT_EQ(error, shownFolder + "\\..\\empty.sgc: the archive holds no levels.");
}

}  // namespace
