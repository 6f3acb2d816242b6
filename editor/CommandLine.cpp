#include "editor/CommandLine.h"

namespace editor {

std::optional<std::string> ArchiveToOpen(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        return std::nullopt;
    }
    return args[1];
}

}  // namespace editor
