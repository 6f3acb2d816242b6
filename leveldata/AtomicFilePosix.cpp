#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "leveldata/PosixFiles.h"
#include "leveldata/RegularFile.h"

namespace leveldata {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(std::string& error, const std::string& name, const char* step, int code) {
    return SaveFails(error, name, step, std::strerror(code));
}

// A descriptor, closed when the object goes away.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

// A folder held by a handle: every look and every change made through it stays in that
// folder, whatever is renamed or linked in its place meanwhile.
int OpenFolder(int at, const std::string& folder) {
    return ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Where a save lands: the file `base` in `folder`, as found when every symbolic link on
// the way was followed. `shown` names it in messages.
struct Target {
    Descriptor folder{-1};
    std::string base;
    std::string shown;
    bool exists = false;
    struct stat st {};
};

// The rule the kernel keeps with fs.protected_symlinks: in a folder that anyone may
// write but only owners may delete from (such as /tmp), a link is followed only when it
// belongs to the user or to the folder's owner. Anyone else could have put it there.
bool MayFollow(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Follows the symbolic links from path to the file that saving replaces: the links stay
// in place, a link whose target does not exist yet names the file to create, and a
// relative target counts from its own link's folder. Each link is looked at and read
// through a handle of its folder, and the next folder is opened from that handle.
bool FindTarget(const std::string& path, Target& target, std::string& error) {
    constexpr int kMaxLinks = 40;  // as the kernel allows when it follows links itself
    std::string resolved = path;   // for messages
    target.shown = path;
    target.base = BaseOf(path);
    target.folder.Reset(OpenFolder(AT_FDCWD, FolderOf(path)));
    if (target.folder.Get() < 0) {
        return Fail(error, target.shown, "cannot create a file in its folder", errno);
    }
    for (int followed = 0;; ++followed) {
        struct stat st {};
        if (::fstatat(target.folder.Get(), target.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return Fail(error, target.shown, "cannot look at the file", errno);
            }
            target.exists = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target.exists = true;
            target.st = st;
            return true;
        }
        if (followed == kMaxLinks) {
            return Fail(error, path, "cannot follow the symbolic link", ELOOP);
        }
        struct stat folder {};
        if (::fstat(target.folder.Get(), &folder) != 0) {
            return Fail(error, target.shown, "cannot look at its folder", errno);
        }
        if (!MayFollow(st, folder)) {
            error = ForeignLinkRefused(path, resolved);
            return false;
        }
        // Links in /proc report the size 0.
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t length =
            ::readlinkat(target.folder.Get(), target.base.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<std::size_t>(length) == buffer.size()) {
            // A full buffer means that the link changed while it was read.
            const int code = length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG;
            return Fail(error, path, "cannot follow the symbolic link", code);
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(length));
        const bool absolute = next.front() == '/';
        const bool inWorkingFolder = resolved.find('/') == std::string::npos;
        resolved = absolute || inWorkingFolder ? next : FolderOf(resolved) + "/" + next;
        target.shown = path + " (a link to " + resolved + ")";
        target.base = BaseOf(next);
        const int nextFolder =
            OpenFolder(absolute ? AT_FDCWD : target.folder.Get(), FolderOf(next));
        if (nextFolder < 0) {
            return Fail(error, target.shown, "cannot create a file in its folder", errno);
        }
        target.folder.Reset(nextFolder);
    }
}

// A new file beside the target under a name that no file has, created with 0666 less
// the umask as any new file is; nothing already there is opened or followed.
int CreateTemporary(int folder, const std::string& base, std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = "." + base + ".";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[letter(random)];
        }
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error) {
    Target target;
    if (!FindTarget(DisplayName(path), target, error)) {
        return false;
    }
    const int folder = target.folder.Get();
    if (target.exists) {
        // Renaming over a named pipe or a device would put an ordinary file in its place,
        // and a folder cannot be replaced at all: anything but an ordinary file is left.
        if (!S_ISREG(target.st.st_mode)) {
            error = NotAnOrdinaryFile("save", target.shown, KindOfMode(target.st.st_mode));
            return false;
        }
        // The rename needs only the folder's permission; the file's own is honoured here.
        if (::faccessat(folder, target.base.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno == EACCES) {
                error = WriteNotPermitted(target.shown);
                return false;
            }
            return Fail(error, target.shown, "cannot write the file", errno);
        }
    }

    std::string tempName;
    const int fd = CreateTemporary(folder, target.base, tempName);
    if (fd < 0) {
        return Fail(error, target.shown, "cannot create a file in its folder", errno);
    }
    auto abandon = [&](const char* step, int code) {
        ::close(fd);
        ::unlinkat(folder, tempName.c_str(), 0);
        return Fail(error, target.shown, step, code);
    };

    if (target.exists && ::fchmod(fd, target.st.st_mode & 07777) != 0) {
        return abandon("cannot set the file mode", errno);
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon("write error", errno);
        }
        if (n == 0) {
            return abandon("write error", ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return abandon("cannot flush to disk", errno);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlinkat(folder, tempName.c_str(), 0);
        return Fail(error, target.shown, "cannot close", code);
    }
    if (::renameat(folder, tempName.c_str(), folder, target.base.c_str()) != 0) {
        const int code = errno;
        ::unlinkat(folder, tempName.c_str(), 0);
        return Fail(error, target.shown, "cannot replace the file", code);
    }
    // The rename is durable only once the folder entry is on disk as well.
    const Descriptor sync(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (sync.Get() >= 0) {
        ::fsync(sync.Get());
    }
    return true;
}

}  // namespace leveldata
