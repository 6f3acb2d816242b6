/*
 * Reads an archive, then checks it against what the editor can show; when reading itself fails,
 * the error text is left as the reader set it.
 */
#include "editor/ArchiveFiles.h"

#include "leveldata/Archive.h"

namespace editor {

std::optional<leveldata::LevelArchive> ReadArchiveForEditing(const std::filesystem::path& path,
                                                             std::string& error) {
    auto archive = leveldata::ReadArchive(path, error);
    if (!archive) {
        return std::nullopt;
    }
    if (archive->empty()) {
        error = path.u8string() + ": the archive holds no levels.";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < archive->size(); ++i) {
        const leveldata::Level& level = (*archive)[i];
        // Each side is checked on its own: 100 x 100 passes, 101 x 1 does not. The first oversized
        // level ends the check, and the message counts from 1, so index 0 is reported as level 1.
        if (level.width > kMaxLevelSide || level.height > kMaxLevelSide) {
            error = path.u8string() + ": level " + std::to_string(i + 1) + " has the size " +
                    std::to_string(level.width) + " x " + std::to_string(level.height) +
                    "; the editor shows levels of at most " + std::to_string(kMaxLevelSide) +
                    " x " + std::to_string(kMaxLevelSide) + " cells.";
            return std::nullopt;
        }
    }
    return archive;
}

}  // namespace editor
