#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "leveldata/Archive.h"
#include "tests/support/TestFiles.h"

using leveldata::LevelArchive;
using Bytes = std::vector<std::uint8_t>;

namespace {

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// One level 3 wide and 2 high: top row Wall Empty Wall, bottom row P1 Enemy Empty.
const Bytes kExample = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 3, 1, 0};

}  // namespace

TEST(Archive, ReadsTheDocumentedExample) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("a.sgc"), kExample);
    std::string error;
    auto archive = leveldata::ReadArchive(dir.File("a.sgc"), error);
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->size(), 1u);
    const auto& level = (*archive)[0];
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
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
    EXPECT_EQ(ReadBytes(dir.File("e.sgc")), (Bytes{0, 0, 0, 0}));
    auto archive = leveldata::ReadArchive(dir.File("e.sgc"), error);
    ASSERT_TRUE(archive) << error;
    EXPECT_TRUE(archive->empty());
}

TEST(Archive, StoresColumnsFirst) {
    auto level = leveldata::MakeLevel(24, 16);
    level.At(1, 0) = 7;   // top cell of the second column
    level.At(0, 15) = 9;  // bottom cell of the first column
    const auto bytes = leveldata::EncodeArchive({level});
    ASSERT_EQ(bytes.size(), 4u + 8u + 24u * 16u);
    EXPECT_EQ(bytes[12 + 15], 9);
    EXPECT_EQ(bytes[12 + 16], 7);
    EXPECT_EQ(leveldata::EncodeArchive({leveldata::MakeLevel(1, 1)}).size(), 4u + 9u);
    EXPECT_EQ(leveldata::EncodeArchive({leveldata::MakeLevel(100, 100)}).size(), 4u + 8u + 10000u);
}

TEST(Archive, RoundTripKeepsEveryByteIncludingUnknownCodes) {
    LevelArchive archive;
    for (int n = 1; n <= 4; ++n) {
        auto level = leveldata::MakeLevel(n * 3, n + 1);
        for (std::size_t i = 0; i < level.cells.size(); ++i) {
            level.cells[i] = static_cast<std::uint8_t>(i * 37 + n);  // includes values above 4
        }
        archive.push_back(level);
    }
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(dir.File("r.sgc"), archive, error)) << error;
    const Bytes written = ReadBytes(dir.File("r.sgc"));
    auto back = leveldata::ReadArchive(dir.File("r.sgc"), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), archive.size());
    for (std::size_t i = 0; i < archive.size(); ++i) {
        EXPECT_EQ((*back)[i].width, archive[i].width);
        EXPECT_EQ((*back)[i].height, archive[i].height);
        EXPECT_EQ((*back)[i].cells, archive[i].cells);
    }
    EXPECT_EQ(leveldata::EncodeArchive(*back), written);
}

TEST(Archive, IgnoresTrailingBytes) {
    testsupport::TempDir dir;
    Bytes bytes = kExample;
    bytes.insert(bytes.end(), {0xff, 0xff, 0xff, 0x7f, 1, 2, 3});
    WriteBytes(dir.File("t.sgc"), bytes);
    std::string error;
    auto archive = leveldata::ReadArchive(dir.File("t.sgc"), error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(leveldata::EncodeArchive(*archive), kExample);
}

TEST(Archive, OverwritingALongerFileLeavesExactlyTheNewArchive) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("o.sgc"), Bytes(5000, 0xab));
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(dir.File("o.sgc"), {leveldata::MakeLevel(1, 1)}, error));
    EXPECT_EQ(ReadBytes(dir.File("o.sgc")), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(Archive, ReadOnlyFileStillReads) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("ro.sgc"), kExample);
    ASSERT_EQ(::chmod(dir.File("ro.sgc").c_str(), 0444), 0);
    std::string error;
    EXPECT_TRUE(leveldata::ReadArchive(dir.File("ro.sgc"), error)) << error;
}

struct MalformedCase {
    const char* name;
    Bytes bytes;
    const char* problem;  // part of the expected message
};

TEST(Archive, MalformedFilesAreReportedWithTheirNameAndProblem) {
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
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("bad.sgc");
        WriteBytes(path, c.bytes);
        std::string error;
        EXPECT_FALSE(leveldata::ReadArchive(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST(Archive, MissingFileIsReported) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(leveldata::ReadArchive(dir.File("missing.sgc"), error));
    EXPECT_NE(error.find("missing.sgc"), std::string::npos);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// Reads the archive; should the reader block on a named pipe, it fails instead of hanging.
std::optional<LevelArchive> ReadUnlessItBlocks(const std::string& path, std::string& error,
                                               bool& blocked) {
    std::optional<LevelArchive> archive;
    blocked = testsupport::BlockedOnPipe(path, [&] {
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
    const std::string pipe = dir.File("pipe.sgc");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string zeroLink = dir.File("zero.sgc");
    std::filesystem::create_symlink("/dev/zero", zeroLink);
    const std::pair<std::string, const char*> cases[] = {
        {dir.Path(), "it is a folder"},
        {pipe, "it is a named pipe"},
        {"/dev/zero", "it is a device"},
        {zeroLink, "it is a device"},
    };
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        bool blocked = false;
        EXPECT_FALSE(ReadUnlessItBlocks(path, error, blocked));
        EXPECT_FALSE(blocked) << "the reader waited for a writer";
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(kind), std::string::npos) << error;
    }
}

std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return 0;
}

TEST(Archive, ReadsOnlyTheBytesTheLevelsTakeFromAHugeFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("huge.sgc");
    Bytes bytes = {2, 0, 0, 0};
    bytes.insert(bytes.end(), kExample.begin() + 4, kExample.end());
    bytes.insert(bytes.end(), kExample.begin() + 4, kExample.end());
    WriteBytes(path, bytes);
    // Four gigabytes, all but the two levels a hole that takes no disk space.
    std::filesystem::resize_file(path, std::uint64_t{4} << 30);

    const std::uint64_t before = BytesReadSoFar();
    if (before == 0) {
        GTEST_SKIP() << "/proc/self/io is not available";
    }
    std::string error;
    auto archive = leveldata::ReadArchive(path, error);
    const std::uint64_t read = BytesReadSoFar() - before;
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(leveldata::EncodeArchive(*archive), bytes);
    // The levels take 32 bytes, the reader reads ahead at most 64 KiB, and reading
    // /proc/self/io costs a little.
    EXPECT_LT(read, 68u * 1024u);
}
