#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The highscore file: one 44-byte record of little-endian 32-bit integers: the score,
// a reserved word (written as 0), then the nine fields of the broken-down local time
// (seconds, minutes, hours, day of month, month, year, day of week, day of year,
// daylight saving flag).
constexpr std::size_t kHighscoreRecordSize = 44;

std::array<std::uint8_t, kHighscoreRecordSize> EncodeHighscoreRecord(std::int32_t score,
                                                                     const std::tm& time);

// The score stored in the file (its first 4 bytes); nothing when the file is missing,
// unreadable, shorter than 4 bytes or not an ordinary file. A named pipe, a folder or a
// device of that name is neither waited on nor read.
std::optional<std::int32_t> ReadStoredRecord(const std::filesystem::path& path);

// Replaces the file atomically by a record; on failure returns false and sets error to a
// message naming the file and the reason.
bool WriteHighscoreRecord(const std::filesystem::path& path, std::int32_t score,
                          const std::tm& time, std::string& error);

}  // namespace game
