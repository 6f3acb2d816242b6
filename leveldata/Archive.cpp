#include "leveldata/Archive.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "leveldata/AtomicFile.h"
#include "leveldata/LittleEndian.h"
#include "leveldata/RegularFile.h"

namespace leveldata {
namespace {

// Where the decoder takes the archive's bytes from, front to back.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The number of bytes from the start to the end.
    virtual std::uint64_t Size() const = 0;
    // Copies the next count bytes, which lie within Size(), to out, or appends them to
    // cells. On failure returns false and has set the error message.
    virtual bool Take(std::uint8_t* out, std::size_t count) = 0;
    virtual bool Append(CellGrid& cells, std::size_t count) = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint64_t Size() const override { return size_; }
    bool Take(std::uint8_t* out, std::size_t count) override {
        std::memcpy(out, data_ + pos_, count);
        pos_ += count;
        return true;
    }
    bool Append(CellGrid& cells, std::size_t count) override {
        cells.insert(cells.end(), data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Reads an open file through a buffer of its own, which holds at most 64 KiB ahead of the
// bytes asked for: whatever follows the last record costs nothing. The size is the one
// the file had when it was opened.
class FileSource : public ByteSource {
public:
    FileSource(RegularFile& file, std::string& error)
        : file_(file), size_(file.Size()), error_(error), buffer_(kBufferSize) {}

    std::uint64_t Size() const override { return size_; }
    bool Take(std::uint8_t* out, std::size_t count) override {
        return Copy(count, [&](const std::uint8_t* from, std::size_t n) {
            out = std::copy(from, from + n, out);
        });
    }
    bool Append(CellGrid& cells, std::size_t count) override {
        cells.reserve(cells.size() + count);
        return Copy(count, [&](const std::uint8_t* from, std::size_t n) {
            cells.insert(cells.end(), from, from + n);
        });
    }

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    template <typename Sink>
    bool Copy(std::size_t count, Sink sink) {
        while (count > 0) {
            if (begin_ == end_ && !Fill()) {
                return false;
            }
            const std::size_t n = std::min(count, end_ - begin_);
            sink(buffer_.data() + begin_, n);
            begin_ += n;
            count -= n;
        }
        return true;
    }

    // Reads the next bytes of the file into the emptied buffer.
    bool Fill() {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, size_ - read_));
        if (!file_.Read(buffer_.data(), want, error_)) {
            return false;
        }
        begin_ = 0;
        end_ = want;
        read_ += want;
        return true;
    }

    RegularFile& file_;
    std::uint64_t size_;
    std::string& error_;
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;  // the buffer's unread bytes are [begin_, end_)
    std::size_t end_ = 0;
    std::uint64_t read_ = 0;  // bytes read from the file
};

// What a heap block of size bytes takes at most. A block carries a header and is rounded
// up: 16 bytes cover both for ordinary blocks (glibc: an 8-byte header, 16-byte steps, at
// least 32 bytes); large blocks may be mapped on their own, in whole 4 KiB pages.
std::uint64_t HeapBlockCost(std::uint64_t size) {
    constexpr std::uint64_t kStep = 16;
    constexpr std::uint64_t kPage = 4096;
    constexpr std::uint64_t kMappedFrom = 128 * 1024;
    if (size >= kMappedFrom) {
        return (size + kStep + kPage - 1) / kPage * kPage;
    }
    return (size + kStep - 1) / kStep * kStep + kStep;
}

// Walks the bytes level by level and records the first problem found. Every size is
// checked before anything is read or allocated: against the bytes left, so nothing after
// the last level is looked at, and against the memory the levels would take, so a file
// of many tiny levels cannot take more than kMaxArchiveMemory.
class Decoder {
public:
    Decoder(ByteSource& source, const std::string& name, std::string& error)
        : source_(source), size_(source.Size()), name_(name), error_(error) {}

    bool Count(std::int32_t& count) {
        std::uint8_t bytes[4];
        if (Left() < 4) {
            return Ends("the level count");
        }
        if (!Take(bytes, 4)) {
            return false;
        }
        count = ReadInt32(bytes);
        if (count < 0) {
            return Fail("the level count is negative (" + std::to_string(count) + ")");
        }
        // Every record takes at least 9 bytes, so a count the file cannot hold is refused
        // at once.
        if (static_cast<std::uint64_t>(count) * 9 > Left()) {
            return Fail("the file announces " + std::to_string(count) + " levels but holds only " +
                        std::to_string(Left()) + " bytes after the count");
        }
        // The archive holds the records side by side in one block; each level adds at least
        // the smallest block for its cells.
        const std::uint64_t least = sizeof(leveldata::Level) + HeapBlockCost(1);
        if (static_cast<std::uint64_t>(count) * least > kMaxArchiveMemory) {
            return TooLarge(std::to_string(count) + " levels take at least " +
                            std::to_string(least) + " bytes each");
        }
        count_ = count;
        memory_ = static_cast<std::uint64_t>(count) * sizeof(leveldata::Level);
        return true;
    }

