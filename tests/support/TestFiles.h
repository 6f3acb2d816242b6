#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its contents when the
// object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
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

// Runs action while a guard thread waits. Should the action block on the file at path
// (opening a named pipe for reading waits for a writer; reading a console or a serial
// line waits for input), the guard lets it go on after ten seconds: it opens the pipe for
// writing, or cancels the action's waiting call where the system can. The caller then
// fails the case instead of hanging. Returns whether the guard had to step in.
bool BlockedOnPipe(const std::string& path, const std::function<void()>& action);

// Makes a symbolic link at link that stores target as given. Returns false when the
// system or the user's rights allow no links.
bool MakeSymlink(const std::string& target, const std::string& link);

// Something that is not an ordinary file, as this system has them.
struct SpecialPath {
    std::string path;
    std::string kind;  // how messages say what it is, such as "it is a named pipe"
    bool theTestsOwn;  // a save that wrongly replaced it would harm nothing else
};

// The kinds of special files of this system that a test can reach: a folder and a named
// pipe made in dir, a link to that pipe and a device of dir's own where the user may
// make them, and the system's null or zero device; on Windows the names that lead to
// devices in any folder, with and without an extension, and device paths (\\.\NUL).
std::vector<SpecialPath> SpecialPaths(const TempDir& dir);

}  // namespace testsupport
