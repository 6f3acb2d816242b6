#include <windows.h>

#include <algorithm>
#include <random>

#include "leveldata/RegularFile.h"
#include "leveldata/WindowsFiles.h"

namespace leveldata {
namespace {

bool Fail(std::string& error, const std::string& name, const char* step, DWORD code) {
    return SaveFails(error, name, step, SystemReason(code));
}

bool Exists(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A new file beside the target, named ".NAME.XXXXXX" after it, under a name that no file
// has: creating it never opens or follows anything already there.
HANDLE CreateTemporary(const std::filesystem::path& target, std::filesystem::path& name) {
    static constexpr wchar_t kLetters[] =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, std::size(kLetters) - 2);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::wstring base = L"." + target.filename().native() + L".";
        for (int i = 0; i < 6; ++i) {
            base += kLetters[letter(random)];
        }
        name = target.parent_path() / base;
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Errors with which ReplaceFileW says that the file system cannot do what it asks,
// before it has touched either file.
bool ReplacingUnsupported(DWORD code) {
    return code == ERROR_NOT_SUPPORTED || code == ERROR_CALL_NOT_IMPLEMENTED ||
           code == ERROR_INVALID_FUNCTION;
}

// What a replaced file keeps of its attributes; read-only files are not replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// Puts the complete file `temporary` in the place of the existing `target`. ReplaceFileW
// keeps the target's attributes, security and creation time. The old file is moved
// aside to `aside` meanwhile: should the replacement stop half-way, it goes back.
bool ReplaceExisting(const std::filesystem::path& target, const std::filesystem::path& temporary,
                     DWORD& code) {
    std::filesystem::path aside;
    const HANDLE reserved = CreateTemporary(target, aside);
    if (reserved == INVALID_HANDLE_VALUE) {
        code = ::GetLastError();
        return false;
    }
    ::CloseHandle(reserved);
    bool replaced = ::ReplaceFileW(target.c_str(), temporary.c_str(), aside.c_str(),
                                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                   nullptr, nullptr) != 0;
    code = replaced ? ERROR_SUCCESS : ::GetLastError();
    if (!replaced && !Exists(target) && Exists(aside)) {
        ::MoveFileExW(aside.c_str(), target.c_str(), kMoveFlags);
    }
    if (!replaced && ReplacingUnsupported(code) && Exists(target)) {
        replaced = ::MoveFileExW(temporary.c_str(), target.c_str(), kMoveFlags) != 0;
        code = replaced ? ERROR_SUCCESS : ::GetLastError();
    }
    if (Exists(target)) {
        ::DeleteFileW(aside.c_str());
    }
    return replaced;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string& error) {
    const std::string name = DisplayName(path);
    LinkEnd end;
    if (!FollowLinks(path, end)) {
        return Fail(error, name, "cannot follow the symbolic link", end.problem);
    }
    const std::filesystem::path& target = end.path;
    const std::string shown =
        end.followed ? name + " (a link to " + DisplayName(target) + ")" : name;
    if (end.device) {
        error = NotAnOrdinaryFile("save", shown, FileKind::Device);
        return false;
    }
    const bool exists = end.attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && end.problem != ERROR_FILE_NOT_FOUND && end.problem != ERROR_PATH_NOT_FOUND) {
        return Fail(error, shown, "cannot look at the file", end.problem);
    }
    if (exists) {
        // A folder cannot be replaced by a file.
        if ((end.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            error = NotAnOrdinaryFile("save", shown, FileKind::Folder);
            return false;
        }
        // Renaming over a file needs only the folder's permission; the file's own, its
        // read-only attribute and its security, are honoured here as writing it would.
        if ((end.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            error = WriteNotPermitted(shown);
            return false;
        }
        const HANDLE file = ::CreateFileW(
            target.c_str(), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_ACCESS_DENIED) {
                error = WriteNotPermitted(shown);
                return false;
            }
            return Fail(error, shown, "cannot write the file", code);
        }
        const DWORD type = ::GetFileType(file);
        ::CloseHandle(file);
        if (type != FILE_TYPE_DISK) {
            error = NotAnOrdinaryFile(
                "save", shown, type == FILE_TYPE_PIPE ? FileKind::NamedPipe : FileKind::Device);
            return false;
        }
    }

    std::filesystem::path temporary;
    const HANDLE file = CreateTemporary(target, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return Fail(error, shown, "cannot create a file in its folder", ::GetLastError());
    }
    auto abandon = [&](const char* step, DWORD code) {
        ::CloseHandle(file);
        ::DeleteFileW(temporary.c_str());
        return Fail(error, shown, step, code);
    };
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        constexpr std::size_t kMaxWrite = std::size_t{1} << 30;  // WriteFile counts in 32 bits
        DWORD written = 0;
        if (!::WriteFile(file, bytes + done, static_cast<DWORD>(std::min(size - done, kMaxWrite)),
                         &written, nullptr)) {
            return abandon("write error", ::GetLastError());
        }
        if (written == 0) {
            return abandon("write error", ERROR_DISK_FULL);
        }
        done += written;
    }
    // ReplaceFileW keeps the old file's attributes, but not on every system (Wine) nor
    // when moving in its place stands in for it.
    const DWORD kept = exists ? end.attributes & kKeptAttributes : 0;
    if (kept != 0) {
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = kept;
        if (!::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic)) {
            return abandon("cannot set the file's attributes", ::GetLastError());
        }
    }
    if (!::FlushFileBuffers(file)) {
        return abandon("cannot flush to disk", ::GetLastError());
    }
    if (!::CloseHandle(file)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Fail(error, shown, "cannot close", code);
    }
    DWORD code = ERROR_SUCCESS;
    const bool replaced = exists
                              ? ReplaceExisting(target, temporary, code)
                              : ::MoveFileExW(temporary.c_str(), target.c_str(), kMoveFlags) != 0;
    if (!replaced) {
        if (!exists) {
            code = ::GetLastError();
        }
        ::DeleteFileW(temporary.c_str());
        return Fail(error, shown, "cannot replace the file", code);
    }
    return true;
}

}  // namespace leveldata
