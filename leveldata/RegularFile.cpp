#include "leveldata/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace leveldata {

const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

RegularFile::~RegularFile() {
    Close();
}

void RegularFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    size_ = 0;
}

bool RegularFile::Open(const std::string& path, std::string& error) {
    Close();
    // Opening does not wait for a writer when the name is a named pipe; the file is then
    // refused without being read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot open " + path + ": " + std::strerror(errno) + ".";
        return false;
    }
    fd_ = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "Cannot read " + path + ": " + std::strerror(errno) + ".";
        Close();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error =
            "Cannot open " + path + ": it is " + KindOfFile(st.st_mode) + ", not an ordinary file.";
        Close();
        return false;
    }
    // Not waiting was wanted for opening only; reads go on as for any file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = "Cannot read " + path + ": " + std::strerror(errno) + ".";
        Close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

}  // namespace leveldata
