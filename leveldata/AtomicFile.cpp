/*
 * Turns away a path without a file name, such as "saves/", before any file is touched, and leaves
 * the replacing itself to ReplaceFileContents.
 */
#include "leveldata/AtomicFile.h"

#include "leveldata/FileLayer.h"
#include "leveldata/RegularFile.h"

namespace leveldata {

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error, NameChosenBy chooser) {
    if (!path.has_filename()) {
        error = "Cannot save \"" + DisplayName(path) + "\": no file name.";
        return false;
    }
    return ReplaceFileContents(path, data, size, chooser, error);
}

}  // namespace leveldata
