#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "leveldata/FileLayer.h"

// What the Windows files of the file layer share; its twin is PosixFiles.h.
namespace leveldata {

// The system's description of an error code, in UTF-8, without a closing period.
std::string SystemReason(unsigned long code);

// SaveFails with the system's description of error code `code`.
bool SaveFails(std::string& error, const std::string& name, SaveStep step, DWORD code);
// OpenFails and ReadFails with the system's description of error code `code`.
bool OpenFails(std::string& error, const std::string& name, DWORD code);
bool ReadFails(std::string& error, const std::string& name, DWORD code);

// Whether an error code says that no file or folder has the name.
bool IsNotFound(DWORD code);

// What a path names when its name alone says that it is no ordinary file: a device (a
// name that Windows keeps for a device in every folder, such as CON, NUL, COM1, also
// "nul.txt", or a name in the device namespaces such as \\.\COM1 or \??\Tape0), a named
// pipe reached as a share (\\host\pipe\x, also spelled "pipe."), or a stream of a file
// (a.sgc:s). Decided from the name alone, since even asking a device or a pipe for its
// attributes may open it. What a name does not give away is refused by what the opened
// handle is (GetFileType), before anything is read or written.
std::optional<FileKind> SpecialByName(const std::filesystem::path& path);

// The extended-length form of a path (\\\\?\\C:\\..., \\\\?\\UNC\\host\\share\\...), made absolute
// and normal as the system would make it, in which the file calls take up to 32,767
// characters: in the plain form they stop at MAX_PATH (260) unless the system has long
// paths turned on. A path in a namespace already, or one that cannot be made absolute,
// stays as it is. Every file call is given this form; names are checked before (see
// SpecialByName), since in this form a reserved name is an ordinary file's.
std::filesystem::path ExtendedLength(const std::filesystem::path& path);

// A path in the form that the user gave or would give it, without an extended-length prefix.
std::filesystem::path PlainForm(const std::filesystem::path& path);

// The flags with which every file is opened: a pipe that is opened after all may only
// identify the user to its server, never act as the user.
inline constexpr DWORD kOpenFlags = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

// Where a path leads once each symbolic link on the way to its last name is followed.
struct LinkEnd {
    std::filesystem::path path;       // the file the last link names, or the path itself
    bool followed = false;            // whether a link was followed
    std::optional<FileKind> special;  // SpecialByName of path, or a device by its attributes
    DWORD attributes = INVALID_FILE_ATTRIBUTES;  // of path
    DWORD problem = 0;  // why they cannot be read, such as ERROR_FILE_NOT_FOUND
};

// Follows the symbolic links that path is or leads to, reading each link itself and
// opening nothing they lead to; a link leads where its substitute name says, as the
// system follows it. Returns false with the system's error code in problem when a link
// cannot be read or more than kMaxLinks links follow each other.
bool FollowLinks(const std::filesystem::path& path, LinkEnd& end);

// A handle, closed when the object goes away.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    // Closes the handle held and holds handle instead.
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE);
    // Closes the handle held, returning what CloseHandle returned.
    bool Close();

private:
    HANDLE handle_;
};

// The system calls that take a file's path, as a table that a test may point elsewhere to
// make one of them fail as a network share or another program can, or as the system does.
struct PathCalls {
    decltype(&::CreateFileW) createFile = ::CreateFileW;
    decltype(&::GetFileAttributesW) getFileAttributes = ::GetFileAttributesW;
    decltype(&::ReplaceFileW) replaceFile = ::ReplaceFileW;
    decltype(&::MoveFileExW) moveFile = ::MoveFileExW;
};
PathCalls& PathSystemCalls();

}  // namespace leveldata