    // Reads level number (counted from 1) of the count levels.
    bool Level(leveldata::Level& level, std::int32_t number) {
        const std::string which =
            "level " + std::to_string(number) + " of " + std::to_string(count_);
        if (Left() < 4) {
            return Ends("the width of " + which);
        }
        if (Left() < 8) {
            pos_ += 4;  // past the width, which is there
            return Ends("the height of " + which);
        }
        std::uint8_t header[8];
        if (!Take(header, 8)) {
            return false;
        }
        level.width = ReadInt32(header);
        level.height = ReadInt32(header + 4);
        if (level.width < 1 || level.height < 1) {
            return Fail(which + " has the size " + std::to_string(level.width) + " x " +
                        std::to_string(level.height) + " (byte " + std::to_string(pos_ - 8) +
                        "); width and height must be at least 1");
        }
        const auto cellCount =
            static_cast<std::uint64_t>(level.width) * static_cast<std::uint64_t>(level.height);
        if (cellCount > Left()) {
            return Fail(which + " announces " + std::to_string(level.width) + " x " +
                        std::to_string(level.height) + " cells at byte " + std::to_string(pos_) +
                        ", but only " + std::to_string(Left()) + " bytes are left");
        }
        // The levels after this one still need their smallest blocks.
        const std::uint64_t cost = HeapBlockCost(cellCount);
        const std::uint64_t later = static_cast<std::uint64_t>(count_ - number) * HeapBlockCost(1);
        if (memory_ + cost + later > kMaxArchiveMemory) {
            return TooLarge(which + " (" + std::to_string(level.width) + " x " +
                            std::to_string(level.height) + " cells at byte " +
                            std::to_string(pos_) + ") does not fit");
        }
        memory_ += cost;
        pos_ += cellCount;
        return source_.Append(level.cells, static_cast<std::size_t>(cellCount));
    }

private:
    std::uint64_t Left() const { return size_ - pos_; }

    bool Take(std::uint8_t* out, std::size_t count) {
        pos_ += count;
        return source_.Take(out, count);
    }

    bool Ends(const std::string& what) {
        return Fail("the file ends at byte " + std::to_string(size_) + " where " + what +
                    " should be (byte " + std::to_string(pos_) + ")");
    }

    bool TooLarge(const std::string& detail) {
        return Fail("the levels would take more than " + std::to_string(kMaxArchiveMemory >> 30) +
                    " GiB in memory: " + detail);
    }

    bool Fail(const std::string& problem) {
        error_ = name_ + ": " + problem + ".";
        return false;
    }

    ByteSource& source_;
    std::uint64_t size_;
    std::uint64_t pos_ = 0;
    std::int32_t count_ = 0;
    std::uint64_t memory_ = 0;  // what the archive and the levels read so far take
    const std::string& name_;
    std::string& error_;
};

std::optional<LevelArchive> Decode(ByteSource& source, const std::string& name,
                                   std::string& error) {
    Decoder in(source, name, error);
    std::int32_t count = 0;
    if (!in.Count(count)) {
        return std::nullopt;
    }
    LevelArchive archive;
    // Exactly once: an archive that grew by doubling would hold up to three times its
    // records for a moment.
    archive.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        leveldata::Level level;
        if (!in.Level(level, i + 1)) {
            return std::nullopt;
        }
        archive.push_back(std::move(level));
    }
    return archive;
}

}  // namespace

std::optional<LevelArchive> DecodeArchive(const std::uint8_t* data, std::size_t size,
                                          const std::string& name, std::string& error) {
    MemorySource source(data, size);
    return Decode(source, name, error);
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

std::optional<LevelArchive> ReadArchive(const std::filesystem::path& path, std::string& error) {
    RegularFile file;
    if (!file.Open(path, error)) {
        return std::nullopt;
    }
    FileSource source(file, error);
    return Decode(source, DisplayName(path), error);
}

bool WriteArchive(const std::filesystem::path& path, const LevelArchive& archive,
                  std::string& error, NameChosenBy chooser) {
    const auto bytes = EncodeArchive(archive);
    return WriteFileAtomically(path, bytes.data(), bytes.size(), error, chooser);
}

}  // namespace leveldata
