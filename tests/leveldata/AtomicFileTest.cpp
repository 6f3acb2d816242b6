#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "leveldata/Archive.h"
#include "leveldata/AtomicFile.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

const Bytes kOld = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 3, 1, 0};

leveldata::LevelArchive BigArchive() {
    return {leveldata::MakeLevel(100, 100), leveldata::MakeLevel(100, 100)};
}

// A small tmpfs of its own, for real "disk full" and read-only failures.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& mountPoint, const char* options) : path_(mountPoint) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount(path_.c_str());
        }
    }
    bool Mounted() const { return mounted_; }
    void MakeReadOnly() {
        ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
    }

private:
    std::string path_;
    bool mounted_ = false;
};

void ExpectOldFileKept(const std::string& folder, const std::string& path) {
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(EntriesIn(folder), 1u) << "a temporary file was left behind";
}

}  // namespace

TEST(AtomicFile, WritesAndKeepsTheModeOfAReplacedFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("a.sgc");
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const Bytes fresh = {0, 0, 0, 0};
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error)) << error;
    EXPECT_EQ(ReadBytes(path), fresh);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, FullFileSystemKeepsTheOldFile) {
    testsupport::TempDir dir;
    SmallFileSystem small(dir.File("mnt"), "size=16k");
    if (!small.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    const std::string path = dir.File("mnt/level.sgc");
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;
    EXPECT_FALSE(leveldata::WriteArchive(path, BigArchive(), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    ExpectOldFileKept(dir.File("mnt"), path);
}

TEST(AtomicFile, ReadOnlyFolderKeepsTheOldFile) {
    testsupport::TempDir dir;
    SmallFileSystem small(dir.File("mnt"), "size=64k");
    if (!small.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    const std::string path = dir.File("mnt/level.sgc");
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;
    small.MakeReadOnly();
    EXPECT_FALSE(leveldata::WriteArchive(path, {leveldata::MakeLevel(2, 2)}, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("Read-only"), std::string::npos) << error;
    ExpectOldFileKept(dir.File("mnt"), path);
}

TEST(AtomicFile, FileSizeLimitKeepsTheOldFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("level.sgc");
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    limit.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = leveldata::WriteArchive(path, BigArchive(), error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("write error"), std::string::npos) << error;
    ExpectOldFileKept(dir.Path(), path);
}

TEST(AtomicFile, MissingFolderIsReported) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(leveldata::WriteArchive(dir.File("no/such/level.sgc"), {}, error));
    EXPECT_NE(error.find("no/such/level.sgc"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}
