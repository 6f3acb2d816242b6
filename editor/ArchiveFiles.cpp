#include "editor/ArchiveFiles.h"

#include "leveldata/Archive.h"
#include "leveldata/RegularFile.h"

namespace editor {

std::optional<leveldata::LevelArchive> ReadArchiveForEditing(const std::filesystem::path& path,
                                                             std::string& error) {
    auto archive = leveldata::ReadArchive(path, error);
    if (!archive) {
        return std::nullopt;
    }
    if (archive->empty()) {
        error = leveldata::DisplayName(path) + ": the archive holds no levels.";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < archive->size(); ++i) {
        const leveldata::Level& level = (*archive)[i];
        if (level.width > kMaxLevelSide || level.height > kMaxLevelSide) {
            error = leveldata::DisplayName(path) + ": level " + std::to_string(i + 1) +
                    " has the size " + std::to_string(level.width) + " x " +
                    std::to_string(level.height) + "; the editor shows levels of at most " +
                    std::to_string(kMaxLevelSide) + " x " + std::to_string(kMaxLevelSide) +
                    " cells.";
            return std::nullopt;
        }
    }
    return archive;
}

}  // namespace editor
