#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace leveldata {

// What a file that is not an ordinary file is, for the message that refuses it: "a
// folder", "a named pipe", "a device", "a socket" or "a special file".
const char* KindOfFile(mode_t mode);

// An ordinary file opened for reading only, closed when the object goes away. Opening
// never waits on the file: a named pipe without a writer, a folder or a device is refused
// without being read, so a reader can neither hang nor read without end.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Closes a file opened before. On failure returns false, leaves nothing open and sets error to
    // a message naming the file and the problem, such as "Cannot open PATH: it is a named pipe, not
    // an ordinary file."
    bool Open(const std::string& path, std::string& error);

    int Descriptor() const { return fd_; }
    // The size the file had when it was opened.
    std::uint64_t Size() const { return size_; }

private:
    void Close();

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace leveldata
