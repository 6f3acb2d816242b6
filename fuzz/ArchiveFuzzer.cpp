// Feeds arbitrary bytes to the archive decoder: it must either decode them or report a
// problem, without crashing, reading out of bounds or leaking.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "leveldata/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto archive = leveldata::DecodeArchive(data, size, "fuzz.sgc", error);
    if (archive) {
        // What decodes must encode back to the same leading bytes.
        const auto bytes = leveldata::EncodeArchive(*archive);
        if (bytes.size() > size || !std::equal(bytes.begin(), bytes.end(), data)) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
