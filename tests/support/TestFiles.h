#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Temporary folders and the files beyond ordinary ones that tests make: named pipes,
// devices, endless files and links, and the rights and environment of programs. The
// portable part lies in TestFiles.cpp, each system's own in TestFilesPosix.cpp and
// TestFilesWindows.cpp. Where a system cannot have a facility, the function says so and
// the test leaves that case out.
namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its contents when the
// object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const {
        return path_ / std::filesystem::u8path(name);
    }

private:
    std::filesystem::path path_;
};

// Sets the working directory for the lifetime of the object.
class WorkingDir {
public:
    explicit WorkingDir(const std::filesystem::path& path);
    ~WorkingDir();
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    std::filesystem::path previous_;
};

enum class SpecialFile { NamedPipe, Folder, Device };

// Makes a special file of the kind at path; a device is a null device of the test's own.
// False when it cannot be made: named pipes and devices have no place among ordinary file
// names on Windows, and a device needs root on POSIX.
bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path);

// What kind of special file path is now, without following a link; nothing for anything
// else (an ordinary file, or nothing there).
std::optional<SpecialFile> SpecialFileAt(const std::filesystem::path& path);

// Makes a symbolic link at link that stores target as given. Returns false when the
// system or the user's rights allow no links.
bool MakeSymlink(const std::filesystem::path& target, const std::filesystem::path& link);

// Makes a symbolic link at link to target that belongs to another user, not to root. False
// where links have no owner of their own (Windows) or the user may not give one away (POSIX
// without root).
bool MakeAnotherUsersSymlink(const std::filesystem::path& target,
                             const std::filesystem::path& link);

// A name in folder, ending in `suffix`, that opens a device reading without end: a link to
// /dev/zero on POSIX, the reserved name NUL on Windows ("nul.sgc" is NUL there).
std::filesystem::path EndlessDevice(const std::filesystem::path& folder, const std::string& suffix);

// Something that is not an ordinary file, as this system has them.
struct SpecialPath {
    std::filesystem::path path;
    std::string kind;  // how messages say what it is, such as "it is a named pipe"
    bool theTestsOwn;  // a save that wrongly replaced it would harm nothing else
};

// The kinds of special files of this system that a test can reach: a folder and a named
// pipe made in dir, a link to that pipe and a device of dir's own where the user may
// make them, and the system's own devices: /dev/zero on POSIX; on Windows the names that
// lead to devices in any folder, with and without an extension, and device paths
// (\\.\NUL).
std::vector<SpecialPath> SpecialPaths(const TempDir& dir);

// Runs action while a guard thread waits. Should the action block on the file at path
// (opening a named pipe for reading waits for a writer; reading a console or a serial
// line waits for input), the guard lets it go on after a generous bound: it opens the pipe
// for writing, or cancels the action's waiting call where the system can. The caller then
// fails the case instead of hanging. Returns whether the guard had to step in.
bool BlockedOnPipe(const std::filesystem::path& path, const std::function<void()>& action);

// Takes the right to run the file away; false where files carry no such right (Windows).
bool MakeUnrunnable(const std::filesystem::path& path);

// Sets an environment variable of this process.
void SetEnvironment(const std::string& name, const std::filesystem::path& value);

// Sets an environment variable of this process for the lifetime of the object; programs the
// test starts inherit it. An empty value stands for an unset variable, and a variable that
// was unset is left empty afterwards.
class ScopedVariable {
public:
    ScopedVariable(const std::string& name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::string old_;
};

namespace platform {

// Made on the thread that runs an action; called from another thread, it lets that action
// go on when it blocks on the file at path.
std::function<void()> Unblocker(const std::filesystem::path& path);

// The devices of the system itself that SpecialPaths adds to those made in folder.
std::vector<SpecialPath> SystemDevices(const std::filesystem::path& folder);

}  // namespace platform

}  // namespace testsupport
