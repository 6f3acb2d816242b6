#pragma once

#include <filesystem>
#include <memory>

namespace gametest {

// Makes an existing file one that this process finds but cannot read, for as long as the
// object lives, one file per platform. POSIX: the file becomes write-only, and a process
// running as root acts as another user meanwhile (root reads every file). Windows: a
// handle that lets nobody else read the file is held open.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::filesystem::path& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // False when the file could not be made unreadable.
    bool Made() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace gametest
