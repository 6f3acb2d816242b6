// The rules that only POSIX systems have: the umask, file modes and owners, the kernel's
// rule for links in shared folders, file systems that fill up or turn read-only, and the
// limit on a file's size.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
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

// Every fchmod call in this program comes here: it notes the mode that the file had until
// then, which is what another user could open it with meanwhile.
std::atomic<int> modeBeforeChange{-1};
extern "C" int fchmod(int fd, mode_t mode) noexcept {
    struct stat st {};
    modeBeforeChange = ::fstat(fd, &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

// Every readlinkat call in this program comes here: a test may swap a link in the moment
// before it is read, as another user who may write the folder could.
std::function<void()> beforeReadingALink;
extern "C" ssize_t readlinkat(int folder, const char* name, char* buffer, size_t size) noexcept {
    if (beforeReadingALink) {
        const std::function<void()> swap = std::move(beforeReadingALink);
        beforeReadingALink = nullptr;
        swap();
    }
    return ::syscall(SYS_readlinkat, folder, name, buffer, size);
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
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_EQ(EntriesIn(folder), 1u) << "a temporary file was left behind";
}

}  // namespace

TEST(AtomicFilePosix, NewFileGetsTheUsualModeLessTheUmask) {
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

// Until the replacement has the old file's owner, group and mode, it is open to no one but
// its owner: another user who opened it meanwhile would keep reading the new contents of
// a file that they may not read.
TEST(AtomicFilePosix, ReplacementIsOpenOnlyToItsOwnerUntilItHasTheOldMode) {
    for (const mode_t mode : {0600, 0640, 0644, 0664}) {
        testsupport::TempDir dir;
        const std::string path = dir.File("private.sgc");
        WriteFileBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const mode_t previous = ::umask(022);
        modeBeforeChange = -1;
        std::string error;
        const Bytes fresh = {0, 0, 0, 0};
        const bool written =
            leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error);
        ::umask(previous);
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(modeBeforeChange, static_cast<int>(mode & 0700))
            << "old mode " << std::oct << mode;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

TEST(AtomicFilePosix, FullFileSystemKeepsTheOldFile) {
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

TEST(AtomicFilePosix, ReadOnlyFolderKeepsTheOldFile) {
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

TEST(AtomicFilePosix, FileSizeLimitKeepsTheOldFile) {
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
    bool forAFolder;      // the link stands in for a folder on the path, not for the file
    leveldata::NameChosenBy chooser;
    bool followed;
};

}  // namespace

// Anyone may put a link into /tmp: one named temp.sgc or Level1.hsl would send the next
// save onto any file the user may replace. As the kernel does with fs.protected_symlinks,
// such a link is followed only when it is the user's or the folder owner's, whatever the
// system's setting and wherever on the path it stands. A name that the program chose is
// followed through a link only when the link is the user's or root's: the working folder
// may be another user's.
TEST(AtomicFilePosix, LinksThatAnotherUserPutInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    const uid_t me = ::geteuid();
    using leveldata::NameChosenBy;
    constexpr auto kUser = NameChosenBy::User;
    constexpr auto kProgram = NameChosenBy::Program;
    const SharedFolderCase cases[] = {
        {"another user's link", 01777, me, kNobody, false, false, kUser, false},
        {"another user's link reached through the user's own", 01777, me, kNobody, true, false,
         kUser, false},
        {"a third user's link in another user's shared folder", 01777, kNobody, kStranger, false,
         false, kUser, false},
        {"another user's link standing in for a folder", 01777, me, kNobody, false, true, kUser,
         false},
        {"the user's own link", 01777, me, me, false, false, kUser, true},
        {"the user's own link standing in for a folder", 01777, me, me, false, true, kUser, true},
        {"the folder owner's link", 01777, kNobody, kNobody, false, false, kUser, true},
        {"a folder without the sticky bit", 0777, me, kNobody, false, false, kUser, true},
        {"a sticky folder that not everyone may write", 01775, me, kNobody, false, false, kUser,
         true},
        {"the program's name, another user's link in their folder", 0755, kNobody, kNobody, false,
         false, kProgram, false},
        {"the program's name, the user's own link in another user's folder", 0755, kNobody, me,
         false, false, kProgram, true},
    };
    const Bytes fresh = {0, 0, 0, 0};
    for (const SharedFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::filesystem::path shared = dir.File("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        fs::create_directory(dir.File("real"));
        const std::filesystem::path victim = dir.File("real/temp.sgc");
        std::string error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(victim, kOld.data(), kOld.size(), error));
        const std::filesystem::path link = shared / (c.forAFolder ? "levels" : "temp.sgc");
        fs::create_symlink(c.forAFolder ? dir.File("real") : victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        std::filesystem::path saveAs = c.forAFolder ? link / "temp.sgc" : link;
        if (c.throughOwnLink) {
            saveAs = dir.File("mine.sgc");
            fs::create_symlink("shared/temp.sgc", saveAs);
        }

        const bool saved =
            leveldata::WriteFileAtomically(saveAs, fresh.data(), fresh.size(), error, c.chooser);
        if (c.followed) {
            EXPECT_TRUE(saved) << error;
            EXPECT_EQ(ReadFileBytes(victim), fresh);
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadFileBytes(victim), kOld);
            EXPECT_NE(error.find("Cannot save " + saveAs.u8string() + ": "), std::string::npos)
                << error;
            EXPECT_NE(error.find(link), std::string::npos) << error;
            EXPECT_NE(error.find(c.chooser == kUser ? "another user put in a shared folder"
                                                    : "another user's symbolic link"),
                      std::string::npos)
                << error;
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(EntriesIn(shared), 1u) << "a temporary file was left behind";
        EXPECT_EQ(EntriesIn(dir.File("real")), 1u) << "a temporary file was left behind";
    }
}

namespace {

struct SaveResult {
    bool saved = false;
    std::string error;
};

// Saves as the given user, whose group has the same id and who belongs to `groups` as
// well: in a child process that becomes that user, unless it is the user running the test.
SaveResult SaveAs(uid_t user, const std::string& path, const Bytes& bytes,
                  const std::vector<gid_t>& groups = {},
                  leveldata::NameChosenBy chooser = leveldata::NameChosenBy::User) {
    SaveResult result;
    if (user == ::geteuid()) {
        result.saved =
            leveldata::WriteFileAtomically(path, bytes.data(), bytes.size(), result.error, chooser);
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
        if (::setgroups(groups.size(), groups.data()) == 0 && ::setgid(user) == 0 &&
            ::setuid(user) == 0) {
            saved =
                leveldata::WriteFileAtomically(path, bytes.data(), bytes.size(), error, chooser);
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

// For the names the programs choose, root's links count as the user's own: root put them
// there, or could have made the user's files say anything anyway.
TEST(AtomicFilePosix, ForTheProgramsOwnNamesRootsLinksAreFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "saving through root's link as another user needs root";
    }
    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::filesystem::path work = dir.File("work");  // another user's working folder
    const std::filesystem::path real = dir.File("real");  // the saver's own folder
    fs::create_directory(work);
    fs::create_directory(real);
    ASSERT_EQ(::chown(work.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(real.c_str(), kStranger, kStranger), 0);
    fs::create_symlink(real / "temp.sgc", work / "temp.sgc");  // root's
    const SaveResult result =
        SaveAs(kStranger, work / "temp.sgc", kOld, {}, leveldata::NameChosenBy::Program);
    EXPECT_TRUE(result.saved) << result.error;
    EXPECT_EQ(ReadFileBytes(real / "temp.sgc"), kOld);
}

// Whoever may write the working folder could swap the user's own link for one of theirs
// between the look at its owner and the reading of its text: the text read must be that of
// the link whose owner was looked at.
TEST(AtomicFilePosix, ALinkSwappedWhileItIsFollowedDoesNotRedirectTheSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    testsupport::TempDir dir;
    const std::filesystem::path work = dir.File("work");
    fs::create_directory(work);
    ASSERT_EQ(::chown(work.c_str(), kNobody, kNobody), 0);
    fs::create_directory(dir.File("real"));
    const std::filesystem::path victim = dir.File("real/secret.sgc");
    WriteFileBytes(victim, kOld);
    fs::create_symlink(dir.File("mine.sgc"), work / "temp.sgc");
    fs::create_symlink(victim, work / "theirs");
    ASSERT_EQ(::lchown((work / "theirs").c_str(), kNobody, kNobody), 0);

    beforeReadingALink = [&] { ::rename((work / "theirs").c_str(), (work / "temp.sgc").c_str()); };
    const Bytes fresh = {0, 0, 0, 0};
    std::string error;
    const bool saved = leveldata::WriteFileAtomically(work / "temp.sgc", fresh.data(), fresh.size(),
                                                      error, leveldata::NameChosenBy::Program);
    EXPECT_FALSE(beforeReadingALink) << "no link was read";
    beforeReadingALink = nullptr;
    EXPECT_EQ(ReadFileBytes(victim), kOld) << "the save followed the other user's link";
    if (saved) {
        EXPECT_EQ(ReadFileBytes(dir.File("mine.sgc")), fresh);
    }
}

// In a user namespace that cannot name the file's owner, changing the owner fails with
// EINVAL rather than EPERM; the group, which it can name, is still kept.
TEST(AtomicFilePosix, AnOwnerThisUserNamespaceCannotNameStillLeavesTheGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mapping groups into a user namespace needs root";
    }
    constexpr uid_t kOwner = 61001;  // not mapped in the namespace
    constexpr gid_t kShared = 61002;
    testsupport::TempDir dir;
    const std::string path = dir.File("shared.sgc");
    WriteFileBytes(path, kOld);
    ASSERT_EQ(::chown(path.c_str(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);

    int ready[2];
    int mapped[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(mapped), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char byte = ::unshare(CLONE_NEWUSER) == 0 ? 'u' : 'x';
        if (::write(ready[1], &byte, 1) != 1 || ::read(mapped[0], &byte, 1) != 1 || byte != 'm') {
            ::_exit(2);
        }
        const Bytes fresh = {0, 0, 0, 0};
        std::string error;
        ::_exit(leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error) ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const std::string proc = "/proc/" + std::to_string(child);
    const bool madeMaps = byte == 'u' &&
                          (std::ofstream(proc + "/uid_map") << "0 0 1\n"
                                                            << std::flush) &&
                          (std::ofstream(proc + "/gid_map") << "0 0 1\n61002 61002 1\n"
                                                            << std::flush);
    byte = madeMaps ? 'm' : 'x';
    ASSERT_EQ(::write(mapped[1], &byte, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const int fd : {ready[0], ready[1], mapped[0], mapped[1]}) {
        ::close(fd);
    }
    if (!madeMaps) {
        GTEST_SKIP() << "the system makes no user namespaces";
    }
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed";
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// The rename that replaces a file asks only for the folder's permission; the file's own
// is honoured as opening it for writing would. Root may write any file, so root saves
// over a read-only one as it could edit it.
TEST(AtomicFilePosix, FileTheUserMayNotWriteIsLeftAsItIs) {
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
        EXPECT_EQ(ReadFileBytes(path), c.replaced ? fresh : kOld);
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
        EXPECT_EQ(ReadFileBytes(path), fresh);
    }
}

// In a folder that a group shares, a member who saves another member's file must not
// leave its owner unable to read it: the file keeps its owner and group where the saver
// may give them, and its mode with them (changing the owner clears the set-ID bits).
TEST(AtomicFilePosix, ReplacedFileKeepsItsOwnerAndGroupWherePermitted) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of other users need root";
    }
    constexpr uid_t kOwner = 61001;
    constexpr gid_t kShared = 61002;
    constexpr uid_t kMember = 61003;  // belongs to kShared too
    constexpr uid_t kOutsider = 61004;
    struct Case {
        const char* name;
        uid_t saver;
        std::vector<gid_t> groups;
        mode_t mode;
        uid_t owner;  // after the save
        gid_t group;
    };
    const Case cases[] = {
        {"root keeps both", 0, {}, 06775, kOwner, kShared},
        {"a member of the group keeps the group", kMember, {kShared}, 02775, kMember, kShared},
        {"anyone else makes it theirs", kOutsider, {}, 0666, kOutsider, kOutsider},
    };
    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string folder = dir.File("shared");
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const Bytes fresh = {0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name + ".sgc";
        WriteFileBytes(path, kOld);
        ASSERT_EQ(::chown(path.c_str(), kOwner, kShared), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const SaveResult result = SaveAs(c.saver, path, fresh, c.groups);
        ASSERT_TRUE(result.saved) << result.error;
        EXPECT_EQ(ReadFileBytes(path), fresh);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
    EXPECT_EQ(EntriesIn(folder), std::size(cases)) << "a temporary file was left behind";
}

// Only a name that is taken is worth trying again; any other failure to create the
// temporary file is the real reason, and is reported at once.
TEST(AtomicFilePosix, FolderThatTakesNoNewFileNamesTheReason) {
    const bool root = ::geteuid() == 0;
    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string folder = dir.File("closed");
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), root ? 0755 : 0555), 0);
    for (const char* name : {"temp.sgc", "Level1.hsl"}) {
        const std::string path = folder + "/" + name;
        const SaveResult result = SaveAs(root ? kNobody : ::geteuid(), path, kOld);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.error, "Cannot save " + path + ": cannot create a file in its folder: " +
                                    std::strerror(EACCES) + ".");
    }
    EXPECT_EQ(EntriesIn(folder), 0u);
}

// A link in /proc reports a size shorter than the name it holds: the whole name is read,
// and the file it leads to is replaced.
TEST(AtomicFilePosix, SavesThroughALinkWhoseNameIsLongerThanItsReportedSize) {
    testsupport::TempDir dir;
    const std::string folder = dir.File(std::string(120, 'f'));
    fs::create_directory(folder);
    const std::string path = folder + "/" + std::string(200, 'n') + ".sgc";
    WriteFileBytes(path, kOld);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    ASSERT_LT(static_cast<std::size_t>(st.st_size), path.size());
    std::string error;
    const Bytes fresh = {0, 0, 0, 0};
    const bool saved = leveldata::WriteFileAtomically(link, fresh.data(), fresh.size(), error);
    ::close(fd);
    EXPECT_TRUE(saved) << error;
    EXPECT_EQ(ReadFileBytes(path), fresh);
    EXPECT_EQ(EntriesIn(folder), 1u) << "a file was created under another name";
}
