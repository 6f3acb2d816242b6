/*
 * Checks which level archives the editor agrees to open and how it keeps the open document when it
 * must stop. The refused files are written as raw bytes into a temporary folder, while the
 * accepted and the recovered archives are built in memory and travel through the leveldata reader
 * and writer. A refusal has to name the file as well as the problem, since that text is what the
 * caller gets besides the empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/ArchiveFiles.h"
#include "leveldata/Archive.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::WriteFileBytes;

struct RefusedCase {
    const char* name;
    Bytes bytes;
    const char* problem;
};

TEST(ReadArchiveForEditing, RefusesFilesTheEditorCannotShowNamingFileAndProblem) {
    // The bytes are little-endian 32-bit numbers, the level count and then width and height,
    // followed by one byte per cell. short.sgc announces 3 x 2 = 6 cells and brings two.
    const RefusedCase cases[] = {
        {"empty.sgc", {0, 0, 0, 0}, "holds no levels"},
        {"short.sgc", {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 2}, "bytes are left"},
        {"wide.sgc",
         [] {
             // The 101 cells are present in full, so the width alone is the reason for the
             // refusal.
             Bytes b = {1, 0, 0, 0, 101, 0, 0, 0, 1, 0, 0, 0};
             b.resize(b.size() + 101, 0);
             return b;
         }(),
         "level 1 has the size 101 x 1"},
    };
    testsupport::TempDir dir;
    for (const RefusedCase& c : cases) {
        const std::filesystem::path path = dir.File(c.name);
        WriteFileBytes(path, c.bytes);
        std::string error;
        EXPECT_FALSE(editor::ReadArchiveForEditing(path, error)) << c.name;
        EXPECT_NE(error.find(path.u8string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(editor::ReadArchiveForEditing(dir.File("missing.sgc"), error));
    EXPECT_NE(error.find(dir.File("missing.sgc").u8string()), std::string::npos) << error;
}

TEST(ReadArchiveForEditing, AcceptsTheLargestLevelsTheEditorMakes) {
    testsupport::TempDir dir;
    const leveldata::LevelArchive archive = {leveldata::MakeLevel(100, 100),
                                             leveldata::MakeLevel(1, 1)};
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(dir.File("big.sgc"), archive, error)) << error;
    const auto read = editor::ReadArchiveForEditing(dir.File("big.sgc"), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->size(), 2u);
}

}  // namespace

namespace {

// When the editor must end at once, its document is kept beside temp.sgc under a name of
// its own, and the report names the file with its folder or says why it could not be kept.
TEST(KeepRecoveryArchive, KeepsTheDocumentBesideTempSgcAndNamesIt) {
    testsupport::TempDir dir;
    const testsupport::WorkingDir here(dir.Path());
    const leveldata::LevelArchive archive = {leveldata::MakeLevel(3, 2),
                                             leveldata::MakeLevel(1, 1)};
    // The second argument becomes the middle of the file name, between "recovered-" and ".sgc".
    const std::filesystem::path kept = dir.File("recovered-20270103-0140.sgc");
    EXPECT_EQ(editor::KeepRecoveryArchive(&archive, "20270103-0140"),
              "The open archive is kept in " + kept.u8string() + ".");
    std::string error;
    const auto read = leveldata::ReadArchive(kept, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].width, 3);
    EXPECT_EQ((*read)[1].width, 1);

    // Without a document there is nothing to report, so the text is empty.
    EXPECT_EQ(editor::KeepRecoveryArchive(nullptr, "x"), "");
    // A folder that already bears the name makes the save fail whatever rights the user has.
    std::filesystem::create_directory(dir.File("recovered-taken.sgc"));
    const std::string refused = editor::KeepRecoveryArchive(&archive, "taken");
    EXPECT_EQ(
        refused.rfind("The open archive could not be kept: Cannot save recovered-taken.sgc: ", 0),
        0u)
        << refused;
}

}  // namespace
