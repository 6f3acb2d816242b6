#include <gtest/gtest.h>

#include <set>
#include <string>

#include "view/ProgramEntryRules.h"

namespace view {
namespace {

namespace fs = std::filesystem;

// A program started in its own folder or in the Windows folder, however the shell spells
// them, works in the user's folder instead; anywhere else it stays.
TEST(StartFolder, ProgramAndWindowsFoldersAreLeftHoweverTheyAreSpelled) {
    const fs::path program = "C:\\Program Files\\Vexmire";
    const fs::path windows = "C:\\Windows";
    const std::pair<const char*, bool> cases[] = {
        {"C:\\Windows", true},
        {"C:\\WINDOWS\\system32", true},
        {"c:\\windows\\system32", true},
        {"C:\\Windows\\System32\\", true},
        {"\\\\?\\C:\\Windows\\System32", true},
        {"C:/Windows/System32", true},
        {"C:\\WindowsApps", false},
        {"C:\\", false},
        {"C:\\Program Files\\Vexmire", true},
        {"c:\\PROGRAM FILES\\vexmire\\", true},
        {"C:\\Program Files\\Vexmire\\levels", false},
        {"C:\\Program Files\\Vexmire2", false},
        {"C:\\Users\\ada\\Documents\\Vexmire", false},
        {"D:\\Windows", false},
    };
    for (const auto& [current, leaves] : cases) {
        EXPECT_EQ(LeavesStartFolder(current, program, windows), leaves) << current;
    }
    EXPECT_FALSE(LeavesStartFolder("C:\\Windows", "", "")) << "folders that are not known";
}

// Only the archive, the first argument, is made to name the file in the start folder;
// the level number stays a number even where a file has that name.
TEST(StartFolder, OnlyTheArchiveArgumentKeepsNamingTheStartFoldersFile) {
    const fs::path start = "C:/Program Files/Vexmire";
    const std::set<fs::path> files = {start / "castle.sgc", start / "1"};
    const auto exists = [&](const fs::path& file) { return files.count(file) > 0; };
    using Args = std::vector<fs::path>;
    struct Case {
        const char* name;
        Args given;
        std::optional<fs::path> startFolder;
        Args used;
    };
    const Case cases[] = {
        {"archive in the start folder",
         {"Vexmire.exe", "castle.sgc", "1"},
         start,
         {"Vexmire.exe", start / "castle.sgc", "1"}},
        {"archive elsewhere",
         {"Vexmire.exe", "other.sgc", "1"},
         start,
         {"Vexmire.exe", "other.sgc", "1"}},
        {"archive named in full",
         {"Vexmire.exe", "D:/castle.sgc"},
         start,
         {"Vexmire.exe", "D:/castle.sgc"}},
        {"program that stayed where it started",
         {"Vexmire.exe", "castle.sgc", "1"},
         std::nullopt,
         {"Vexmire.exe", "castle.sgc", "1"}},
        {"level number named like a file",
         {"Vexmire.exe", "x.sgc", "1"},
         start,
         {"Vexmire.exe", "x.sgc", "1"}},
        {"no arguments", {"Vexmire.exe"}, start, {"Vexmire.exe"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArgumentsFromStartFolder(c.given, c.startFolder, exists), c.used) << c.name;
    }
}

}  // namespace
}  // namespace view
