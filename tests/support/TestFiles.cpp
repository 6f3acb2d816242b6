/*
 * Sets up the surroundings that file tests need and undoes them afterwards. WorkingDir and
 * ScopedVariable note the old state in the constructor and put it back in the destructor, while
 * TempDir removes the folder it made. SpecialPaths gathers paths that are not ordinary files, and
 * BlockedOnPipe runs an action beside a guard thread that can release it. What differs between
 * systems is left to functions such as those in platform.
 */
#include "tests/support/TestFiles.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "tests/support/WaitBound.h"

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // sizeof counts the closing zero and both bounds are included, so the upper one is 37 - 2 =
    // 35, the index of the final '9'.
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    // A name already taken by a folder makes create_directory return false, and the next attempt
    // draws another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "vexmire-test-";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[letter(random)];
        }
        const fs::path path = fs::temp_directory_path() / name;
        // Only a folder that did not exist before is the test's own.
        if (fs::create_directory(path)) {
            // This replaces the permissions, so on POSIX the group and others get no access.
            fs::permissions(path, fs::perms::owner_all);
            path_ = path;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // With an error_code the call reports a file system failure there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

WorkingDir::WorkingDir(const fs::path& path) : previous_(fs::current_path()) {
    fs::current_path(path);
}

WorkingDir::~WorkingDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

std::vector<SpecialPath> SpecialPaths(const TempDir& dir) {
    std::vector<SpecialPath> files;
    if (MakeSpecialFile(SpecialFile::Folder, dir.File("folder.sgc"))) {
        files.push_back({dir.File("folder.sgc"), "it is a folder", true});
    }
    if (MakeSpecialFile(SpecialFile::NamedPipe, dir.File("pipe.sgc"))) {
        files.push_back({dir.File("pipe.sgc"), "it is a named pipe", true});
        // The link stores the bare name, which is resolved against the link's own folder and so
        // leads to the pipe beside it.
        if (MakeSymlink("pipe.sgc", dir.File("link.sgc"))) {
            files.push_back({dir.File("link.sgc"), "it is a named pipe", true});
        }
    }
    // A device of the test's own, so that a faulty save could replace only that one.
    if (MakeSpecialFile(SpecialFile::Device, dir.File("device.sgc"))) {
        files.push_back({dir.File("device.sgc"), "it is a device", true});
    }
    for (SpecialPath& device : platform::SystemDevices(dir.Path())) {
        files.push_back(std::move(device));
    }
    return files;
}

bool BlockedOnPipe(const fs::path& path, const std::function<void()>& action) {
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    bool blocked = false;
    // Made on the thread that will run the action, as Unblocker requires, and before the guard
    // starts.
    const std::function<void()> unblock = platform::Unblocker(path);
    // An action that does not block returns at once; a slow machine must not make one that
    // merely takes its time look blocked.
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate also covers an action that finishes before the guard begins to wait:
        // finished is true by then, and wait_for returns at once.
        if (!finishedChanged.wait_for(lock, std::chrono::seconds(kWaitBoundSeconds),
                                      [&] { return finished; })) {
            blocked = true;
            unblock();
        }
    });
    std::exception_ptr thrown;
    // An exception is held back until the guard is joined, since destroying a thread that is still
    // joinable ends the program.
    try {
        action();
    } catch (...) {
        thrown = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    finishedChanged.notify_one();
    guard.join();
    if (thrown) {
        std::rethrow_exception(thrown);
    }
    // Read without the lock, because the guard, the only other thread to touch it, has been
    // joined.
    return blocked;
}

ScopedVariable::ScopedVariable(const std::string& name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name.c_str())) {
        // Copied, since a later change to the environment may invalidate the pointer from getenv.
        old_ = old;
    }
    SetEnvironment(name_, value);
}

ScopedVariable::~ScopedVariable() {
    SetEnvironment(name_, old_);
}

}  // namespace testsupport
