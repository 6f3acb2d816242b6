// WriteFileAtomically's part for Windows; its twin is AtomicFilePosix.cpp.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "leveldata/RegularFile.h"
#include "leveldata/WindowsFiles.h"

namespace leveldata {
namespace {

namespace fs = std::filesystem;

// The most a name in a folder may hold: 255 UTF-16 units on Windows' file systems, and
// under Wine also 255 bytes of UTF-8 on the Unix file system below.
constexpr std::size_t kLongestName = 255;

// At least the name's length in UTF-8: each unit of a surrogate pair counts three bytes,
// where the pair makes four.
std::size_t Utf8LengthBound(const std::wstring& name) {
    std::size_t bytes = 0;
    for (const wchar_t unit : name) {
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    }
    return bytes;
}

// ".NAME.XXXXXX" beside target, or ".XXXXXX" where that would not fit.
fs::path NameBeside(const fs::path& target, const std::string& letters) {
    const std::wstring tail = L"." + std::wstring(letters.begin(), letters.end());
    const std::wstring name = target.filename().native();
    const std::size_t longer = 1 + tail.size();
    const bool fits =
        name.size() + longer <= kLongestName && Utf8LengthBound(name) + longer <= kLongestName;
    return target.parent_path() / (fits ? L"." + name + tail : tail);
}

// A new file beside the target under a name that no file has: creating it never opens or
// follows anything already there.
HANDLE CreateTemporary(const fs::path& target, fs::path& name) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD code = ERROR_FILE_EXISTS;
    CreateUnderFreshName([&](const std::string& letters) {
        name = NameBeside(target, letters);
        file =
            PathSystemCalls().createFile(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL | kOpenFlags, nullptr);
        code = file == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
        return code != ERROR_FILE_EXISTS;
    });
    ::SetLastError(code);
    return file;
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

// The attribute is the user's to change, unlike a permission, so the message says how.
std::string ReadOnlyRefused(const std::string& name) {
    return "Cannot save " + name +
           ": the file is read-only. Clear Read-only in its Properties (Explorer) or run "
           "attrib -r on it, then save again.";
}

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

enum class Replacement { Done, Failed, BothKept };

// Puts the complete file `temporary` in the place of the existing `target`. ReplaceFileW
// keeps the target's attributes, security and creation time, and moves the old file to
// `aside`, a name that no file has, which it creates. Only when it says that it moved
// the old file there but could not move the new one in does the old one go back; should
// that fail too, both stay where they are (BothKept).
Replacement ReplaceExisting(const fs::path& target, const fs::path& temporary, fs::path& aside,
                            DWORD& code) {
    const PathCalls& calls = PathSystemCalls();
    CreateUnderFreshName([&](const std::string& letters) {
        aside = NameBeside(target, letters);
        return calls.getFileAttributes(aside.c_str()) == INVALID_FILE_ATTRIBUTES;
    });
    if (calls.replaceFile(target.c_str(), temporary.c_str(), aside.c_str(),
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                          nullptr)) {
        ::DeleteFileW(aside.c_str());
        return Replacement::Done;
    }
    code = ::GetLastError();
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // Not over a file that someone else put there meanwhile.
        return calls.moveFile(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)
                   ? Replacement::Failed
                   : Replacement::BothKept;
    }
    if (ReplacingUnsupported(code)) {
        // Moving in stands in for replacing, unless the old file is known to be gone: a
        // look-up that fails for any other reason says nothing.
        const bool gone = calls.getFileAttributes(target.c_str()) == INVALID_FILE_ATTRIBUTES &&
                          ::GetLastError() == ERROR_FILE_NOT_FOUND;
        if (!gone) {
            if (calls.moveFile(temporary.c_str(), target.c_str(), kMoveFlags)) {
                return Replacement::Done;
            }
            code = ::GetLastError();
        }
    }
    return Replacement::Failed;
}

}  // namespace

