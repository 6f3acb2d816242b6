// The Linux start-up rule: started by the desktop in the home folder or the root, the
// programs work in the user's XDG data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "view/StartFolder.h"

namespace view {
namespace {

namespace fs = std::filesystem;

TEST(StartFolderPosix, TheGameFolderFollowsTheXdgDataHome) {
    struct Row {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins, even without a home folder. Unset, empty and relative values
    // all fall back to .local/share under home. When home is null or empty too, the result is an
    // empty path, not one relative to the current folder.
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
        // Streaming a null char pointer is undefined, so unset values are replaced by a word
        // before they reach the failure message.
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
    // Trailing slashes make no difference, but the match covers whole paths: /home/adam merely
    // begins with the text of /home/ada and stays. With an empty home, only the root is left.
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

}  // namespace
}  // namespace view
