/*
 * Builds reads of an exact length on the system's single reads, and closes the file at
 * destruction.
 */
#include "leveldata/RegularFile.h"

namespace leveldata {

RegularFile::~RegularFile() {
    Close();
}

bool RegularFile::Read(void* buffer, std::size_t n, std::string& error) {
    auto* out = static_cast<unsigned char*>(buffer);
    // One read may deliver less than asked, so the rest is requested again; n of 0 succeeds at
    // once.
    while (n > 0) {
        std::size_t got = 0;
        std::string reason;
        if (!ReadSome(out, n, got, reason)) {
            error = "Cannot read " + name_ + ": " + reason + ".";
            return false;
        }
        // With size_ 100, stopping at 60 means the file shrank; stopping at 100 means too much was
        // asked.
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
