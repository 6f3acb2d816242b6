#pragma once

#include <filesystem>
#include <string>

#include "leveldata/FileLayer.h"

namespace leveldata {

// The system's description of an error code, in UTF-8, without a closing period.
std::string SystemReason(unsigned long code);

// Whether the path names a device rather than a file: a name that Windows keeps for a
// device in every folder (CON, NUL, COM1, also "nul.txt"), or a name in the device
// namespace (\\.\COM1, \\?\GLOBALROOT\...). Decided from the name alone, since even
// asking a device for its attributes may open it.
bool NamesADevice(const std::filesystem::path& path);

// Where a path leads once each symbolic link on the way to its last name is followed.
struct LinkEnd {
    std::filesystem::path path;             // the file the last link names, or the path itself
    bool followed = false;                  // whether a link was followed
    bool device = false;                    // path names a device; nothing of it was looked at
    unsigned long attributes = 0xFFFFFFFF;  // of path; INVALID_FILE_ATTRIBUTES when unknown
    unsigned long problem = 0;              // why they cannot be read, such as ERROR_FILE_NOT_FOUND
};

// Follows the symbolic links that path is or leads to, reading each link itself and
// opening nothing they lead to; a relative target counts from its own link's folder, and
// a link whose target does not exist names that target. Returns false with the system's
// error code in problem when a link cannot be read or links go round.
bool FollowLinks(const std::filesystem::path& path, LinkEnd& end);

}  // namespace leveldata
