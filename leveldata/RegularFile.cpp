/*
 * Reads exactly the number of bytes asked for by repeating ReadSome, which may deliver fewer at a
 * time.
 */
#include "leveldata/RegularFile.h"

#include "leveldata/FileLayer.h"

namespace leveldata {

void RegularFile::Close() {
    file_.reset();
    size_ = 0;
    position_ = 0;
}

bool RegularFile::Read(void* buffer, std::size_t n, std::string& error) {
    auto* out = static_cast<unsigned char*>(buffer);
    while (n > 0) {
        std::size_t got = 0;
        std::string reason;
        if (!ReadSome(out, n, got, reason)) {
            return ReadFails(error, name_, reason);
        }
        if (got == 0) {
            // Below the size noted at opening, bytes have gone since; otherwise the caller asked
            // for too much: 10 bytes wanted of a 4-byte file give "the file ends at byte 4".
            return ReadFails(error, name_,
                             position_ < size_
                                 ? "the file became shorter while it was read"
                                 : "the file ends at byte " + std::to_string(position_));
        }
        out += got;
        n -= got;
        position_ += got;
    }
    return true;
}

}  // namespace leveldata
