#pragma once

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/LittleEndian.h"

namespace filetests {

using Bytes = std::vector<std::uint8_t>;

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

inline std::size_t EntriesIn(const std::filesystem::path& folder) {
    // Counts subfolders too, but not what is inside them; a folder that cannot be opened throws.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

using testsupport::AppendInt32;

// A message of the form "PREFIXREASON.", where the system's reason is neither left out
// nor ends in a period of its own.
inline bool HasReasonAfter(const std::string& message, const std::string& prefix) {
    // The size check demands at least one character between prefix and period, and keeps the index
    // size() - 2 in range.
    return message.size() > prefix.size() + 1 && message.compare(0, prefix.size(), prefix) == 0 &&
           message.back() == '.' && message[message.size() - 2] != '.';
}

}  // namespace filetests
