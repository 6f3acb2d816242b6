#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "leveldata/Level.h"
#include "tests/soak/SoakRun.h"
#include "tests/support/FileBytes.h"

namespace soak {

// A level of width x height cells: walls on about wallPercent of the cells, then the
// enemies and the given player start codes (2 and 4, in any number) on random cells.
leveldata::Level RandomLevel(Run& run, int width, int height, int wallPercent, int enemies,
                             const std::vector<std::uint8_t>& starts);

// The archive file's bytes, written by the soak itself (not through the code it checks).
std::vector<std::uint8_t> ArchiveBytes(const leveldata::LevelArchive& archive);
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

bool SameLevels(const leveldata::LevelArchive& a, const leveldata::LevelArchive& b);

// The file name without its folder.
std::string BaseName(const std::string& path);

}  // namespace soak
