#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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

struct Link {
    const char* at;  // inside the test folder
    const char* to;  // as stored in the link
};

struct LinkCase {
    const char* name;
    std::vector<Link> links;
    const char* saveAs;  // relative to the working directory, the test folder's "links"
    const char* target;  // the file that must receive the bytes, inside the test folder
    bool targetExists;
};

TEST(AtomicFile, SavingThroughLinksReplacesTheFileTheyLeadToAndKeepsTheLinks) {
    const std::vector<LinkCase> cases = {
        {"absolute link", {{"links/l.sgc", "@/files/t.sgc"}}, "l.sgc", "files/t.sgc", true},
        {"relative link from another folder",
         {{"links/l.sgc", "../files/t.sgc"}},
         "../links/l.sgc",
         "files/t.sgc",
         true},
        // Each relative target counts from its own link's folder.
        {"chain through folders",
         {{"links/a.sgc", "../other/b.sgc"}, {"other/b.sgc", "t.sgc"}},
         "a.sgc",
         "other/t.sgc",
         true},
        {"dangling link", {{"links/d.sgc", "../files/new.sgc"}}, "d.sgc", "files/new.sgc", false},
        {"dangling chain",
         {{"links/a.sgc", "b.sgc"}, {"links/b.sgc", "../other/new.sgc"}},
         "a.sgc",
         "other/new.sgc",
         false},
    };
    const Bytes fresh = {0, 0, 0, 0};
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        for (const char* folder : {"links", "files", "other"}) {
            fs::create_directory(dir.File(folder));
        }
        const std::string target = dir.File(c.target);
        std::string error;
        if (c.targetExists) {
            ASSERT_TRUE(leveldata::WriteFileAtomically(target, kOld.data(), kOld.size(), error));
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        }
        for (const Link& link : c.links) {
            std::string to = link.to;
            if (to.front() == '@') {
                to = dir.Path() + to.substr(1);
            }
            fs::create_symlink(to, dir.File(link.at));
        }

        {
            testsupport::WorkingDir work(dir.File("links"));
            ASSERT_TRUE(leveldata::WriteFileAtomically(c.saveAs, fresh.data(), fresh.size(), error))
                << error;
        }
        EXPECT_EQ(ReadBytes(target), fresh);
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        if (c.targetExists) {
            EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";
        }
        for (const Link& link : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.File(link.at))) << link.at;
        }
        // Nothing but the links and the target: no temporary file left anywhere.
        std::size_t entries = 0;
        for (const char* folder : {"links", "files", "other"}) {
            entries += EntriesIn(dir.File(folder));
        }
        EXPECT_EQ(entries, c.links.size() + 1);
    }
}

TEST(AtomicFile, LinksThatGoRoundAreReported) {
    testsupport::TempDir dir;
    fs::create_symlink("b.sgc", dir.File("a.sgc"));
    fs::create_symlink("a.sgc", dir.File("b.sgc"));
    std::string error;
    EXPECT_FALSE(
        leveldata::WriteFileAtomically(dir.File("a.sgc"), kOld.data(), kOld.size(), error));
    EXPECT_NE(error.find(dir.File("a.sgc")), std::string::npos) << error;
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir.File("a.sgc")));
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(AtomicFile, WhatIsNotAnOrdinaryFileIsLeftAsItIs) {
    testsupport::TempDir dir;
    fs::create_directory(dir.File("folder.sgc"));
    ASSERT_EQ(::mkfifo(dir.File("pipe.sgc").c_str(), 0600), 0);
    fs::create_symlink("pipe.sgc", dir.File("link.sgc"));
    struct Case {
        const char* name;
        fs::file_type type;  // with links followed
        const char* kind;
    };
    std::vector<Case> cases = {
        {"folder.sgc", fs::file_type::directory, "it is a folder"},
        {"pipe.sgc", fs::file_type::fifo, "it is a named pipe"},
        {"link.sgc", fs::file_type::fifo, "it is a named pipe"},
    };
    // A device of the test's own rather than one of the system's; making it needs root.
    if (::mknod(dir.File("device.sgc").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        cases.push_back({"device.sgc", fs::file_type::character, "it is a device"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        std::string error;
        EXPECT_FALSE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.kind), std::string::npos) << error;
        EXPECT_EQ(fs::status(path).type(), c.type);
    }
    EXPECT_TRUE(fs::is_symlink(dir.File("link.sgc")));
    EXPECT_EQ(EntriesIn(dir.Path()), cases.size()) << "a temporary file was left behind";
}

TEST(AtomicFile, NewFileGetsTheUsualModeLessTheUmask) {
    const std::pair<mode_t, mode_t> cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const auto& [mask, mode] : cases) {
        testsupport::TempDir dir;
        const mode_t previous = ::umask(mask);
        std::string error;
        const bool written =
            leveldata::WriteFileAtomically(dir.File("n.sgc"), kOld.data(), kOld.size(), error);
        ::umask(previous);
        ASSERT_TRUE(written) << error;
        struct stat st {};
        ASSERT_EQ(::stat(dir.File("n.sgc").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << "umask " << std::oct << mask;
    }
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
