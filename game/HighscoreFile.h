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

// The same, telling apart a file that holds no record (there is none of that name, or it
// is shorter than 4 bytes) from one that is there but cannot be read: for the latter
// error is set to a message naming the file and the reason.
std::optional<std::int32_t> ReadStoredRecord(const std::filesystem::path& path, std::string& error);

// Replaces the file atomically by a record; on failure returns false and sets error to a
// message naming the file and the reason. The programs choose the record file's name, so
// a link there is followed only when it is the user's or root's.
bool WriteHighscoreRecord(const std::filesystem::path& path, std::int32_t score,
                          const std::tm& time, std::string& error);

// What comparing a score with the record file found and did.
struct RecordCheck {
    std::int32_t stored = 0;  // the record read; 0 when the file holds none
    bool beaten = false;      // whether the score is higher than stored
    std::string error;        // why the record file could not be read or written
};

// Compares the score with the record in the file and, when the score is higher, writes
// it as the new record (not when path is empty). A record file that is there but cannot
// be read may hold a higher record: it is left as it is, the score does not beat it, and
// error says why it could not be read, as it would say why a record could not be written.
// Both messages name the file by its full path.
RecordCheck CheckRecordFile(const std::filesystem::path& path, std::int32_t score,
                            const std::tm& time);

}  // namespace game
