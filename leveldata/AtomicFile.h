#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace leveldata {

// Who chose the file's name. The programs choose some names themselves (Test Level's
// temp.sgc, the records' NAME.hsl) in a working folder that another user may own: a
// symbolic link there is followed only when it belongs to the user or to root.
enum class NameChosenBy { User, Program };

// Replaces the file at path by the given bytes so that readers see either the old file
// or the complete new one: a temporary file in the same folder is written, synced,
// closed and renamed over the target, then the folder is synced. When path is a symbolic
// link, the file it leads to is the target (created when missing) and the link stays;
// but a link that another user put in a shared folder (sticky and writable by all, such
// as /tmp) is refused unless the folder is that user's, so that nobody can redirect a
// save elsewhere; the same holds for every link on the way through its folders. A target that
// exists but is not an ordinary file (a folder, a named pipe, a device), or that the user may not
// write, is refused and left as it is. A new file gets the mode 0666 less the umask; a replaced one
// keeps its mode, and on POSIX its owner and group where the system lets the saver give them away:
// root keeps both, a member of the file's group keeps the group; otherwise the file becomes the
// saver's. On any failure the temporary file is removed, the target is untouched, and error names
// the file as given and the reason. Every file the programs write goes through here.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error, NameChosenBy chooser = NameChosenBy::User);

}  // namespace leveldata
