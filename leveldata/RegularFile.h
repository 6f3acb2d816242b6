#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace leveldata {

// The path as the user gave it, for messages.
std::string DisplayName(const std::filesystem::path& path);

// An ordinary file opened for reading only, closed when the object goes away. Opening
// never waits on the file and never opens anything else: a named pipe, a folder or a
// device is refused before it is opened (some devices act on being opened), so a reader
// can neither hang nor read without end.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Closes a file opened before. On failure returns false, leaves nothing open and sets error to
    // a message naming the file and the problem, such as "Cannot open PATH: it is a named pipe, not
    // an ordinary file."
    bool Open(const std::filesystem::path& path, std::string& error);

    // Reads the next n bytes into buffer. On failure returns false and sets error to a message
    // naming the file: a read error, or the file ending before n bytes.
    bool Read(void* buffer, std::size_t n, std::string& error);

    // Whether the last Open failed because no file has that name (or its folder is missing),
    // rather than because a file is there that cannot be opened.
    bool NotFound() const { return notFound_; }

    // The size the file had when it was opened.
    std::uint64_t Size() const { return size_; }

private:
    // The open file in the system's owning handle (PosixFiles.h's Descriptor, WindowsFiles.h's
    // Handle), defined by each system's part so that this header needs no system header.
    struct OpenFile;
    // Deletes an OpenFile, which closes it; defined beside OpenFile, so that the portable part
    // closes a file whose inside it cannot see.
    struct CloseFile {
        void operator()(OpenFile* file) const;
    };

    void Close();
    // One read of at most n bytes; got is 0 at the end of the file. On failure returns false and
    // sets reason to the system's description of the problem.
    bool ReadSome(void* buffer, std::size_t n, std::size_t& got, std::string& reason);

    std::unique_ptr<OpenFile, CloseFile> file_;  // null when none is open
    std::string name_;                           // as given, for messages
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    bool notFound_ = false;
};

}  // namespace leveldata
