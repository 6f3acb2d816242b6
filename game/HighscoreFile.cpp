#include "game/HighscoreFile.h"

#include <system_error>

#include "leveldata/AtomicFile.h"
#include "leveldata/LittleEndian.h"
#include "leveldata/RegularFile.h"

namespace game {

std::array<std::uint8_t, kHighscoreRecordSize> EncodeHighscoreRecord(std::int32_t score,
                                                                     const std::tm& time) {
    std::array<std::uint8_t, kHighscoreRecordSize> record{};
    const std::int32_t fields[] = {
        score,        0,           time.tm_sec,  time.tm_min,  time.tm_hour,
        time.tm_mday, time.tm_mon, time.tm_year, time.tm_wday, time.tm_yday,
        time.tm_isdst};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        leveldata::PutInt32(record.data() + 4 * i, fields[i]);
    }
    return record;
}

std::optional<std::int32_t> ReadStoredRecord(const std::filesystem::path& path) {
    std::string error;
    return ReadStoredRecord(path, error);
}

std::optional<std::int32_t> ReadStoredRecord(const std::filesystem::path& path,
                                             std::string& error) {
    leveldata::RegularFile file;
    std::string reason;
    if (!file.Open(path, reason)) {
        if (!file.NotFound()) {
            error = reason;
        }
        return std::nullopt;
    }
    std::uint8_t bytes[4];
    if (file.Size() < sizeof bytes) {
        return std::nullopt;
    }
    if (!file.Read(bytes, sizeof bytes, error)) {
        return std::nullopt;
    }
    return leveldata::ReadInt32(bytes);
}

bool WriteHighscoreRecord(const std::filesystem::path& path, std::int32_t score,
                          const std::tm& time, std::string& error) {
    const auto record = EncodeHighscoreRecord(score, time);
    return leveldata::WriteFileAtomically(path, record.data(), record.size(), error,
                                          leveldata::NameChosenBy::Program);
}

RecordCheck CheckRecordFile(const std::filesystem::path& path, std::int32_t score,
                            const std::tm& time) {
    RecordCheck check;
    if (path.empty()) {
        check.beaten = check.stored < score;
        return check;
    }
    // Messages name the file by its full path: the player may not know the working folder.
    // That folder's path holds no links, so the link rules meet only one in the file's place.
    std::error_code unknown;
    const std::filesystem::path full = std::filesystem::absolute(path, unknown);
    const std::filesystem::path& file = unknown ? path : full;
    check.stored = ReadStoredRecord(file, check.error).value_or(0);
    // A record that could not be read is unknown, and an unknown record is not beaten.
    check.beaten = check.error.empty() && check.stored < score;
    if (check.beaten) {
        WriteHighscoreRecord(file, score, time, check.error);
    }
    return check;
}

}  // namespace game
