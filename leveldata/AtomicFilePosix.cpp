// WriteFileAtomically's part for POSIX systems; its twin is AtomicFileWindows.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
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

// The names a path's text passes through, in order; "/" and "" have none.
std::deque<std::string> NamesOf(const std::string& path) {
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            names.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return names;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A folder held by a handle: every look and every change made through it stays in that
// folder, whatever is renamed or linked in its place meanwhile. A link in its place is
// not followed.
int OpenFolder(int at, const char* name) {
    return ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Where a save lands: the file `base` in `folder`, as found when every symbolic link on
// the way was followed. `shown` names it in messages.
struct Target {
    Descriptor folder;
    std::string base;
    std::string shown;
    bool exists = false;
    struct stat st {};
};

// The rule the kernel keeps with fs.protected_symlinks: in a folder that anyone may
// write but only owners may delete from (such as /tmp), a link is followed only when it
// belongs to the user or to the folder's owner. Anyone else could have put it there. A
// name the program chose may lie in another user's working folder: there only the
// user's own links and root's are followed. Returns the message for a link refused.
std::optional<std::string> RefusedLink(const struct stat& link, const struct stat& folder,
                                       NameChosenBy chooser, const std::string& name,
                                       const std::string& linkName) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid) {
        return ForeignLinkRefused(name, linkName);
    }
    if (chooser == NameChosenBy::Program && link.st_uid != ::geteuid() && link.st_uid != 0) {
        return ForeignLinkForProgramsName(name, linkName);
    }
    return std::nullopt;
}

