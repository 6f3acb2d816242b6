// RegularFile's part for POSIX systems; its twin is RegularFileWindows.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "leveldata/PosixFiles.h"
#include "leveldata/RegularFile.h"

namespace leveldata {

// Names are bytes here, kept as the user gave them.
std::string DisplayName(const std::filesystem::path& path) {
    return path.string();
}

struct RegularFile::OpenFile {
    Descriptor descriptor;
};

void RegularFile::CloseFile::operator()(OpenFile* file) const {
    delete file;
}

namespace {

// A path longer than the system takes whole (PATH_MAX) is reached as a save reaches it, a
// few folders at a time: the folder part is opened in pieces that fit, each from the one
// before, and the rest is left to name from the last. Links are followed as the kernel
// follows them in the whole path. Returns the folder to name `rest` from, AT_FDCWD when the
// path fits, or -1 with errno set.
int FolderForLongPath(const std::string& path, std::string& rest, Descriptor& held) {
    rest = path;
    int at = AT_FDCWD;
    while (rest.size() >= PATH_MAX) {
        const auto slash = rest.find_last_of('/', PATH_MAX - 1);
        if (slash == std::string::npos || slash == 0) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const std::string piece = rest.substr(0, slash);
        const int next = ::openat(at, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) {
            return -1;
        }
        held.Reset(next);
        at = next;
        rest.erase(0, slash + 1);
    }
    return at;
}

}  // namespace

bool RegularFile::Open(const std::filesystem::path& path, std::string& error) {
    Close();
    name_ = DisplayName(path);
    notFound_ = false;
    std::string rest;
    Descriptor held;
    const int at = FolderForLongPath(path.native(), rest, held);
    // Some devices act on being opened (a tape rewinds, a serial line hangs up), so the
    // type is looked at first, following links as opening would.
    struct stat st {};
    if (at == -1 || ::fstatat(at, rest.c_str(), &st, 0) != 0) {
        notFound_ = errno == ENOENT;
        return OpenFails(error, name_, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotAnOrdinaryFile("open", name_, KindOfMode(st.st_mode));
        return false;
    }
    // The name may lead elsewhere by the time it is opened: opening does not wait for a
    // writer should it now be a named pipe, and the opened file is looked at again.
    std::unique_ptr<OpenFile, CloseFile> file(new OpenFile);
    file->descriptor.Reset(
        ::openat(at, rest.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file->descriptor.Get();
    if (fd < 0) {
        notFound_ = errno == ENOENT;
        return OpenFails(error, name_, errno);
    }
    if (::fstat(fd, &st) != 0) {
        return ReadFails(error, name_, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotAnOrdinaryFile("open", name_, KindOfMode(st.st_mode));
        return false;
    }
    // Not waiting was wanted for opening only; reads go on as for any file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return ReadFails(error, name_, errno);
    }
    file_ = std::move(file);
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool RegularFile::ReadSome(void* buffer, std::size_t n, std::size_t& got, std::string& reason) {
    for (;;) {
        const ssize_t count = ::read(file_->descriptor.Get(), buffer, n);
        if (count >= 0) {
            got = static_cast<std::size_t>(count);
            return true;
        }
        if (errno != EINTR) {
            reason = std::strerror(errno);
            return false;
        }
    }
}

}  // namespace leveldata
