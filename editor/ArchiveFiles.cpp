/*
 * Reads an archive for the editor and, when the program must stop, writes the open one out again.
 * Reading lets a document through only after its contents have been checked, and both functions
 * put a failure into words for the user.
 */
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
    // Every level is checked before the archive is handed over, since the user can later step to
    // each of them. A side of 100 passes and 101 is refused; the message counts from 1, so i = 0
    // is reported as level 1.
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

std::string KeepRecoveryArchive(const leveldata::LevelArchive* levels, const std::string& stamp) {
    if (levels == nullptr || levels->empty()) {
        return {};
    }
    const std::filesystem::path name = "recovered-" + stamp + ".sgc";
    std::string error;
    if (!leveldata::WriteArchive(name, *levels, error, leveldata::NameChosenBy::Program)) {
        return "The open archive could not be kept: " + error;
    }
    // The file is already written here, so a failing absolute() costs only the folder in the
    // sentence: the bare name is shown instead.
    std::error_code noFolder;
    const std::filesystem::path full = std::filesystem::absolute(name, noFolder);
    return "The open archive is kept in " + leveldata::DisplayName(noFolder ? name : full) + ".";
}

}  // namespace editor
