// The Windows start-up rule meets folders that Windows spells in more than one way.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "app/StartFolder.h"
#include "tests/support/TestFiles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The 8.3 short form of an existing path, or the path itself when it has none.
fs::path ShortForm(const fs::path& path) {
    std::wstring name(32768, L'\0');
    const DWORD length =
        ::GetShortPathNameW(path.c_str(), name.data(), static_cast<DWORD>(name.size()));
    name.resize(length < name.size() ? length : 0);
    return name.empty() ? path : fs::path(name);
}

// The shell may start a program in its folder's short form (C:\PROGRA~1\Vexmire): it is
// still the program's folder, and a folder within the Windows folder so spelled is too.
TEST(StartFolderWindows, ShortFormsOfTheProgramAndWindowsFoldersAreTheSameFolders) {
    testsupport::TempDir dir;
    const fs::path program = fs::path(dir.Path()) / L"Program Files Long" / L"Vexmire Game";
    const fs::path windows = fs::path(dir.Path()) / L"Windows Folder Long";
    const fs::path system = windows / L"System32 Long";
    const fs::path levels = fs::path(dir.Path()) / L"Level Folder Long";
    for (const fs::path& folder : {program, system, levels}) {
        fs::create_directories(folder);
    }
    if (ShortForm(program) == program) {
        GTEST_SKIP() << "the file system gives no short names";
    }
    EXPECT_TRUE(LeavesStartFolder(ShortForm(program), program, windows));
    EXPECT_TRUE(LeavesStartFolder(ShortForm(windows), program, windows));
    EXPECT_TRUE(LeavesStartFolder(ShortForm(system), program, windows));
    EXPECT_TRUE(LeavesStartFolder(system, program, ShortForm(windows)));
    EXPECT_FALSE(LeavesStartFolder(ShortForm(levels), program, windows));
    EXPECT_FALSE(LeavesStartFolder(ShortForm(program / L".."), program, windows));
}

}  // namespace
}  // namespace app