// The text a symbolic link stores: the link `name` in `folder`, or with an empty name the
// link that `folder` holds open. Links in /proc report a size shorter than their text, or 0,
// so the buffer grows until the text fits with room to spare.
bool ReadLinkText(int folder, const std::string& name, off_t reported, std::string& text,
                  int& code) {
    constexpr std::size_t kLongest = std::size_t{1} << 20;
    std::vector<char> buffer(static_cast<std::size_t>(reported > 0 ? reported : 255) + 1);
    for (;;) {
        const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            code = errno;
            return false;
        }
        if (length == 0) {
            code = ENOENT;
            return false;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        if (buffer.size() >= kLongest) {
            code = ENAMETOOLONG;
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Follows the symbolic links from path to the file that saving replaces, the kernel's
// way but one link at a time: the links stay in place, a link whose target does not
// exist yet names the file to create, and a relative target counts from its own link's
// folder. Each name is looked at, and each link read, through a handle of its folder,
// and the next folder is opened from that handle, so that every link on the way, in the
// folder part too, passes RefusedLink whatever the system's own setting.
bool FindTarget(const std::string& path, NameChosenBy chooser, Target& target, std::string& error) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::string walked = absolute ? "/" : "";  // the folder reached, for messages
    std::string resolved = path;               // where the last name leads, for messages
    target.shown = path;
    target.folder.Reset(OpenFolder(AT_FDCWD, absolute ? "/" : "."));
    if (target.folder.Get() < 0) {
        return SaveFails(error, target.shown, SaveStep::CreateInFolder, errno);
    }
    std::deque<std::string> names = NamesOf(path);
    int followed = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        struct stat st {};
        if (::fstatat(target.folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (!last) {
                return SaveFails(error, target.shown, SaveStep::CreateInFolder, errno);
            }
            if (errno != ENOENT) {
                return SaveFails(error, target.shown, SaveStep::LookAtFile, errno);
            }
            target.base = name;
            target.exists = false;
            return true;
        }
        if (S_ISLNK(st.st_mode)) {
            if (followed == kMaxLinks) {
                return SaveFails(error, path, SaveStep::FollowLink, ELOOP);
            }
            ++followed;
            // The owner and the text must come from the same link: whoever may write the
            // folder could swap it for another between two looks by name. The link itself
            // is held open, and both are read through that handle.
            const Descriptor link(
                ::openat(target.folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (link.Get() < 0 || ::fstat(link.Get(), &st) != 0) {
                return SaveFails(error, path, SaveStep::FollowLink, errno);
            }
            if (!S_ISLNK(st.st_mode)) {
                names.push_front(name);  // no longer a link: looked at again, as a try
                continue;
            }
            struct stat folder {};
            if (::fstat(target.folder.Get(), &folder) != 0) {
                return SaveFails(error, target.shown, SaveStep::LookAtFolder, errno);
            }
            if (const auto refused =
                    RefusedLink(st, folder, chooser, path, last ? resolved : Join(walked, name))) {
                error = *refused;
                return false;
            }
            std::string next;
            int code = 0;
            if (!ReadLinkText(link.Get(), "", st.st_size, next, code)) {
                return SaveFails(error, path, SaveStep::FollowLink, code);
            }
            const bool fromRoot = next.front() == '/';
            if (last) {
                const bool inWorkingFolder = resolved.find('/') == std::string::npos;
                resolved = fromRoot || inWorkingFolder ? next : FolderOf(resolved) + "/" + next;
                target.shown = LinkedName(path, resolved);
            }
            if (fromRoot) {
                walked = "/";
                target.folder.Reset(OpenFolder(AT_FDCWD, "/"));
                if (target.folder.Get() < 0) {
                    return SaveFails(error, target.shown, SaveStep::CreateInFolder, errno);
                }
            }
            std::deque<std::string> further = NamesOf(next);
            if (further.empty() || next.back() == '/') {
                further.push_back(".");  // a link to a folder, which then is the file
            }
            names.insert(names.begin(), further.begin(), further.end());
            continue;
        }
        if (last) {
            target.base = name;
            target.exists = true;
            target.st = st;
            return true;
        }
        const int nextFolder = OpenFolder(target.folder.Get(), name.c_str());
        if (nextFolder < 0) {
            return SaveFails(error, target.shown, SaveStep::CreateInFolder, errno);
        }
        target.folder.Reset(nextFolder);
        walked = Join(walked, name);
    }
    target.base = ".";  // the path names a folder
    return true;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, const void* data, std::size_t size,
                         NameChosenBy chooser, std::string& error) {
    Target target;
    if (!FindTarget(DisplayName(path), chooser, target, error)) {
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
            return SaveFails(error, target.shown, SaveStep::WriteFile, errno);
        }
    }

    // A new file gets 0666 less the umask as any new file does. A replacement starts
    // with no more than the owner's part of the old mode: until its owner, group and mode
    // are the old file's, nobody the old file kept out may open it and keep reading.
    const mode_t createMode = target.exists ? target.st.st_mode & 0700 : 0666;
    std::string tempName;
    Descriptor file;
    // A name near the system's limit leaves no room for the longer temporary name: the short
    // one is used instead, so that every file that can be opened can be saved.
    bool shortName = false;
    const bool named = CreateUnderFreshName([&](const std::string& letters) {
        for (;;) {
            tempName = shortName ? "." + letters : "." + target.base + "." + letters;
            file.Reset(::openat(folder, tempName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
            if (file.Get() >= 0 || errno != ENAMETOOLONG || shortName) {
                return file.Get() >= 0 || errno != EEXIST;
            }
            shortName = true;
        }
    });
    if (file.Get() < 0) {
        return SaveFails(error, target.shown, SaveStep::CreateInFolder, named ? errno : EEXIST);
    }
    auto abandon = [&](SaveStep step, int code) {
        file.Reset();
        ::unlinkat(folder, tempName.c_str(), 0);
        return SaveFails(error, target.shown, step, code);
    };

    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file.Get(), bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon(SaveStep::Write, errno);
        }
        if (n == 0) {
            return abandon(SaveStep::Write, ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
    if (target.exists) {
        // The old owner and group where the user may give them: root both, a member of
        // the file's group that group (EINVAL: an id this user namespace cannot name).
        // Writing and changing the owner clear the set-user-ID and set-group-ID bits, so
        // the mode comes after both.
        const gid_t group = target.st.st_gid;
        int code = ::fchown(file.Get(), target.st.st_uid, group) == 0 ? 0 : errno;
        if (code == EPERM || code == EINVAL) {
            code = ::fchown(file.Get(), static_cast<uid_t>(-1), group) == 0 ? 0 : errno;
        }
        if (code != 0 && code != EPERM && code != EINVAL) {
            return abandon(SaveStep::KeepOwner, code);
        }
        if (::fchmod(file.Get(), target.st.st_mode & 07777) != 0) {
            return abandon(SaveStep::SetMode, errno);
        }
    }
    if (::fsync(file.Get()) != 0) {
        return abandon(SaveStep::Flush, errno);
    }
    if (file.Close() != 0) {
        const int code = errno;
        ::unlinkat(folder, tempName.c_str(), 0);
        return SaveFails(error, target.shown, SaveStep::Close, code);
    }
    if (::renameat(folder, tempName.c_str(), folder, target.base.c_str()) != 0) {
        const int code = errno;
        ::unlinkat(folder, tempName.c_str(), 0);
        return SaveFails(error, target.shown, SaveStep::Replace, code);
    }
    // The rename is durable only once the folder entry is on disk as well.
    const Descriptor sync(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (sync.Get() >= 0) {
        ::fsync(sync.Get());
    }
    return true;
}

}  // namespace leveldata
