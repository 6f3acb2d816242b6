#include "tests/support/TestFiles.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "tests/support/TestFilesPlatform.h"

namespace testsupport {

TempDir::TempDir() {
    namespace fs = std::filesystem;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "vexmire-test-";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[letter(random)];
        }
        const fs::path path = fs::temp_directory_path() / name;
        // Only a folder that did not exist before is the test's own.
        if (fs::create_directory(path)) {
            fs::permissions(path, fs::perms::owner_all);
            path_ = path.u8string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::u8path(path_), ignored);
}

WorkingDir::WorkingDir(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
}

WorkingDir::~WorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

bool BlockedOnPipe(const std::string& path, const std::function<void()>& action) {
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    bool blocked = false;
    Unblocker unblocker(path);
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!finishedChanged.wait_for(lock, std::chrono::seconds(10), [&] { return finished; })) {
            blocked = true;
            unblocker.Unblock();
        }
    });
    std::exception_ptr thrown;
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
    return blocked;
}

}  // namespace testsupport
