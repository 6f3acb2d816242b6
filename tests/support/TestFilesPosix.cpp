#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/support/TestFiles.h"
#include "tests/support/TestFilesPlatform.h"

namespace testsupport {

Unblocker::Unblocker(const std::string& path) : path_(path) {}

Unblocker::~Unblocker() = default;

// A reader waiting on a named pipe goes on once a writer has opened it.
void Unblocker::Unblock() {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
    }
}

bool MakeSymlink(const std::string& target, const std::string& link) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

std::vector<SpecialPath> SpecialPaths(const TempDir& dir) {
    std::vector<SpecialPath> files;
    if (std::filesystem::create_directory(dir.File("folder.sgc"))) {
        files.push_back({dir.File("folder.sgc"), "it is a folder", true});
    }
    if (::mkfifo(dir.File("pipe.sgc").c_str(), 0600) == 0) {
        files.push_back({dir.File("pipe.sgc"), "it is a named pipe", true});
        if (MakeSymlink("pipe.sgc", dir.File("link.sgc"))) {
            files.push_back({dir.File("link.sgc"), "it is a named pipe", true});
        }
    }
    // A null device of the test's own, so that a faulty save could replace only that one;
    // making it needs root.
    if (::mknod(dir.File("device.sgc").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        files.push_back({dir.File("device.sgc"), "it is a device", true});
    }
    files.push_back({"/dev/zero", "it is a device", false});
    return files;
}

}  // namespace testsupport
