/*
 * Two entries mean the program name plus one argument; any other count gives nothing.
 */
#include "editor/CommandLine.h"

namespace editor {

std::optional<std::filesystem::path> ArchiveToOpen(const std::vector<std::filesystem::path>& args) {
    if (args.size() != 2) {
        return std::nullopt;
    }
    return args[1];
}

}  // namespace editor
