#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "leveldata/AtomicFile.h"
#include "leveldata/FreshName.h"

// What the file layer's portable part (FileLayer.cpp) and its part for each system share;
// callers use AtomicFile.h and RegularFile.h.
namespace leveldata {

// What a file is that is refused for not being an ordinary file.
enum class FileKind { Folder, NamedPipe, Device, Socket, Other };

// "Cannot VERB NAME: it is a named pipe, not an ordinary file."
std::string NotAnOrdinaryFile(const std::string& verb, const std::string& name, FileKind kind);

// The steps of a save that can fail, each with its one text in messages.
enum class SaveStep {
    CreateInFolder,  // "cannot create a file in its folder"
    LookAtFile,      // "cannot look at the file"
    LookAtFolder,    // "cannot look at its folder"
    FollowLink,      // "cannot follow the symbolic link"
    WriteFile,       // "cannot write the file": the file's own permission
    KeepOwner,       // "cannot keep the file's owner"
    SetMode,         // "cannot set the file mode"
    SetAttributes,   // "cannot set the file's attributes"
    Write,           // "write error"
    Flush,           // "cannot flush to disk"
    Close,           // "cannot close"
    Replace,         // "cannot replace the file"
};

// Sets error to "Cannot save NAME: STEP: REASON." and returns false.
bool SaveFails(std::string& error, const std::string& name, SaveStep step,
               const std::string& reason);

// Sets error to "Cannot open NAME: REASON." and returns false.
bool OpenFails(std::string& error, const std::string& name, const std::string& reason);

// Sets error to "Cannot read NAME: REASON." and returns false.
bool ReadFails(std::string& error, const std::string& name, const std::string& reason);

// How a file reached through symbolic links is named in messages: "NAME (a link to END)".
std::string LinkedName(const std::string& name, const std::string& end);

// For a symbolic link that another user put in a shared folder, found on the way from the
// file NAME names: the link itself or one further on.
std::string ForeignLinkRefused(const std::string& name, const std::string& link);

// For a symbolic link of another user (not root) on the way from a file whose name the
// programs chose themselves, in a working folder that may be another user's.
std::string ForeignLinkForProgramsName(const std::string& name, const std::string& link);

// For an existing file that the user has no permission to write.
std::string WriteNotPermitted(const std::string& name);

// The most symbolic links followed on the way to one file, as the Linux kernel allows.
inline constexpr int kMaxLinks = 40;

// Where a symbolic link at `link` leads, from the target it stores: a relative target
// counts from the link's own folder, and Windows' NT prefix "\??\" becomes "\\?\".
std::filesystem::path LinkDestination(const std::filesystem::path& link,
                                      const std::filesystem::path& stored, bool relative);

// The system's part of WriteFileAtomically, for a path that names a file.
bool ReplaceFileContents(const std::filesystem::path& path, const void* data, std::size_t size,
                         NameChosenBy chooser, std::string& error);

}  // namespace leveldata
