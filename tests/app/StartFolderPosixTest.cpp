// The Linux start-up rule: started by the desktop in the home folder or the root, the
// programs work in the user's XDG data folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/StartFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFiles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(StartFolderPosix, TheGameFolderFollowsTheXdgDataHome) {
    struct Row {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    const Row rows[] = {
        {nullptr, "/home/ada", "/home/ada/.local/share/vexmire"},
        {"", "/home/ada", "/home/ada/.local/share/vexmire"},
        {"/data/ada", "/home/ada", "/data/ada/vexmire"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/vexmire"},
        {"/data/ada", nullptr, "/data/ada/vexmire"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(XdgGameFolder(row.xdgDataHome, row.home), row.expected)
            << (row.xdgDataHome ? row.xdgDataHome : "(unset)") << ", "
            << (row.home ? row.home : "(unset)");
    }
}

TEST(StartFolderPosix, OnlyTheHomeFolderItselfAndTheRootAreLeft) {
    struct Row {
        fs::path start;
        fs::path home;
        bool leave;
    };
    const Row rows[] = {
        {"/home/ada", "/home/ada", true},
        {"/home/ada", "/home/ada/", true},
        {"/home/ada/", "/home/ada", true},
        {"/", "/home/ada", true},
        {"/", "", true},
        {"/home/ada/levels", "/home/ada", false},
        {"/home/ada/.local/share/vexmire", "/home/ada", false},
        {"/home", "/home/ada", false},
        {"/home/adam", "/home/ada", false},
        {"/srv/levels", "", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsDesktopStartFolder(row.start, row.home), row.leave)
            << row.start << " with home " << row.home;
    }
}

// A first start on a full disk, here a file-size limit: the copy is cut short, so the game
// folder is not made at all, nothing is left beside it, and the next start copies in full.
TEST(StartFolderPosix, ACopyCutShortLeavesNothingAndTheNextStartCopiesAgain) {
    testsupport::TempDir dir;
    const fs::path start = fs::current_path();
    const fs::path bundled = fs::path(dir.Path()) / "bundled";
    const fs::path data = fs::path(dir.Path()) / "data";
    const fs::path folder = data / "vexmire";
    fs::create_directories(bundled);
    const std::string demo(4096, 'd');
    std::ofstream(bundled / "demo.sgc", std::ios::binary) << demo;

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    limit.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool entered = EnterGameFolder(folder, bundled);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(entered);
    EXPECT_EQ(fs::current_path(), start);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 0)
        << "something was left beside the game folder";

    ASSERT_TRUE(EnterGameFolder(folder, bundled));
    fs::current_path(start);
    EXPECT_EQ(testsupport::ReadFileText(folder / "demo.sgc"), demo);
}

}  // namespace
}  // namespace app
