/*
 * Builds the sentences that report a failed save, open or read, and works out where a symbolic
 * link's stored target leads. The two Describe overloads supply the fixed wording for a kind of
 * file or a step of a save, and the message builders set it beside the name. SaveFails, OpenFails
 * and ReadFails overwrite the caller's error and return false, so that a caller can fail in one
 * return statement. Nothing here touches the file system or keeps state between calls.
 */
#include "leveldata/FileLayer.h"

namespace leveldata {
namespace {

const char* Describe(FileKind kind) {
    switch (kind) {
        case FileKind::Folder:
            return "a folder";
        case FileKind::NamedPipe:
            return "a named pipe";
        case FileKind::Device:
            return "a device";
        case FileKind::Socket:
            return "a socket";
        case FileKind::Other:
            // Leaves the switch for the general wording below, which a value outside the
            // enumeration gets as well.
            break;
    }
    return "a special file";
}

// Each text stands between "Cannot save NAME: " and ": REASON.", so it has neither a capital nor a
// full stop.
const char* Describe(SaveStep step) {
    switch (step) {
        case SaveStep::CreateInFolder:
            return "cannot create a file in its folder";
        case SaveStep::LookAtFile:
            return "cannot look at the file";
        case SaveStep::LookAtFolder:
            return "cannot look at its folder";
        case SaveStep::FollowLink:
            return "cannot follow the symbolic link";
        case SaveStep::WriteFile:
            return "cannot write the file";
        case SaveStep::KeepOwner:
            return "cannot keep the file's owner";
        case SaveStep::SetMode:
            return "cannot set the file mode";
        case SaveStep::SetAttributes:
            return "cannot set the file's attributes";
        case SaveStep::Write:
            return "write error";
        case SaveStep::Flush:
            return "cannot flush to disk";
        case SaveStep::Close:
            return "cannot close";
        case SaveStep::Replace:
            break;
    }
    return "cannot replace the file";
}

}  // namespace

std::string NotAnOrdinaryFile(const std::string& verb, const std::string& name, FileKind kind) {
    return "Cannot " + verb + " " + name + ": it is " + Describe(kind) + ", not an ordinary file.";
}

bool SaveFails(std::string& error, const std::string& name, SaveStep step,
               const std::string& reason) {
    // The reason must come without a closing full stop, since one is added: "a.dat", Flush and "No
    // space left on device" give "Cannot save a.dat: cannot flush to disk: No space left on
    // device."
    error = "Cannot save " + name + ": " + Describe(step) + ": " + reason + ".";
    return false;
}

bool OpenFails(std::string& error, const std::string& name, const std::string& reason) {
    error = "Cannot open " + name + ": " + reason + ".";
    return false;
}

bool ReadFails(std::string& error, const std::string& name, const std::string& reason) {
    error = "Cannot read " + name + ": " + reason + ".";
    return false;
}

std::string LinkedName(const std::string& name, const std::string& end) {
    return name + " (a link to " + end + ")";
}

std::string ForeignLinkRefused(const std::string& name, const std::string& link) {
    // The names are compared as text: a link that is the very file named becomes "it", while one
    // further along the way is spelled out.
    const std::string which = link == name ? "it" : link;
    return "Cannot save " + name + ": " + which +
           " is a symbolic link that another user put in a shared folder, and such links are "
           "not followed.";
}

std::string ForeignLinkForProgramsName(const std::string& name, const std::string& link) {
    const std::string which = link == name ? "it" : link;
    return "Cannot save " + name + ": " + which +
           " is another user's symbolic link, and for the files that the programs name "
           "themselves only the user's own links and root's are followed.";
}

std::string WriteNotPermitted(const std::string& name) {
    return "Cannot save " + name + ": you have no permission to write it.";
}

// Works on the text alone, so ".." stays in the result: the link /a/b/l storing "../c" gives
// /a/b/../c.
std::filesystem::path LinkDestination(const std::filesystem::path& link,
                                      const std::filesystem::path& stored, bool relative) {
    auto text = stored.native();
    // "\??\C:\x" names C:\x in the NT object namespace; "\\?\C:\x" is the same for Win32.
    if (text.size() >= 4 && text[0] == '\\' && text[1] == '?' && text[2] == '?' &&
        text[3] == '\\') {
        // The two prefixes differ in this character only, so the copy is changed in place and
        // keeps its length.
        text[1] = '\\';
    }
    if (relative) {
        return link.parent_path() / text;
    }
    return text;
}

}  // namespace leveldata
