// What only Linux can measure: the bytes a process read (/proc/self/io) and the peak of
// its resident memory (/proc/self/status, reset through /proc/self/clear_refs).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "leveldata/Archive.h"
#include "tests/leveldata/ArchiveTestSupport.h"
#include "tests/support/TestFiles.h"

using namespace filetests;

namespace {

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

}  // namespace

TEST(ArchiveLinux, ReadsOnlyTheBytesTheLevelsTakeFromAHugeFile) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("huge.sgc");
    const Bytes bytes = TwoLevelsInAHole(path);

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
    WriteFileBytes(dir.File("tiny.sgc"), UniformArchive(count, 1, 1));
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
        const std::filesystem::path path = dir.File("levels.sgc");
        // About 20 MB.
        const auto count = static_cast<std::uint32_t>(20'000'000 / (8 + width * height));

        const Bytes bytes = UniformArchive(count, width, height);
        WriteFileBytes(path, bytes);
        const PeakGrowth peak = PeakOfReading(path, count, width, height);
        if (!peak.measured) {
            GTEST_SKIP() << "the peak of resident memory cannot be reset here";
        }
        EXPECT_TRUE(peak.succeeded);
        EXPECT_LE(peak.bytes, 2 * bytes.size() + kFewMiB);
    }
}
