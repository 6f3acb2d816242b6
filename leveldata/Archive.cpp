#include "leveldata/Archive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "leveldata/AtomicFile.h"

namespace leveldata {
namespace {

std::int32_t ReadInt32(const std::uint8_t* p) {
    const std::uint32_t value =
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<std::int32_t>(value);
}

void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// Walks the bytes and records the first problem found.
class Decoder {
public:
    Decoder(const std::uint8_t* data, std::size_t size, const std::string& name, std::string& error)
        : data_(data), size_(size), name_(name), error_(error) {}

    bool Int32(std::int32_t& value, const char* what) {
        if (size_ - pos_ < 4) {
            return Fail("the file ends at byte " + std::to_string(size_) + " where " + what +
                        " should be (byte " + std::to_string(pos_) + ")");
        }
        value = ReadInt32(data_ + pos_);
        pos_ += 4;
        return true;
    }

    bool Level(leveldata::Level& level, std::int32_t number, std::int32_t count) {
        const std::string which =
            "level " + std::to_string(number) + " of " + std::to_string(count);
        if (!Int32(level.width, ("the width of " + which).c_str()) ||
            !Int32(level.height, ("the height of " + which).c_str())) {
            return false;
        }
        if (level.width < 1 || level.height < 1) {
            return Fail(which + " has the size " + std::to_string(level.width) + " x " +
                        std::to_string(level.height) + " (byte " + std::to_string(pos_ - 8) +
                        "); width and height must be at least 1");
        }
        const auto cellCount =
            static_cast<std::uint64_t>(level.width) * static_cast<std::uint64_t>(level.height);
        if (cellCount > size_ - pos_) {
            return Fail(which + " announces " + std::to_string(level.width) + " x " +
                        std::to_string(level.height) + " cells at byte " + std::to_string(pos_) +
                        ", but only " + std::to_string(size_ - pos_) + " bytes are left");
        }
        level.cells.assign(data_ + pos_, data_ + pos_ + cellCount);
        pos_ += static_cast<std::size_t>(cellCount);
        return true;
    }

    bool Fail(const std::string& problem) {
        error_ = name_ + ": " + problem + ".";
        return false;
    }

    std::size_t Left() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    const std::string& name_;
    std::string& error_;
};

}  // namespace

std::optional<LevelArchive> DecodeArchive(const std::uint8_t* data, std::size_t size,
                                          const std::string& name, std::string& error) {
    Decoder in(data, size, name, error);
    std::int32_t count = 0;
    if (!in.Int32(count, "the level count")) {
        return std::nullopt;
    }
    if (count < 0) {
        in.Fail("the level count is negative (" + std::to_string(count) + ")");
        return std::nullopt;
    }
    // Every record takes at least 9 bytes, so a count the file cannot hold is refused
    // at once; levels are appended as they are decoded, so nothing is reserved ahead.
    if (static_cast<std::uint64_t>(count) * 9 > in.Left()) {
        in.Fail("the file announces " + std::to_string(count) + " levels but holds only " +
                std::to_string(in.Left()) + " bytes after the count");
        return std::nullopt;
    }
    LevelArchive archive;
    for (std::int32_t i = 0; i < count; ++i) {
        leveldata::Level level;
        if (!in.Level(level, i + 1, count)) {
            return std::nullopt;
        }
        archive.push_back(std::move(level));
    }
    return archive;
}

std::vector<std::uint8_t> EncodeArchive(const LevelArchive& archive) {
    std::size_t total = 4;
    for (const auto& level : archive) {
        total += 8 + level.cells.size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(total);
    AppendInt32(out, static_cast<std::int32_t>(archive.size()));
    for (const auto& level : archive) {
        AppendInt32(out, level.width);
        AppendInt32(out, level.height);
        out.insert(out.end(), level.cells.begin(), level.cells.end());
    }
    return out;
}

std::optional<LevelArchive> ReadArchive(const std::string& path, std::string& error) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "Cannot open " + path + ": " + std::strerror(errno) + ".";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        error = "Cannot read " + path + ": " + std::strerror(errno) + ".";
        return std::nullopt;
    }
    return DecodeArchive(bytes.data(), bytes.size(), path, error);
}

bool WriteArchive(const std::string& path, const LevelArchive& archive, std::string& error) {
    const auto bytes = EncodeArchive(archive);
    return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}

}  // namespace leveldata
