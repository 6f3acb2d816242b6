#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

namespace {

void AppendInt32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The file bytes of count levels of width x height cells, each cell a wall.
Bytes UniformArchive(std::uint32_t count, std::uint32_t width, std::uint32_t height) {
    Bytes record;
    AppendInt32(record, width);
    AppendInt32(record, height);
    record.resize(record.size() + std::size_t{width} * height, 1);
    Bytes bytes;
    bytes.reserve(4 + std::size_t{count} * record.size());
    AppendInt32(bytes, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// What the smallest level takes: its record, and the smallest heap block for its one cell.
constexpr std::uint64_t kTinyLevelMemory = sizeof(leveldata::Level) + 32;

}  // namespace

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
    for (std::uint32_t height : {16u, 17u}) {
        AppendInt32(growing, 1);
        AppendInt32(growing, height);
        growing.resize(growing.size() + height, 1);
    }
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
        const std::string path = dir.File("large.sgc");
        WriteBytes(path, c.leading);
        std::filesystem::resize_file(path, c.size);
        std::string error;
        EXPECT_FALSE(leveldata::ReadArchive(path, error));
        EXPECT_NE(error.find(path + ": the levels would take more than 1 GiB in memory"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

namespace {

// The heap of a sanitized build lays blocks out in its own way.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif
#else
constexpr bool kSanitizedHeap = false;
#endif

std::uint64_t StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            std::uint64_t value = 0;
            status >> value;
            return value;
        }
    }
    return 0;
}

struct PeakGrowth {
    bool measured = false;    // whether the system reports a resettable peak
    bool succeeded = false;   // what the action returned (false when it never returned)
    std::uint64_t bytes = 0;  // the most resident memory the action added
};

// Runs action in a child process that resets its peak of resident memory (VmHWM) just
// before, so the peak is the action's own, whatever the test process held earlier.
PeakGrowth MeasurePeakGrowthLinux(const std::function<bool()>& action) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        PeakGrowth result;
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5" << std::flush;
        // Right after the reset the peak is what the process holds.
        const std::uint64_t start = StatusKiB("VmHWM:");
        result.measured = reset.good() && start > 0;
        result.succeeded = action();
        result.bytes = (StatusKiB("VmHWM:") - start) * 1024;
        const ssize_t written = ::write(fds[1], &result, sizeof result);
        ::_exit(written == sizeof result ? 0 : 1);
    }
    ::close(fds[1]);
    PeakGrowth result;
    if (child < 0 || ::read(fds[0], &result, sizeof result) != sizeof result) {
        result = {};
    }
    ::close(fds[0]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
    }
    return result;
}

// Reads an archive written by UniformArchive in a child process: how much memory that
// took at most, and whether every level came back whole.
PeakGrowth PeakOfReading(const std::string& path, std::uint32_t count, std::int32_t width,
                         std::int32_t height) {
    return MeasurePeakGrowthLinux([&] {
        std::string error;
        const auto archive = leveldata::ReadArchive(path, error);
        const auto whole = [&](const leveldata::Level& level) {
            const auto wall = [](std::uint8_t cell) { return cell == 1; };
            return level.width == width && level.height == height &&
                   level.cells.size() == static_cast<std::size_t>(width * height) &&
                   std::all_of(level.cells.begin(), level.cells.end(), wall);
        };
        return archive && archive->size() == count &&
               std::all_of(archive->begin(), archive->end(), whole);
    });
}

constexpr std::uint64_t kFewMiB = 4 << 20;

}  // namespace

TEST(ArchiveMemoryLinux, TinyLevelsTakeNoMoreThanTheirRecordsAndSmallestBlocks) {
    if (kSanitizedHeap) {
        GTEST_SKIP() << "the sanitizer's heap adds to every block";
    }
    // Just over a power of two, where an archive that grows by doubling holds its old and
    // its new storage at once.
    const std::uint32_t count = (1u << 20) + (1u << 16);
    testsupport::TempDir dir;
    WriteBytes(dir.File("tiny.sgc"), UniformArchive(count, 1, 1));
    const PeakGrowth peak = PeakOfReading(dir.File("tiny.sgc"), count, 1, 1);
    if (!peak.measured) {
        GTEST_SKIP() << "the peak of resident memory cannot be reset here";
    }
    EXPECT_TRUE(peak.succeeded);
    EXPECT_LE(peak.bytes, count * kTinyLevelMemory + kFewMiB);
}

TEST(ArchiveMemoryLinux, LevelsOfAHundredCellsOrMoreTakeAtMostTwiceTheFileSize) {
    if (kSanitizedHeap) {
        GTEST_SKIP() << "the sanitizer's heap adds to every block";
    }
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{10, 10}, {1, 100},   {100, 1},
                                                           {13, 9},  {100, 100}, {1000, 1000}};
    testsupport::TempDir dir;
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const std::string path = dir.File("levels.sgc");
        // About 20 MB.
        const auto count = static_cast<std::uint32_t>(20'000'000 / (8 + width * height));

        const Bytes bytes = UniformArchive(count, width, height);
        WriteBytes(path, bytes);
        const PeakGrowth peak = PeakOfReading(path, count, width, height);
        if (!peak.measured) {
            GTEST_SKIP() << "the peak of resident memory cannot be reset here";
        }
        EXPECT_TRUE(peak.succeeded);
        EXPECT_LE(peak.bytes, 2 * bytes.size() + kFewMiB);
    }
}
