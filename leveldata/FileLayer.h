#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// What the file layer's portable part and its part for each system share; callers use
// AtomicFile.h and RegularFile.h.
namespace leveldata {

// What a file is that is refused for not being an ordinary file.
enum class FileKind { Folder, NamedPipe, Device, Socket, Other };

// "Cannot VERB NAME: it is a named pipe, not an ordinary file."
std::string NotAnOrdinaryFile(const std::string& verb, const std::string& name, FileKind kind);

// Sets error to "Cannot save NAME: STEP: REASON." and returns false.
bool SaveFails(std::string& error, const std::string& name, const std::string& step,
               const std::string& reason);

// For a symbolic link that another user put in a shared folder, found on the way from the
// file NAME names: the link itself or one further on.
std::string ForeignLinkRefused(const std::string& name, const std::string& link);

// For an existing file that the user has no permission to write.
std::string WriteNotPermitted(const std::string& name);

// The system's part of WriteFileAtomically, for a path that names a file.
bool ReplaceFileContents(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error);

}  // namespace leveldata
