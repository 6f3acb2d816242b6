// What the file layer's Windows parts share; its twin is PosixFiles.cpp.
#include "leveldata/WindowsFiles.h"

#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

#include "leveldata/RegularFile.h"

namespace leveldata {
namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool SameLetters(const std::wstring& a, const wchar_t* b) {
    return a.size() == std::wcslen(b) && _wcsicmp(a.c_str(), b) == 0;
}

// The names Windows keeps for devices in every folder, whatever follows a dot or a colon.
bool IsReservedName(const std::wstring& name) {
    std::wstring stem = name.substr(0, name.find_first_of(L".:"));
    while (!stem.empty() && stem.back() == L' ') {
        stem.pop_back();
    }
    for (const wchar_t* reserved : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (SameLetters(stem, reserved)) {
            return true;
        }
    }
    if (stem.size() != 4) {
        return false;
    }
    const wchar_t last = stem[3];
    const bool digit = (last >= L'0' && last <= L'9') || last == L'\u00B9' || last == L'\u00B2' ||
                       last == L'\u00B3';
    const std::wstring prefix = stem.substr(0, 3);
    return digit && (SameLetters(prefix, L"COM") || SameLetters(prefix, L"LPT"));
}

// The names of text from `start` up to the next separator, and where the next one starts.
std::wstring NameAt(const std::wstring& text, std::size_t start, std::size_t& next) {
    const std::size_t end = std::min(text.find_first_of(L"\\/", start), text.size());
    next = end + 1;
    return text.substr(start, end - start);
}

// Whether a share or a namespace entry is the pipes' own: Win32 drops dots and blanks at
// the end of a name, so "pipe." and "pipe " reach the pipes too.
bool IsPipes(std::wstring name) {
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) {
        name.pop_back();
    }
    return SameLetters(name, L"pipe");
}

bool IsDrive(const std::wstring& name) {
    return name.size() == 2 && std::iswalpha(name[0]) && name[1] == L':';
}

// The part of a reparse point that a symbolic link stores.
struct SymbolicLinkData {
    ULONG tag;
    USHORT dataLength;
    USHORT reserved;
    USHORT substituteOffset;
    USHORT substituteLength;
    USHORT printOffset;
    USHORT printLength;
    ULONG flags;
    WCHAR names[1];
};

enum class LinkRead { Link, NotALink, Failed };

// Reads where the symbolic link at path leads, from the link itself: the substitute name,
// which the system follows (the print name is only shown).
LinkRead ReadLink(const std::filesystem::path& path, std::filesystem::path& next, DWORD& problem) {
    const Handle link(PathSystemCalls().createFile(
        ExtendedLength(path).c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS | kOpenFlags, nullptr));
    if (link.Get() == INVALID_HANDLE_VALUE) {
        problem = ::GetLastError();
        return LinkRead::Failed;
    }
    std::vector<unsigned char> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    if (!::DeviceIoControl(link.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                           static_cast<DWORD>(buffer.size()), &got, nullptr)) {
        problem = ::GetLastError();
        return problem == ERROR_NOT_A_REPARSE_POINT ? LinkRead::NotALink : LinkRead::Failed;
    }
    SymbolicLinkData data{};
    std::memcpy(&data, buffer.data(), std::min<std::size_t>(got, sizeof data));
    if (got < offsetof(SymbolicLinkData, names) || data.tag != IO_REPARSE_TAG_SYMLINK) {
        // Junctions are folders, and other reparse points mark files that are still files.
        return LinkRead::NotALink;
    }
    const std::size_t start = offsetof(SymbolicLinkData, names) + data.substituteOffset;
    if (data.substituteLength == 0 || start + data.substituteLength > got) {
        problem = ERROR_INVALID_REPARSE_DATA;
        return LinkRead::Failed;
    }
    std::wstring target(data.substituteLength / sizeof(wchar_t), L'\0');
    std::memcpy(target.data(), buffer.data() + start, target.size() * sizeof(wchar_t));
    next = LinkDestination(path, target, (data.flags & SYMLINK_FLAG_RELATIVE) != 0);
    return LinkRead::Link;
}

}  // namespace

std::string SystemReason(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    ::LocalFree(text);
    // The system's texts end in a period and a line break; callers add their own period.
    while (!message.empty() && (std::iswspace(message.back()) || message.back() == L'.')) {
        message.pop_back();
    }
    if (message.empty()) {
        return "system error " + std::to_string(code);
    }
    return DisplayName(std::filesystem::path(message));
}

bool SaveFails(std::string& error, const std::string& name, SaveStep step, DWORD code) {
    return SaveFails(error, name, step, SystemReason(code));
}

