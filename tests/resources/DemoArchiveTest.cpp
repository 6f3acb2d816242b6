/*
 * Checks that level art becomes cell codes column by column, that malformed art is refused with a
 * message naming the fault, and that the stored demo archive equals, byte for byte, what
 * MakeDemoArchive and EncodeArchive produce. The last test reads the file from the source tree, so
 * a change that alters those bytes fails it until the file is rebuilt.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "leveldata/Archive.h"
#include "resources/DemoArchive.h"
#include "tests/support/FileBytes.h"

namespace {

std::string StoredDemoPath() {
    const char* source = std::getenv("VEXMIRE_SOURCE_DIR");
    // Without the variable the path is relative to the current folder.
    return std::string(source ? source : ".") + "/resources/demo.sgc";
}

TEST(LevelFromArt, DrawsTheCellsColumnFirst) {
    std::string error;
    const auto level = resources::LevelFromArt({"#.#2", "1E.."}, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->width, 4);
    EXPECT_EQ(level->height, 2);
    // Column 0 holds '#' above '1' and gives 1, 2; column 3 holds '2' above '.' and gives 4, 0.
    EXPECT_EQ(level->cells, (std::vector<std::uint8_t>{1, 2, 0, 3, 1, 0, 4, 0}));
}

TEST(LevelFromArt, RejectsMalformedArt) {
    const struct {
        const char* what;
        resources::LevelArt art;
        const char* message;
    } cases[] = {
        {"no rows", {}, "empty"},
        {"an empty row", {""}, "empty"},
        {"a short row", {"#..#", "#.#"}, "row 1 is 3 cells long"},
        {"a long row", {"#..#", "#..##"}, "row 1 is 5 cells long"},
        {"an unknown cell", {"#..#", "#.x#"}, "unknown cell 'x' at column 2"},
        {"a lower-case enemy", {"1e"}, "unknown cell 'e'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(resources::LevelFromArt(c.art, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DemoArchive, StoredFileIsExactlyWhatTheGeneratorWrites) {
    std::string error;
    const auto archive = resources::MakeDemoArchive(error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->size(), resources::DemoLevelArt().size());
    EXPECT_EQ(testsupport::ReadFileBytes(StoredDemoPath()), leveldata::EncodeArchive(*archive))
        << StoredDemoPath() << " is out of date: rebuild it with the target vexmire_update_demo";
}

}  // namespace
