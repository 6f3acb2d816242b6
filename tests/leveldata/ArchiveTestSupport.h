#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "leveldata/Level.h"
#include "tests/leveldata/FileTestSupport.h"

namespace filetests {

// One level 3 wide and 2 high: top row Wall Empty Wall, bottom row P1 Enemy Empty.
inline const Bytes kExample = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 3, 1, 0};

constexpr std::uint64_t kFourGiB = std::uint64_t{4} << 30;

// Writes an archive of two example levels at path, which then grows to 4 GiB: all but
// the levels a hole that takes no disk space. Returns the levels' bytes.
inline Bytes TwoLevelsInAHole(const std::filesystem::path& path) {
    Bytes bytes = {2, 0, 0, 0};
    bytes.insert(bytes.end(), kExample.begin() + 4, kExample.end());
    bytes.insert(bytes.end(), kExample.begin() + 4, kExample.end());
    WriteFileBytes(path, bytes);
    std::filesystem::resize_file(path, kFourGiB);
    return bytes;
}

// The file bytes of count levels of width x height cells, each cell a wall.
inline Bytes UniformArchive(std::uint32_t count, std::uint32_t width, std::uint32_t height) {
    Bytes record;
    AppendInt32(record, width);
    AppendInt32(record, height);
    record.resize(record.size() + std::size_t{width} * height, 1);
    Bytes bytes;
    bytes.reserve(4 + std::size_t{count} * record.size());
    AppendInt32(bytes, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// What the smallest level takes: its record, and the smallest heap block for its one cell.
constexpr std::uint64_t kTinyLevelMemory = sizeof(leveldata::Level) + 32;

}  // namespace filetests
