// Reading a 20 MB archive of 2,000 levels of 100 x 100 cells with the archive reader,
// which reads level by level, against reading the same file's bytes once into one
// buffer, alternately in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "leveldata/Archive.h"
#include "leveldata/Level.h"

namespace {

constexpr int kLevels = 2000;
constexpr int kSide = 100;

// The archive file, written once into a folder of its own and removed at the end.
class ArchiveFile {
public:
    ArchiveFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vexmire-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        folder_ = pattern;
        path_ = folder_ + "/big.sgc";
        leveldata::LevelArchive archive;
        for (int i = 0; i < kLevels; ++i) {
            leveldata::Level level = leveldata::MakeLevel(kSide, kSide);
            for (std::size_t c = 0; c < level.cells.size(); ++c) {
                level.cells[c] =
                    static_cast<std::uint8_t>((c * 7 + static_cast<std::size_t>(i)) % 5);
            }
            archive.push_back(std::move(level));
        }
        std::string error;
        if (!leveldata::WriteArchive(path_, archive, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(2);
        }
    }
    ~ArchiveFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

// The least any reader must do: every byte of the file into one buffer.
std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::exit(2);
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) {
            std::exit(2);
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return bytes;
}

double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Each round frees some 40 MB. Whether the allocator gives that back to the system, so that
// the next round of both paths faults in fresh pages at many times the cost of reading,
// depends on how the blocks happen to lie against its dynamic trim threshold. Fixed
// thresholds keep the memory in the process, as the untimed round intends;
// VEXMIRE_BENCH_DEFAULT_ALLOCATOR=1 keeps the allocator as the programs run it.
void KeepFreedMemory() {
    if (std::getenv("VEXMIRE_BENCH_DEFAULT_ALLOCATOR") == nullptr) {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    }
}

void ReadLargeArchive(benchmark::State& state) {
    KeepFreedMemory();
    static const ArchiveFile file;
    using Clock = std::chrono::steady_clock;
    std::vector<double> bytesTimes;
    std::vector<double> readerTimes;
    {
        // An untimed round first: the first touch of fresh memory costs both alike, and
        // many times more than the reading.
        std::string error;
        benchmark::DoNotOptimize(ReadAllBytes(file.Path()).data());
        benchmark::DoNotOptimize(leveldata::ReadArchive(file.Path(), error));
    }
    for (auto _ : state) {
        // Both results are released outside the timed parts.
        const auto start = Clock::now();
        std::vector<std::uint8_t> bytes = ReadAllBytes(file.Path());
        const auto middle = Clock::now();
        std::string error;
        std::optional<leveldata::LevelArchive> archive = leveldata::ReadArchive(file.Path(), error);
        const auto end = Clock::now();
        if (!archive || archive->size() != kLevels) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
        bytesTimes.push_back(std::chrono::duration<double>(middle - start).count());
        readerTimes.push_back(std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(readerTimes.back());
    }
    if (!readerTimes.empty()) {
        const double bytesMedian = Median(bytesTimes);
        const double readerMedian = Median(readerTimes);
        state.counters["bytes_ms"] = bytesMedian * 1e3;
        state.counters["reader_ms"] = readerMedian * 1e3;
        state.counters["ratio"] = readerMedian / bytesMedian;
    }
}
BENCHMARK(ReadLargeArchive)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
