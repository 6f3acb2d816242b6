#include "leveldata/AtomicFile.h"

#include "leveldata/FileLayer.h"
#include "leveldata/RegularFile.h"

namespace leveldata {

bool SaveFails(std::string& error, const std::string& name, const std::string& step,
               const std::string& reason) {
    error = "Cannot save " + name + ": " + step + ": " + reason + ".";
    return false;
}

std::string ForeignLinkRefused(const std::string& name, const std::string& link) {
    const std::string which = link == name ? "it" : link;
    return "Cannot save " + name + ": " + which +
           " is a symbolic link that another user put in a shared folder, and such links are "
           "not followed.";
}

std::string WriteNotPermitted(const std::string& name) {
    return "Cannot save " + name + ": you have no permission to write it.";
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error) {
    if (!path.has_filename()) {
        error = "Cannot save \"" + DisplayName(path) + "\": no file name.";
        return false;
    }
    return ReplaceFileContents(path, data, size, error);
}

}  // namespace leveldata