// Who chose the name does not matter here: links on Windows need a right that users do
// not have by default, and the owner-based rule of POSIX has no counterpart.
bool ReplaceFileContents(const fs::path& path, const void* data, std::size_t size, NameChosenBy,
                         std::string& error) {
    const std::string name = DisplayName(path);
    LinkEnd end;
    if (!FollowLinks(path, end)) {
        return SaveFails(error, name, SaveStep::FollowLink, end.problem);
    }
    const std::string shown =
        end.followed ? LinkedName(name, DisplayName(PlainForm(end.path))) : name;
    // The temporary file's name is longer than the target's.
    const fs::path target = ExtendedLength(end.path);
    if (end.special) {
        error = NotAnOrdinaryFile("save", shown, *end.special);
        return false;
    }
    const bool exists = end.attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && !IsNotFound(end.problem)) {
        return SaveFails(error, shown, SaveStep::LookAtFile, end.problem);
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
            error = ReadOnlyRefused(shown);
            return false;
        }
        const Handle file(PathSystemCalls().createFile(
            target.c_str(), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | kOpenFlags, nullptr));
        if (file.Get() == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_ACCESS_DENIED) {
                error = WriteNotPermitted(shown);
                return false;
            }
            return SaveFails(error, shown, SaveStep::WriteFile, code);
        }
        const DWORD type = ::GetFileType(file.Get());
        if (type != FILE_TYPE_DISK) {
            error = NotAnOrdinaryFile(
                "save", shown, type == FILE_TYPE_PIPE ? FileKind::NamedPipe : FileKind::Device);
            return false;
        }
    }

    fs::path temporary;
    Handle file(CreateTemporary(target, temporary));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        return SaveFails(error, shown, SaveStep::CreateInFolder, ::GetLastError());
    }
    auto abandon = [&](SaveStep step, DWORD code) {
        file.Reset();
        ::DeleteFileW(temporary.c_str());
        return SaveFails(error, shown, step, code);
    };
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        constexpr std::size_t kMaxWrite = std::size_t{1} << 30;  // WriteFile counts in 32 bits
        DWORD written = 0;
        if (!::WriteFile(file.Get(), bytes + done,
                         static_cast<DWORD>(std::min(size - done, kMaxWrite)), &written, nullptr)) {
            return abandon(SaveStep::Write, ::GetLastError());
        }
        if (written == 0) {
            return abandon(SaveStep::Write, ERROR_DISK_FULL);
        }
        done += written;
    }
    // ReplaceFileW keeps the old file's attributes, but not on every system (Wine) nor
    // when moving in its place stands in for it.
    const DWORD kept = exists ? end.attributes & kKeptAttributes : 0;
    if (kept != 0) {
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = kept;
        if (!::SetFileInformationByHandle(file.Get(), FileBasicInfo, &basic, sizeof basic)) {
            return abandon(SaveStep::SetAttributes, ::GetLastError());
        }
    }
    if (!::FlushFileBuffers(file.Get())) {
        return abandon(SaveStep::Flush, ::GetLastError());
    }
    if (!file.Close()) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return SaveFails(error, shown, SaveStep::Close, code);
    }
    DWORD code = ERROR_SUCCESS;
    fs::path aside;
    Replacement replacement = Replacement::Done;
    if (exists) {
        replacement = ReplaceExisting(target, temporary, aside, code);
    } else if (!PathSystemCalls().moveFile(temporary.c_str(), target.c_str(), kMoveFlags)) {
        code = ::GetLastError();
        replacement = Replacement::Failed;
    }
    switch (replacement) {
        case Replacement::Done:
            return true;
        case Replacement::Failed:
            ::DeleteFileW(temporary.c_str());
            return SaveFails(error, shown, SaveStep::Replace, code);
        case Replacement::BothKept:
            break;
    }
    SaveFails(error, shown, SaveStep::Replace, code);
    error += " The old contents are kept in " + DisplayName(PlainForm(aside)) +
             " and the new ones in " + DisplayName(PlainForm(temporary)) + ".";
    return false;
}

}  // namespace leveldata
