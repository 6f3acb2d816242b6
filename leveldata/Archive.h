#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "leveldata/AtomicFile.h"
#include "leveldata/Level.h"

namespace leveldata {

// The most memory the levels of one archive may take: the archive's records, their cells
// and what the heap adds to each block. Reading refuses an archive that would take more,
// counting each level before allocating it.
inline constexpr std::uint64_t kMaxArchiveMemory = std::uint64_t{1} << 30;

// Decodes archive bytes. On failure returns nothing and sets error to a description of
// the problem with its byte offset; `name` is the file name used in that description.
std::optional<LevelArchive> DecodeArchive(const std::uint8_t* data, std::size_t size,
                                          const std::string& name, std::string& error);

// The archive as file bytes: count, then each level's width, height and columns.
std::vector<std::uint8_t> EncodeArchive(const LevelArchive& archive);

// Reads every level of the archive file, opened for reading only, level by level; what
// follows the last level is not read beyond one 64 KiB buffer. In memory, levels of 100
// cells or more take less than twice their bytes, a 1 x 1 level 64 bytes; an archive
// whose levels would take more than kMaxArchiveMemory is refused. Anything but an ordinary
// file (a folder, a named pipe, a device) is refused without opening it. On failure
// returns nothing and sets error to a message naming the file and the problem.
std::optional<LevelArchive> ReadArchive(const std::filesystem::path& path, std::string& error);

// Replaces the file at path atomically by the encoded archive (see WriteFileAtomically).
// On failure returns false, sets error to a message naming the file and the reason, and
// leaves any old file intact.
bool WriteArchive(const std::filesystem::path& path, const LevelArchive& archive,
                  std::string& error, NameChosenBy chooser = NameChosenBy::User);

}  // namespace leveldata
