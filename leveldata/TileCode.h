#pragma once

#include <cstdint>

namespace leveldata {

// One byte per cell. Files may hold other values; they are kept as they are.
enum class TileCode : std::uint8_t {
    Empty = 0,
    Wall = 1,
    PlayerOneStart = 2,
    EnemyStart = 3,
    PlayerTwoStart = 4,
};

constexpr std::uint8_t ToByte(TileCode code) {
    return static_cast<std::uint8_t>(code);
}

}  // namespace leveldata
