#include "leveldata/RegularFile.h"

#include "leveldata/FileLayer.h"

namespace leveldata {
namespace {

const char* Describe(FileKind kind) {
    switch (kind) {
        case FileKind::Folder:
            return "a folder";
        case FileKind::NamedPipe:
            return "a named pipe";
        case FileKind::Device:
            return "a device";
        case FileKind::Socket:
            return "a socket";
        case FileKind::Other:
            break;
    }
    return "a special file";
}

}  // namespace

std::string NotAnOrdinaryFile(const std::string& verb, const std::string& name, FileKind kind) {
    return "Cannot " + verb + " " + name + ": it is " + Describe(kind) + ", not an ordinary file.";
}

RegularFile::~RegularFile() {
    Close();
}

bool RegularFile::Read(void* buffer, std::size_t n, std::string& error) {
    auto* out = static_cast<unsigned char*>(buffer);
    while (n > 0) {
        std::size_t got = 0;
        std::string reason;
        if (!ReadSome(out, n, got, reason)) {
            error = "Cannot read " + name_ + ": " + reason + ".";
            return false;
        }
        if (got == 0) {
            error = "Cannot read " + name_ + ": " +
                    (position_ < size_ ? std::string("the file became shorter while it was read")
                                       : "the file ends at byte " + std::to_string(position_)) +
                    ".";
            return false;
        }
        out += got;
        n -= got;
        position_ += got;
    }
    return true;
}

}  // namespace leveldata
