// Where the programs work when a desktop starts them, and the archives they find there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/FileNames.h"
#include "app/StartFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFiles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A program started in its own folder or in the Windows folder, however the shell spells
// them, works in the user's folder instead; anywhere else it stays.
TEST(StartFolder, WindowsLeavesTheProgramAndWindowsFoldersHoweverTheyAreSpelled) {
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

TEST(StartFolder, OnlyARelativeArchiveNameIsReadFromTheStartFolder) {
    const fs::path start = fs::current_path() / "levels";
    const fs::path elsewhere = fs::current_path() / "elsewhere.sgc";
    struct Row {
        const char* name;
        std::vector<fs::path> given;
        std::vector<fs::path> expected;
    };
    const std::vector<Row> rows{
        {"no argument", {"Vexmire"}, {"Vexmire"}},
        {"relative archive", {"Vexmire", "castle.sgc"}, {"Vexmire", start / "castle.sgc"}},
        {"relative archive in a subfolder",
         {"Vexmire", fs::path("sub") / "castle.sgc"},
         {"Vexmire", start / "sub" / "castle.sgc"}},
        {"absolute archive", {"Vexmire", elsewhere}, {"Vexmire", elsewhere}},
        {"the level number stays a number",
         {"Vexmire", "castle.sgc", "1"},
         {"Vexmire", start / "castle.sgc", "1"}},
        {"an empty archive name stays empty", {"Vexmire", ""}, {"Vexmire", ""}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ArgumentsFromStartFolder(row.given, start), row.expected) << row.name;
    }
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Only the archives the package ships are copied, by name: not a temp.sgc or any other
// archive that lies beside the programs.
TEST(StartFolder, OnlyTheShippedArchivesAreCopiedAndNeverOverAPlayersFile) {
    testsupport::TempDir dir;
    const fs::path bundled = fs::path(dir.Path()) / "bundled";
    const fs::path fresh = fs::path(dir.Path()) / "fresh";
    const fs::path players = fs::path(dir.Path()) / "players";
    fs::create_directories(bundled);
    fs::create_directories(fresh);
    fs::create_directories(players);
    Write(bundled / "demo.sgc", "bundled demo");
    Write(bundled / "temp.sgc", "someone's test");
    Write(bundled / "castle.sgc", "someone's castle");
    Write(players / "demo.sgc", "the player's own demo");

    EXPECT_TRUE(CopyBundledArchives(bundled, fresh));
    EXPECT_EQ(testsupport::ReadFileText(fresh / "demo.sgc"), "bundled demo");
    EXPECT_EQ(std::distance(fs::directory_iterator(fresh), fs::directory_iterator()), 1);
    EXPECT_TRUE(CopyBundledArchives(bundled, players));
    EXPECT_EQ(testsupport::ReadFileText(players / "demo.sgc"), "the player's own demo");

    // No bundled folder at all (a program run from its build folder) copies nothing.
    EXPECT_TRUE(CopyBundledArchives(fs::path(dir.Path()) / "missing", fresh));
    EXPECT_EQ(std::distance(fs::directory_iterator(fresh), fs::directory_iterator()), 1);
}

// The start that makes the game folder fills it; a later start enters it and copies nothing,
// so a player's deletion stays; a folder that cannot be made leaves the working folder alone.
TEST(StartFolder, EnteringTheGameFolderCopiesOnlyWhenItIsMade) {
    testsupport::TempDir dir;
    const fs::path start = fs::current_path();
    const fs::path bundled = fs::path(dir.Path()) / "bundled";
    const fs::path folder = fs::path(dir.Path()) / "data" / "vexmire";
    fs::create_directories(bundled);
    Write(bundled / "demo.sgc", "bundled demo");

    ASSERT_TRUE(EnterGameFolder(folder, bundled));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    EXPECT_EQ(testsupport::ReadFileText(folder / "demo.sgc"), "bundled demo");

    fs::current_path(start);
    fs::remove(folder / "demo.sgc");
    ASSERT_TRUE(EnterGameFolder(folder, bundled));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    EXPECT_FALSE(fs::exists(folder / "demo.sgc")) << "copied again on a later start";

    fs::current_path(start);
    Write(fs::path(dir.Path()) / "file", "not a folder");
    EXPECT_FALSE(EnterGameFolder(fs::path(dir.Path()) / "file" / "vexmire", bundled));
    EXPECT_EQ(fs::current_path(), start);
}

// Documents\Vexmire first, then the local application data; when neither can be made the
// program says so, naming each folder and the reason, and works in the spare folder, never
// where it was started.
TEST(StartFolder, UsersFolderFallsBackAndSaysWhereFilesGo) {
    testsupport::TempDir dir;
    const fs::path start = fs::current_path();
    const fs::path root = dir.Path();
    const fs::path bundled = root / "bundled";
    fs::create_directories(bundled);
    Write(bundled / "demo.sgc", "bundled demo");
    Write(root / "file", "not a folder");
    const fs::path blocked = root / "file" / "Documents" / "Vexmire";
    const fs::path local = root / "Local" / "Vexmire";
    const fs::path spare = root / "Temp";
    fs::create_directories(spare);

    EXPECT_EQ(EnterUsersFolder({blocked, local}, spare, bundled), wxString());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), local));
    EXPECT_EQ(testsupport::ReadFileText(local / "demo.sgc"), "bundled demo");

    fs::current_path(start);
    const wxString message = EnterUsersFolder({blocked, root / "file" / "Vexmire"}, spare, bundled);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), spare));
    EXPECT_TRUE(
        message.StartsWith("Vexmire cannot make or enter its folder:\n" + ToText(blocked) + ": "))
        << message;
    EXPECT_NE(message.Find("\n" + ToText(root / "file" / "Vexmire") + ": "), wxNOT_FOUND)
        << message;
    EXPECT_TRUE(
        message.EndsWith("\nUntil one of them can be made, the records and Test Level's "
                         "temp.sgc go to " +
                         ToText(spare) + "."))
        << message;
    EXPECT_TRUE(fs::is_empty(spare));

    fs::current_path(start);
    const wxString nowhere = EnterUsersFolder({blocked}, root / "file" / "Temp", bundled);
    EXPECT_EQ(fs::current_path(), start);
    EXPECT_NE(nowhere.Find("\nNor can it enter " + ToText(root / "file" / "Temp") + ": "),
              wxNOT_FOUND)
        << nowhere;
}

}  // namespace
}  // namespace app
