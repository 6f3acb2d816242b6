// What POSIX systems let a test see: which files were opened (inotify), a named pipe
// swapped in between a look at a file and its opening, and paths longer than PATH_MAX.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "leveldata/Archive.h"
#include "leveldata/RegularFile.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

// A name whose next look is followed by a named pipe taking the file's place, as another
// program could do between a look at the file and its opening. Every fstatat in this
// program comes here, the library's included.
std::string pipeAfterStat;
extern "C" int fstatat(int folder, const char* path, struct stat* st, int flags) noexcept {
    using Stat = int (*)(int, const char*, struct stat*, int);
    static const auto real = reinterpret_cast<Stat>(::dlsym(RTLD_NEXT, "fstatat"));
    const int result = real(folder, path, st, flags);
    if (!pipeAfterStat.empty() && pipeAfterStat == path) {
        pipeAfterStat.clear();
        ::unlink(path);
        ::mkfifo(path, 0600);
    }
    return result;
}

namespace {

// Tells which files in a folder were opened, by anyone, since the last call.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return fd_ >= 0; }

    std::vector<std::string> Opened() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                names.emplace_back(event->len > 0 ? event->name : ".");
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

}  // namespace

// Some devices act on being opened: a tape rewinds, a serial line hangs up. Anything but
// an ordinary file is refused from a look at its type, without being opened.
TEST(RegularFilePosix, WhatIsNotAnOrdinaryFileIsRefusedWithoutOpeningIt) {
    testsupport::TempDir dir;
    using testsupport::SpecialFile;
    ASSERT_TRUE(testsupport::MakeSpecialFile(SpecialFile::Folder, dir.File("folder.sgc")));
    ASSERT_TRUE(testsupport::MakeSpecialFile(SpecialFile::NamedPipe, dir.File("pipe.sgc")));
    ASSERT_TRUE(testsupport::MakeSymlink("pipe.sgc", dir.File("link.sgc")));
    std::vector<std::pair<std::string, const char*>> cases = {
        {"folder.sgc", "it is a folder"},
        {"pipe.sgc", "it is a named pipe"},
        {"link.sgc", "it is a named pipe"},
    };
    // A null device of the test's own, watched with the folder; making it needs root.
    if (testsupport::MakeSpecialFile(SpecialFile::Device, dir.File("device.sgc"))) {
        cases.emplace_back("device.sgc", "it is a device");
    }
    std::ofstream(dir.File("plain.sgc")) << "level";

    OpenWatch watch(dir.Path());
    if (!watch.Watching()) {
        GTEST_SKIP() << "inotify is not available";
    }
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        leveldata::RegularFile file;
        std::string error;
        EXPECT_FALSE(file.Open(dir.File(name), error));
        EXPECT_NE(error.find("Cannot open " + dir.File(name).u8string() + ": " + kind),
                  std::string::npos)
            << error;
        EXPECT_EQ(watch.Opened(), std::vector<std::string>{});
    }
    // The watch does see an ordinary file being opened.
    leveldata::RegularFile file;
    std::string error;
    EXPECT_TRUE(file.Open(dir.File("plain.sgc"), error)) << error;
    EXPECT_EQ(watch.Opened(), std::vector<std::string>{"plain.sgc"});
}

TEST(RegularFilePosix, FileSwappedForANamedPipeBeforeOpeningIsRefused) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("swapped.sgc");
    std::ofstream(path) << "level";
    pipeAfterStat = path;
    leveldata::RegularFile file;
    std::string error;
    bool opened = true;
    EXPECT_FALSE(testsupport::BlockedOnPipe(path, [&] { opened = file.Open(path, error); }))
        << "opening waited for a writer";
    ASSERT_TRUE(pipeAfterStat.empty()) << "the file was not looked at before it was opened";
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("Cannot open " + path.u8string() + ": it is a named pipe"),
              std::string::npos)
        << error;
}

namespace {

std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

}  // namespace

// "Leaves nothing open": a file is closed when the object goes away, when the object opens
// another, and when it is refused after being opened.
TEST(RegularFilePosix, NoDescriptorStaysOpenBeyondTheFile) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("a.sgc")) << "a";
    std::ofstream(dir.File("b.sgc")) << "b";
    std::ofstream(dir.File("swapped.sgc")) << "level";
    const std::size_t before = OpenDescriptors();
    std::string error;
    {
        leveldata::RegularFile file;
        ASSERT_TRUE(file.Open(dir.File("a.sgc"), error)) << error;
        EXPECT_EQ(OpenDescriptors(), before + 1);
        ASSERT_TRUE(file.Open(dir.File("b.sgc"), error)) << error;
        EXPECT_EQ(OpenDescriptors(), before + 1) << "opening another kept the first open";
        EXPECT_FALSE(file.Open(dir.File("missing.sgc"), error));
        EXPECT_EQ(OpenDescriptors(), before) << "a failed open kept the file before open";
        ASSERT_TRUE(file.Open(dir.File("a.sgc"), error)) << error;
    }
    EXPECT_EQ(OpenDescriptors(), before) << "the file outlived its object";
    pipeAfterStat = dir.File("swapped.sgc");
    leveldata::RegularFile file;
    EXPECT_FALSE(file.Open(dir.File("swapped.sgc"), error));
    ASSERT_TRUE(pipeAfterStat.empty()) << "the file was not looked at before it was opened";
    EXPECT_NE(error.find("it is a named pipe"), std::string::npos) << error;
    EXPECT_EQ(OpenDescriptors(), before) << "the refused pipe stayed open";
}

namespace {

// Folders nested deeper than a path can name whole, made and removed one at a time.
class DeepFolders {
public:
    DeepFolders(const fs::path& base, int depth) : path_(base) {
        held_.push_back(::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i < depth && held_.back() >= 0; ++i) {
            ::mkdirat(held_.back(), kName.c_str(), 0755);
            held_.push_back(
                ::openat(held_.back(), kName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            path_ /= kName;
        }
    }
    ~DeepFolders() {
        for (std::size_t i = held_.size(); i-- > 0;) {
            if (i + 1 < held_.size()) {
                ::unlinkat(held_[i], kName.c_str(), AT_REMOVEDIR);
            }
            ::close(held_[i]);
        }
    }
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;

    bool Made() const { return held_.back() >= 0; }
    const fs::path& Path() const { return path_; }
    int Innermost() const { return held_.back(); }

private:
    const std::string kName = std::string(250, 'd');
    fs::path path_;
    std::vector<int> held_;
};

}  // namespace

// A save walks a path folder by folder, so an archive saved deeper than PATH_MAX must open
// again the same way.
TEST(RegularFilePosix, PathsLongerThanTheSystemTakesWholeOpenAsTheySave) {
    testsupport::TempDir dir;
    const DeepFolders deep(dir.Path(), 20);
    ASSERT_TRUE(deep.Made());
    const fs::path path = deep.Path() / "level.sgc";
    ASSERT_GT(path.native().size(), static_cast<std::size_t>(PATH_MAX));
    const leveldata::LevelArchive archive{leveldata::MakeLevel(3, 2)};
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(path, archive, error)) << error;
    const auto read = leveldata::ReadArchive(path, error);
    ::unlinkat(deep.Innermost(), "level.sgc", 0);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(leveldata::EncodeArchive(*read), leveldata::EncodeArchive(archive));

    leveldata::RegularFile missing;
    EXPECT_FALSE(missing.Open(deep.Path() / "missing.sgc", error));
    EXPECT_TRUE(missing.NotFound()) << error;
}
