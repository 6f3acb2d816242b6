#pragma once

#include <functional>
#include <string>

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
    explicit WorkingDir(const std::string& path);
    ~WorkingDir();
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    std::string previous_;
};

// Runs action while a guard thread waits. Should the action block on the named pipe at
// path (opening one for reading waits for a writer), the guard opens it for writing after
// ten seconds, which lets the action go on: the caller then fails the case instead of
// hanging. Returns whether the guard had to step in. Harmless when path is no pipe.
bool BlockedOnPipe(const std::string& path, const std::function<void()>& action);

}  // namespace testsupport
