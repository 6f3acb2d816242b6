/*
 * Checks the level archive format in both directions: bytes laid out by hand go through
 * ReadArchive, and levels built in memory go through EncodeArchive or WriteArchive. Encoding what
 * was read and comparing it with the known bytes lets the two sides check each other. A failed
 * read shows as an empty optional plus a message in error, which the refusal tests search for the
 * path and the cause. The tests share no mutable state, and those that need files make them in a
 * TempDir of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "leveldata/Archive.h"
#include "leveldata/RegularFile.h"
#include "tests/leveldata/ArchiveTestSupport.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/TestFiles.h"

using leveldata::LevelArchive;
using namespace filetests;

TEST(Archive, ReadsTheDocumentedExample) {
    testsupport::TempDir dir;
    WriteFileBytes(dir.File("a.sgc"), kExample);
    std::string error;
    auto archive = leveldata::ReadArchive(dir.File("a.sgc"), error);
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->size(), 1u);
    const auto& level = (*archive)[0];
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    // At takes the column first, then the row, while the cell bytes 1 2 0 3 1 0 run down one
    // column after another. At(0, 1) is therefore the second cell byte, 2; a reader that went row
    // by row would give 3 there.
    EXPECT_EQ(level.At(0, 0), 1);
    EXPECT_EQ(level.At(1, 0), 0);
    EXPECT_EQ(level.At(2, 0), 1);
    EXPECT_EQ(level.At(0, 1), 2);
    EXPECT_EQ(level.At(1, 1), 3);
    EXPECT_EQ(level.At(2, 1), 0);
    EXPECT_EQ(leveldata::EncodeArchive(*archive), kExample);
}

TEST(Archive, EmptyArchiveIsFourZeroBytes) {
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(dir.File("e.sgc"), {}, error)) << error;
    EXPECT_EQ(ReadFileBytes(dir.File("e.sgc")), (Bytes{0, 0, 0, 0}));
    auto archive = leveldata::ReadArchive(dir.File("e.sgc"), error);
    // The optional itself tells success from failure: an archive without levels is a good result
    // that holds an empty list.
    ASSERT_TRUE(archive) << error;
    EXPECT_TRUE(archive->empty());
}

TEST(Archive, StoresColumnsFirst) {
    auto level = leveldata::MakeLevel(24, 16);
    level.At(1, 0) = 7;   // top cell of the second column
    level.At(0, 15) = 9;  // bottom cell of the first column
    const auto bytes = leveldata::EncodeArchive({level});
    ASSERT_EQ(bytes.size(), 4u + 8u + 24u * 16u);
    // The cells start at byte 12, after the count (4 bytes) and the width and height (8). Cell (x,
    // y) lies at 12 + x * 16 + y, so (0, 15) is at 27 and (1, 0) right behind it at 28. Row order
    // would put them at 372 and 13.
    EXPECT_EQ(bytes[12 + 15], 9);
    EXPECT_EQ(bytes[12 + 16], 7);
    EXPECT_EQ(leveldata::EncodeArchive({leveldata::MakeLevel(1, 1)}).size(), 4u + 9u);
    EXPECT_EQ(leveldata::EncodeArchive({leveldata::MakeLevel(100, 100)}).size(), 4u + 8u + 10000u);
}

TEST(Archive, RoundTripKeepsEveryByteIncludingUnknownCodes) {
    LevelArchive archive;
    for (int n = 1; n <= 4; ++n) {
        // The sizes are 3 x 2, 6 x 3, 9 x 4 and 12 x 5: width and height always differ, so
        // swapping them cannot go unnoticed.
        auto level = leveldata::MakeLevel(n * 3, n + 1);
        for (std::size_t i = 0; i < level.cells.size(); ++i) {
            // The cast keeps the low 8 bits: with n = 4, i = 6 gives 226 and i = 7 gives 263,
            // stored as 7.
            level.cells[i] = static_cast<std::uint8_t>(i * 37 + n);  // includes values above 4
        }
        archive.push_back(level);
    }
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(dir.File("r.sgc"), archive, error)) << error;
    const Bytes written = ReadFileBytes(dir.File("r.sgc"));
    auto back = leveldata::ReadArchive(dir.File("r.sgc"), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), archive.size());
    for (std::size_t i = 0; i < archive.size(); ++i) {
        EXPECT_EQ((*back)[i].width, archive[i].width);
        EXPECT_EQ((*back)[i].height, archive[i].height);
        EXPECT_EQ((*back)[i].cells, archive[i].cells);
    }
    // Beyond the equal fields above, this ties EncodeArchive to the bytes that WriteArchive put on
    // disk.
    EXPECT_EQ(leveldata::EncodeArchive(*back), written);
}

TEST(Archive, IgnoresTrailingBytes) {
    testsupport::TempDir dir;
    Bytes bytes = kExample;
    // The count of 1 alone decides where reading ends. Taken as another record, these bytes would
    // start with a width of 2147483647 and have no whole height.
    bytes.insert(bytes.end(), {0xff, 0xff, 0xff, 0x7f, 1, 2, 3});
    WriteFileBytes(dir.File("t.sgc"), bytes);
    std::string error;
    auto archive = leveldata::ReadArchive(dir.File("t.sgc"), error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(leveldata::EncodeArchive(*archive), kExample);
}

TEST(Archive, OverwritingALongerFileLeavesExactlyTheNewArchive) {
    testsupport::TempDir dir;
    WriteFileBytes(dir.File("o.sgc"), Bytes(5000, 0xab));
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(dir.File("o.sgc"), {leveldata::MakeLevel(1, 1)}, error));
    // The 13 bytes are the count, a width and height of 1, and one cell, which MakeLevel leaves at
    // 0. Comparing the whole file also proves that none of the 5000 old bytes remain behind them.
    EXPECT_EQ(ReadFileBytes(dir.File("o.sgc")), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(Archive, ReadOnlyFileStillReads) {
    testsupport::TempDir dir;
    WriteFileBytes(dir.File("ro.sgc"), kExample);
    namespace fs = std::filesystem;
    // This replaces the whole mode with read permission alone, so a reader that opened the file
    // for writing as well could be refused.
    fs::permissions(dir.File("ro.sgc"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    EXPECT_TRUE(leveldata::ReadArchive(dir.File("ro.sgc"), error)) << error;
}

struct MalformedCase {
    const char* name;
    Bytes bytes;
    const char* problem;  // part of the expected message
};

TEST(Archive, MalformedFilesAreReportedWithTheirNameAndProblem) {
    // Several cases pass one check to reach the next. 65536 x 65536 is 2^32, which is 0 in 32
    // bits, so a product kept that narrow would miss that the cells are absent. "second level
    // missing" has 18 bytes after the count, enough for two smallest records, and fails only at
    // the second level's zero width. "height missing" holds 4 + 8 + 10 + 4 = 26 bytes and so ends
    // right after the second width.
    const std::vector<MalformedCase> cases = {
        {"empty file", {}, "level count"},
        {"short count", {1, 0}, "level count"},
        {"count -1", {0xff, 0xff, 0xff, 0xff}, "negative"},
        {"huge count in tiny file",
         {0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0, 1, 0, 0, 0, 0},
         "announces"},
        {"width 0", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "at least 1"},
        {"width -1", {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0}, "at least 1"},
        {"height 0", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, "at least 1"},
        {"65536 x 65536", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}, "bytes are left"},
        {"one byte short", Bytes(kExample.begin(), kExample.end() - 1), "bytes are left"},
        {"second level missing",
         {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "level 2 of 2"},
        // Every record takes at least 9 bytes: 17 cannot hold two.
        {"count one byte too large for its smallest records",
         {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
         "announces 2 levels but holds only 17 bytes after the count"},
        {"height missing",
         {2, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
         "ends at byte 26 where the height of level 2 of 2 should be (byte 26)"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dir.File("bad.sgc");
        WriteFileBytes(path, c.bytes);
        // A fresh string for each case keeps an earlier message from satisfying the searches
        // below.
        std::string error;
        EXPECT_FALSE(leveldata::ReadArchive(path, error));
        EXPECT_NE(error.find(path.u8string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

// Cells read through the reader's buffer in several pieces still take one block of their
// own size: a block grown by doubling could take twice the bytes the memory bound counts.
TEST(Archive, EachLevelsCellsTakeOneBlockOfTheirSize) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("big.sgc");
    // The second level has 630000 cells, far more than the 64 KiB the reader reads ahead at most,
    // so its cells cannot arrive in one piece.
    const LevelArchive levels = {leveldata::MakeLevel(3, 5), leveldata::MakeLevel(700, 900)};
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(path, levels, error)) << error;
    const std::optional<LevelArchive> read = leveldata::ReadArchive(path, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    for (const leveldata::Level& level : *read) {
        EXPECT_EQ(level.cells.capacity(), level.cells.size())
            << level.width << " x " << level.height;
    }
}

TEST(Archive, MissingFileIsReported) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(leveldata::ReadArchive(dir.File("missing.sgc"), error));
    EXPECT_TRUE(HasReasonAfter(error, "Cannot open " + dir.File("missing.sgc").u8string() + ": "))
        << error;
}

// Reads the archive; should the reader block on a named pipe, it fails instead of hanging.
std::optional<LevelArchive> ReadUnlessItBlocks(const std::filesystem::path& path,
                                               std::string& error, bool& blocked) {
    std::optional<LevelArchive> archive;
    blocked = testsupport::BlockedOnPipe(path, [&] {
        // Without ADD_FAILURE an exception would pass for a refusal, since archive stays empty
        // either way.
        try {
            archive = leveldata::ReadArchive(path, error);
        } catch (const std::exception& e) {  // such as running out of memory on an endless file
            ADD_FAILURE() << "the reader threw " << e.what();
        }
    });
    return archive;
}

TEST(Archive, WhatIsNotAnOrdinaryFileIsRefusedWithoutReadingIt) {
    testsupport::TempDir dir;
    for (const auto& special : testsupport::SpecialPaths(dir)) {
        SCOPED_TRACE(special.path);
        std::string error;
        bool blocked = false;
        // An empty result alone does not prove a refusal, because a read that blocked may end
        // without an archive too; hence the separate check of blocked.
        EXPECT_FALSE(ReadUnlessItBlocks(special.path, error, blocked));
        EXPECT_FALSE(blocked) << "the reader waited on the file";
        EXPECT_NE(error.find(special.path.u8string()), std::string::npos) << error;
        EXPECT_NE(error.find(special.kind), std::string::npos) << error;
    }
}

// Sizes take 64 bits: a size kept in 32 would make this file look empty.
TEST(Archive, ReadsTheLevelsAtTheStartOfAFourGiBFile) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("huge.sgc");
    const Bytes bytes = TwoLevelsInAHole(path);
    leveldata::RegularFile file;
    std::string error;
    ASSERT_TRUE(file.Open(path, error)) << error;
    // 4 GiB is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(file.Size(), kFourGiB);
    auto archive = leveldata::ReadArchive(path, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(leveldata::EncodeArchive(*archive), bytes);
}

TEST(ArchiveMemory, LevelsThatWouldTakeMoreThanOneGiBAreRefused) {
    struct Case {
        const char* name;
        Bytes leading;        // the file's first bytes
        std::uint64_t size;   // the file's size; the rest is a hole of zero bytes
        std::string problem;  // part of the expected message
    };
    // This many 1 x 1 levels take exactly 1 GiB.
    const auto fill = static_cast<std::uint32_t>((std::uint64_t{1} << 30) / kTinyLevelMemory);
    Bytes oneTooMany;
    AppendInt32(oneTooMany, fill + 1);
    // The first level's 16 cells still fit in the smallest block, the second's 17 do not.
    Bytes growing;
    AppendInt32(growing, fill);
    // These two records take 8 + 16 = 24 and 8 + 17 = 25 bytes, the two terms in the file size of
    // the second case below.
    for (std::uint32_t height : {16u, 17u}) {
        AppendInt32(growing, 1);
        AppendInt32(growing, height);
        growing.resize(growing.size() + height, 1);
    }
    // Each size is large enough for the records the count or the dimensions announce, so the
    // memory limit is what refuses the file and not a lack of bytes. The first case fails on the
    // count alone. The second has a count that just fits, until the 17 cells of level 2 need a
    // larger block. In the third, 32768 x 32768 cells fill 1 GiB by themselves, leaving no room
    // for the level's record.
    const std::vector<Case> cases = {
        {"one level more than fit", oneTooMany, 4 + 9 * std::uint64_t{fill + 1},
         "levels take at least"},
        {"the levels after the first cannot fit", growing,
         4 + 24 + 25 + 9 * std::uint64_t{fill - 2},
         "level 2 of " + std::to_string(fill) + " (1 x 17 cells"},
        {"one level of 1 GiB of cells",
         {1, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x80, 0, 0},
         12 + (std::uint64_t{1} << 30),
         "level 1 of 1 (32768 x 32768 cells"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dir.File("large.sgc");
        WriteFileBytes(path, c.leading);
        // Growing the file adds zero bytes, which would read as levels of width 0. The message
        // expected below therefore also shows that the refusal came before the reader reached
        // them.
        std::filesystem::resize_file(path, c.size);
        std::string error;
        EXPECT_FALSE(leveldata::ReadArchive(path, error));
        EXPECT_NE(error.find(path.u8string() + ": the levels would take more than 1 GiB in memory"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}
