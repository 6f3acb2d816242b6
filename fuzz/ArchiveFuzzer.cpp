// Feeds arbitrary bytes to the archive decoder and, written to a file, to the file reader:
// both must decode them alike or refuse them with the same message, without crashing,
// reading out of bounds or leaking. The file reader reads through a 64 KiB buffer, so each
// input is also tried behind a first level of filler cells that puts the buffer's edge
// inside its records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "leveldata/Archive.h"
#include "tests/support/LittleEndian.h"

namespace {

// The file the file reader is given: one name per process under the temporary folder, so
// parallel fuzzing jobs keep apart. Each input gets a new file, removed once read: that
// leaves nothing behind when libFuzzer ends without running destructors, and spares the
// flush that ext4 makes when a file is truncated and written again (ten times slower).
class InputFile {
public:
    InputFile() {
        std::random_device random;
        path_ = (std::filesystem::temp_directory_path() /
                 ("vexmire-fuzz-" + std::to_string(random()) + std::to_string(random()) + ".sgc"))
                    .string();
    }

    // The file holding the bytes; false when they could not be written.
    bool Write(const std::uint8_t* data, std::size_t size) {
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        return out.good();
    }
    void Remove() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The size of the file reader's buffer.
constexpr std::size_t kReaderBuffer = 64 * 1024;

// Decodes the bytes from memory and reads them from the file; traps unless both give the
// same levels, which encode back to the bytes they came from, or the same message.
void Check(InputFile& file, const std::uint8_t* data, std::size_t size) {
    std::string error;
    // Named like the file, so that both paths must give the same message.
    const auto archive = leveldata::DecodeArchive(data, size, file.Path(), error);
    if (archive) {
        const auto bytes = leveldata::EncodeArchive(*archive);
        if (bytes.size() > size || !std::equal(bytes.begin(), bytes.end(), data)) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    if (!file.Write(data, size)) {
        __builtin_trap();
    }
    std::string fileError;
    const auto read = leveldata::ReadArchive(file.Path(), fileError);
    file.Remove();
    if (read.has_value() != archive.has_value()) {
        __builtin_trap();
    }
    if (archive ? leveldata::EncodeArchive(*read) != leveldata::EncodeArchive(*archive)
                : fileError != error) {
        __builtin_trap();
    }
}

// The input's levels behind a first level of one column of filler cells, so that the
// reader's buffer ends just before the input's byte at edge (4 or more: after its
// count). Empty when the input has no count that one more level can be added to, or is
// too long to fit before the edge.
std::vector<std::uint8_t> BehindFiller(const std::uint8_t* data, std::size_t size,
                                       std::size_t edge) {
    if (size < 4) {
        return {};
    }
    const std::int32_t count = testsupport::Int32At(data);
    if (count < 0 || count == INT32_MAX || edge + 8 >= kReaderBuffer) {
        return {};
    }
    // The input's byte at edge lands at 12 + filler + (edge - 4).
    const std::uint32_t filler = static_cast<std::uint32_t>(kReaderBuffer - 8 - edge);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(12 + filler + size - 4);
    for (const std::uint32_t value : {static_cast<std::uint32_t>(count) + 1, 1u, filler}) {
        testsupport::AppendInt32(bytes, value);
    }
    bytes.resize(12 + filler, 1);
    bytes.insert(bytes.end(), data + 4, data + size);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFile file;
    Check(file, data, size);
    // Where the buffer's edge falls is the input's own choice, through its last two bytes,
    // which the levels before them rarely reach.
    if (size > 5) {
        const std::size_t choice = data[size - 2] | std::size_t{data[size - 1]} << 8;
        const auto shifted = BehindFiller(data, size, 4 + choice % (size - 4));
        if (!shifted.empty()) {
            Check(file, shifted.data(), shifted.size());
        }
    }
    return 0;
}
