// What the file layer's POSIX parts share; its twin is WindowsFiles.cpp.
#include "leveldata/PosixFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace leveldata {

FileKind KindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::NamedPipe;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::Device;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::Socket;
    }
    // An ordinary file would end up here too, so callers test S_ISREG first.
    return FileKind::Other;
}

bool SaveFails(std::string& error, const std::string& name, SaveStep step, int code) {
    // strerror's text selects the overload that takes a string, so this does not call itself.
    return SaveFails(error, name, step, std::strerror(code));
}

bool OpenFails(std::string& error, const std::string& name, int code) {
    return OpenFails(error, name, std::strerror(code));
}

bool ReadFails(std::string& error, const std::string& name, int code) {
    return ReadFails(error, name, std::strerror(code));
}

// fd must not be the descriptor already held, which would be closed and then kept.
void Descriptor::Reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

// Lets go of the descriptor before closing it, so that the destructor cannot close the same number
// again, even after a failure. Returns 0 when none is held.
int Descriptor::Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 ? ::close(fd) : 0;
}

}  // namespace leveldata
