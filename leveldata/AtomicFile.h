#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace leveldata {

// Replaces the file at path by the given bytes so that readers see either the old file
// or the complete new one: a temporary file in the same folder is written, synced,
// closed and renamed over the target, then the folder is synced. When path is a symbolic
// link, the file it leads to is the target (created when missing) and the link stays;
// but a link that another user put in a shared folder (sticky and writable by all, such
// as /tmp) is refused unless the folder is that user's, so that nobody can redirect a
// save elsewhere. A target that exists but is not an ordinary file (a folder, a named
// pipe, a device), or that the user may not write, is refused and left as it is. A new
// file gets the mode 0666 less the umask; a replaced one keeps its mode. On any failure
// the temporary file is removed, the target is untouched, and error names the file as
// given and the reason. Every file the programs write goes through here.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error);

}  // namespace leveldata
