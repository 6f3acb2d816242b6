#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// The 32-bit little-endian words of the archive and highscore files, for tests that build
// or read such files byte by byte. Written apart from leveldata/LittleEndian.h on purpose:
// a fault in the programs' own codec must not write the tests' expected bytes too.
inline void AppendInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline std::int32_t Int32At(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace testsupport