bool OpenFails(std::string& error, const std::string& name, DWORD code) {
    return OpenFails(error, name, SystemReason(code));
}

bool ReadFails(std::string& error, const std::string& name, DWORD code) {
    return ReadFails(error, name, SystemReason(code));
}

std::filesystem::path ExtendedLength(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    for (const wchar_t* prefix : {L"\\\\?\\", L"\\\\.\\", L"\\??\\"}) {
        if (text.compare(0, 4, prefix) == 0) {
            return path;
        }
    }
    const DWORD size = ::GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(text.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return path;
    }
    full.resize(length);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') {
        return L"\\\\?\\" + full;
    }
    if (full.compare(0, 2, L"\\\\") == 0 && full.size() > 2 && full[2] != L'.' && full[2] != L'?') {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return path;
}

std::filesystem::path PlainForm(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    if (text.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
        return L"\\\\" + text.substr(8);
    }
    if (text.compare(0, 4, L"\\\\?\\") == 0 && text.size() >= 6 && text[5] == L':') {
        return text.substr(4);
    }
    return path;
}

bool IsNotFound(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

std::optional<FileKind> SpecialByName(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    const bool twoSeparators = text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]);
    // \??\ is the system's own name for the namespace that \\?\ reaches: Win32 passes it on.
    const bool systemPrefix = text.compare(0, 4, L"\\??\\") == 0;
    std::size_t rest = 0;  // where the names after any prefix, share or drive begin
    bool literal = false;  // \\?\ and \??\ pass names to the file system as they are
    if (systemPrefix || (twoSeparators && text.size() >= 4 &&
                         (text[2] == L'.' || text[2] == L'?') && IsSeparator(text[3]))) {
        // In these namespaces only a drive letter, a share (UNC) or a volume followed by a
        // file's path names a file; anything else is a device, a pipe or a whole volume.
        literal = systemPrefix ||
                  (text[2] == L'?' && text[0] == L'\\' && text[1] == L'\\' && text[3] == L'\\');
        std::size_t next = 0;
        const std::wstring first = NameAt(text, 4, next);
        const bool more = next < text.size();
        const bool volume = first.size() > 7 && _wcsnicmp(first.c_str(), L"Volume{", 7) == 0;
        if (IsPipes(first)) {
            return FileKind::NamedPipe;
        }
        if (!more || !(IsDrive(first) || volume || SameLetters(first, L"UNC"))) {
            return FileKind::Device;
        }
        rest = next;
        if (SameLetters(first, L"UNC")) {
            NameAt(text, rest, next);  // the host
            if (IsPipes(NameAt(text, next, rest))) {
                return FileKind::NamedPipe;
            }
        }
    } else if (twoSeparators) {
        std::size_t next = 0;
        NameAt(text, 2, next);  // the host
        if (IsPipes(NameAt(text, next, rest))) {
            return FileKind::NamedPipe;
        }
    } else if (text.size() >= 2 && IsDrive(text.substr(0, 2))) {
        rest = 2;
    }
    if (!literal && IsReservedName(path.filename().native())) {
        return FileKind::Device;
    }
    // A colon after the drive names a stream of a file, or a device ("nul:").
    if (text.find(L':', rest) != std::wstring::npos) {
        return FileKind::Other;
    }
    return std::nullopt;
}

bool FollowLinks(const std::filesystem::path& path, LinkEnd& end) {
    end = LinkEnd{};
    end.path = path;
    for (int followed = 0;; ++followed) {
        end.special = SpecialByName(end.path);
        if (end.special) {
            return true;
        }
        end.attributes = PathSystemCalls().getFileAttributes(ExtendedLength(end.path).c_str());
        if (end.attributes == INVALID_FILE_ATTRIBUTES) {
            end.problem = ::GetLastError();
            return true;
        }
        if ((end.attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
            end.special = FileKind::Device;
            return true;
        }
        if ((end.attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            return true;
        }
        std::filesystem::path next;
        switch (ReadLink(end.path, next, end.problem)) {
            case LinkRead::NotALink:
                end.problem = 0;
                return true;
            case LinkRead::Failed:
                return false;
            case LinkRead::Link:
                break;
        }
        if (followed == kMaxLinks) {
            end.problem = ERROR_CANT_RESOLVE_FILENAME;
            return false;
        }
        end.path = next;
        end.followed = true;
    }
}

void Handle::Reset(HANDLE handle) {
    if (handle_ != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle_);
    }
    handle_ = handle;
}

bool Handle::Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
}

PathCalls& PathSystemCalls() {
    static PathCalls calls;
    return calls;
}

}  // namespace leveldata
