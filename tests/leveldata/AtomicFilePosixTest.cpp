// The rules that only POSIX systems have: the umask, file modes and owners, the kernel's
// rule for links in shared folders, file systems that fill up or turn read-only, and the
// limit on a file's size.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <vector>

#include "leveldata/Archive.h"
#include "leveldata/AtomicFile.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using namespace filetests;

// Every umask call in this program comes here, the library's included. The mask belongs
// to the whole process, so a save that changed it even for a moment would change it
// under every other thread (GTK's workers create files too).
std::atomic<int> umaskCalls{0};
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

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

TEST(AtomicFile, NewFileGetsTheUsualModeLessTheUmask) {
    const std::pair<mode_t, mode_t> cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const auto& [mask, mode] : cases) {
        testsupport::TempDir dir;
        const mode_t previous = ::umask(mask);
        umaskCalls = 0;
        std::string error;
        const bool written =
            leveldata::WriteFileAtomically(dir.File("n.sgc"), kOld.data(), kOld.size(), error);
        const int calls = umaskCalls;
        ::umask(previous);
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(calls, 0) << "saving changed the umask that every thread shares";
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
    const std::filesystem::path path = dir.File("mnt/level.sgc");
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
    const std::filesystem::path path = dir.File("mnt/level.sgc");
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
    const std::filesystem::path path = dir.File("level.sgc");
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

namespace {

constexpr uid_t kNobody = 65534;
constexpr uid_t kStranger = 65533;  // a user who owns nothing else here

struct SharedFolderCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool throughOwnLink;  // saved through a link of the user's own that leads to that link
    bool followed;
};

}  // namespace

// Anyone may put a link into /tmp: one named temp.sgc or Level1.hsl would send the next
// save onto any file the user may replace. As the kernel does with fs.protected_symlinks,
// such a link is followed only when it is the user's or the folder owner's.
TEST(AtomicFile, LinksThatAnotherUserPutInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    const uid_t me = ::geteuid();
    const SharedFolderCase cases[] = {
        {"another user's link", 01777, me, kNobody, false, false},
        {"another user's link reached through the user's own", 01777, me, kNobody, true, false},
        {"a third user's link in another user's shared folder", 01777, kNobody, kStranger, false,
         false},
        {"the user's own link", 01777, me, me, false, true},
        {"the folder owner's link", 01777, kNobody, kNobody, false, true},
        {"a folder without the sticky bit", 0777, me, kNobody, false, true},
        {"a sticky folder that not everyone may write", 01775, me, kNobody, false, true},
    };
    const Bytes fresh = {0, 0, 0, 0};
    for (const SharedFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::filesystem::path shared = dir.File("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        const std::filesystem::path victim = dir.File("victim.sgc");
        std::string error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(victim, kOld.data(), kOld.size(), error));
        const std::filesystem::path link = shared / "temp.sgc";
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        std::string saveAs = link;
        if (c.throughOwnLink) {
            saveAs = dir.File("mine.sgc");
            fs::create_symlink("shared/temp.sgc", saveAs);
        }

        const bool saved =
            leveldata::WriteFileAtomically(saveAs, fresh.data(), fresh.size(), error);
        if (c.followed) {
            EXPECT_TRUE(saved) << error;
            EXPECT_EQ(ReadBytes(victim), fresh);
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadBytes(victim), kOld);
            EXPECT_NE(error.find("Cannot save " + saveAs + ": "), std::string::npos) << error;
            EXPECT_NE(error.find(link), std::string::npos) << error;
            EXPECT_NE(error.find("another user"), std::string::npos) << error;
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(EntriesIn(shared), 1u) << "a temporary file was left behind";
    }
}

namespace {

struct SaveResult {
    bool saved = false;
    std::string error;
};

// Saves as the given user: in a child process that becomes that user, unless it is the
// user running the test.
SaveResult SaveAs(uid_t user, const std::string& path, const Bytes& bytes) {
    SaveResult result;
    if (user == ::geteuid()) {
        result.saved =
            leveldata::WriteFileAtomically(path, bytes.data(), bytes.size(), result.error);
        return result;
    }
    int report[2];
    if (::pipe(report) != 0) {
        result.error = "no pipe";
        return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        std::string error = "cannot become the user";
        bool saved = false;
        if (::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0) {
            saved = leveldata::WriteFileAtomically(path, bytes.data(), bytes.size(), error);
        }
        const std::string message = (saved ? "1" : "0") + error;
        const ssize_t ignored = ::write(report[1], message.data(), message.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    result.saved = !message.empty() && message[0] == '1';
    result.error = message.empty() ? "the child reported nothing" : message.substr(1);
    return result;
}

}  // namespace

// The rename that replaces a file asks only for the folder's permission; the file's own
// is honoured as opening it for writing would. Root may write any file, so root saves
// over a read-only one as it could edit it.
TEST(AtomicFile, FileTheUserMayNotWriteIsLeftAsItIs) {
    const bool root = ::geteuid() == 0;
    const uid_t saver = root ? kNobody : ::geteuid();
    struct Case {
        const char* name;
        mode_t mode;
        bool saversOwn;
        bool replaced;
    };
    std::vector<Case> cases = {
        {"the user's read-only file", 0444, true, false},
        {"the user's file", 0644, true, true},
    };
    if (root) {
        cases.push_back({"another user's file", 0644, false, false});
    }
    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    // Anyone may create and rename files here, so only the file's mode stands in the way.
    const std::filesystem::path folder = dir.File("open");
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const Bytes fresh = {0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder / (std::string(c.name) + ".sgc");
        std::string error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error));
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.saversOwn) {
            ASSERT_EQ(::chown(path.c_str(), saver, saver), 0);
        }
        const SaveResult result = SaveAs(saver, path, fresh);
        EXPECT_EQ(result.saved, c.replaced) << result.error;
        EXPECT_EQ(ReadBytes(path), c.replaced ? fresh : kOld);
        if (!c.replaced) {
            EXPECT_NE(result.error.find("Cannot save " + path.u8string() + ": "), std::string::npos)
                << result.error;
            EXPECT_NE(result.error.find("no permission"), std::string::npos) << result.error;
        }
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
    EXPECT_EQ(EntriesIn(folder), cases.size()) << "a temporary file was left behind";

    if (root) {
        const std::filesystem::path path = folder / "the user's read-only file.sgc";
        std::string error;
        EXPECT_TRUE(leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error))
            << error;
        EXPECT_EQ(ReadBytes(path), fresh);
    }
}
