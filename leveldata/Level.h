#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "leveldata/TileCode.h"

namespace leveldata {

// The cells of a level, column first: byte x * height + y is cell (x, y), which is
// exactly the order of the cells in an archive record.
using CellGrid = std::vector<std::uint8_t>;

// The place of cell (x, y) in a column-first grid of the given height.
constexpr std::size_t CellIndex(std::int32_t x, std::int32_t y, std::int32_t height) {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
           static_cast<std::size_t>(y);
}

struct Level {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Empty once a game board has taken the cells over (std::move).
    CellGrid cells;

    std::uint8_t& At(std::int32_t x, std::int32_t y) { return cells[Index(x, y)]; }
    std::uint8_t At(std::int32_t x, std::int32_t y) const { return cells[Index(x, y)]; }
    std::size_t Index(std::int32_t x, std::int32_t y) const { return CellIndex(x, y, height); }
};

using LevelArchive = std::vector<Level>;

// A level of the given size with every cell Empty. Sizes below 1 give an empty grid.
Level MakeLevel(std::int32_t width, std::int32_t height);

}  // namespace leveldata
