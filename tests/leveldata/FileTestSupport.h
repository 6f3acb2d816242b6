#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/LittleEndian.h"

namespace filetests {

using Bytes = std::vector<std::uint8_t>;

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

using testsupport::AppendInt32;

// A message of the form "PREFIXREASON.", where the system's reason is neither left out
// nor ends in a period of its own.
inline bool HasReasonAfter(const std::string& message, const std::string& prefix) {
    return message.size() > prefix.size() + 1 && message.compare(0, prefix.size(), prefix) == 0 &&
           message.back() == '.' && message[message.size() - 2] != '.';
}

}  // namespace filetests
