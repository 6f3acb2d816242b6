#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace editor {

// The archive the editor opens at start: the one argument it was given, as a file
// manager's "Open with" passes it. args is the whole argument vector, program name
// first; with no argument, or more than one, the editor starts empty.
std::optional<std::filesystem::path> ArchiveToOpen(const std::vector<std::filesystem::path>& args);

}  // namespace editor
