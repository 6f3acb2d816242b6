/*
 * Makes and recognises special files through POSIX calls, reporting failure by a false or empty
 * result rather than an exception. The link helpers build on MakeSymlink, and the platform
 * functions supply a way to wake a blocked reader and the device paths to try.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/TestFiles.h"

namespace testsupport {

bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path) {
    switch (kind) {
        case SpecialFile::NamedPipe:
            return ::mkfifo(path.c_str(), 0600) == 0;
        case SpecialFile::Folder:
            return ::mkdir(path.c_str(), 0755) == 0;
        case SpecialFile::Device:
            return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    }
    return false;
}

std::optional<SpecialFile> SpecialFileAt(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at the link itself, so a symlink to a folder or device gives nullopt, just as a
    // missing path does.
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISFIFO(info.st_mode)) {
        return SpecialFile::NamedPipe;
    }
    if (S_ISDIR(info.st_mode)) {
        return SpecialFile::Folder;
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return SpecialFile::Device;
    }
    return std::nullopt;
}

bool MakeSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool MakeAnotherUsersSymlink(const std::filesystem::path& target,
                             const std::filesystem::path& link) {
    constexpr uid_t kNobody = 65534;
    // Changing the owner needs root, so for other users the check stops before any link is made.
    if (::geteuid() != 0 || !MakeSymlink(target, link)) {
        return false;
    }
    // lchown changes the link, not its target. If it fails, the link is removed so that false
    // leaves nothing new behind.
    if (::lchown(link.c_str(), kNobody, kNobody) != 0) {
        ::unlink(link.c_str());
        return false;
    }
    return true;
}

std::filesystem::path EndlessDevice(const std::filesystem::path& folder,
                                    const std::string& suffix) {
    const std::filesystem::path link = folder / ("endless" + suffix);
    MakeSymlink("/dev/zero", link);
    return link;
}

bool MakeUnrunnable(const std::filesystem::path& path) {
    return ::chmod(path.c_str(), 0644) == 0;
}

void SetEnvironment(const std::string& name, const std::filesystem::path& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

namespace platform {

// A reader waiting on a named pipe goes on once a writer has opened it.
std::function<void()> Unblocker(const std::filesystem::path& path) {
    return [path] {
        // Without O_NONBLOCK this open would itself wait for a reader; with it, a pipe that nobody
        // reads makes the open fail and the call does nothing.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
    };
}

std::vector<SpecialPath> SystemDevices(const std::filesystem::path&) {
    return {{"/dev/zero", "it is a device", false}};
}

}  // namespace platform

}  // namespace testsupport
