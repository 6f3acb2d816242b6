#include "leveldata/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

bool Fail(std::string& error, const std::string& path, const char* step, int code) {
    error = "Cannot save " + path + ": " + step + ": " + std::strerror(code) + ".";
    return false;
}

// The file that path names once every symbolic link on the way is followed: saving
// replaces that file and leaves the links in place. A link whose target does not exist
// yet names the file to create. A relative target counts from the link's own folder.
// Returns false with errno set when a link cannot be read or the links go round.
bool ResolveLinks(const std::string& path, std::string& resolved) {
    constexpr int kMaxLinks = 40;  // as the kernel allows when it follows links itself
    resolved = path;
    for (int followed = 0;; ++followed) {
        struct stat st {};
        if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;  // a missing file is created; other failures show when saving
        }
        if (followed == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        // Links in /proc report the size 0.
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t length = ::readlink(resolved.c_str(), buffer.data(), buffer.size());
        if (length <= 0) {
            errno = length == 0 ? ENOENT : errno;
            return false;
        }
        if (static_cast<std::size_t>(length) == buffer.size()) {
            errno = ENAMETOOLONG;  // the link changed while it was read
            return false;
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(length));
        const bool inWorkingFolder = resolved.find('/') == std::string::npos;
        resolved = next.front() == '/' || inWorkingFolder ? next : FolderOf(resolved) + "/" + next;
    }
}

// New files get the usual 0666 less the umask; a replaced file keeps its mode.
mode_t ModeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error) {
    if (path.empty() || path.back() == '/') {
        error = "Cannot save \"" + path + "\": no file name.";
        return false;
    }
    std::string target;
    if (!ResolveLinks(path, target)) {
        return Fail(error, path, "cannot follow the symbolic link", errno);
    }
    // Messages name the file as the user chose it, and the file it links to.
    const std::string shown = target == path ? path : path + " (a link to " + target + ")";
    // Renaming over a named pipe or a device would put an ordinary file in its place, and
    // a folder cannot be replaced at all: anything but an ordinary file is left as it is.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = "Cannot save " + shown + ": it is " + KindOfFile(existing.st_mode) +
                ", not an ordinary file.";
        return false;
    }
    const std::string folder = FolderOf(target);
    std::string pattern = folder + "/." + BaseOf(target) + ".XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return Fail(error, shown, "cannot create a file in its folder", errno);
    }
    auto abandon = [&](const char* step, int code) {
        ::close(fd);
        ::unlink(tempName.data());
        return Fail(error, shown, step, code);
    };

    if (::fchmod(fd, ModeFor(target)) != 0) {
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
        ::unlink(tempName.data());
        return Fail(error, shown, "cannot close", code);
    }
    if (::rename(tempName.data(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(tempName.data());
        return Fail(error, shown, "cannot replace the file", code);
    }
    // The rename is durable only once the folder entry is on disk as well.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace leveldata
