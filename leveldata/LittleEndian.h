#pragma once

#include <cstdint>
#include <vector>

namespace leveldata {

// The 32-bit words of the archive and highscore files: two's complement, least significant
// byte first, whatever the machine's own order.

inline std::int32_t ReadInt32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Writes the four bytes of value from out on.
inline void PutInt32(std::uint8_t* out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

inline void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    out.resize(out.size() + 4);
    PutInt32(out.data() + out.size() - 4, value);
}

}  // namespace leveldata
