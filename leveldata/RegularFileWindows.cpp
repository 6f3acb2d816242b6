#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

#include "leveldata/RegularFile.h"
#include "leveldata/WindowsFiles.h"

namespace leveldata {
namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool SameLetters(const std::wstring& a, const wchar_t* b) {
    return a.size() == std::wcslen(b) && _wcsicmp(a.c_str(), b) == 0;
}

// The names Windows keeps for devices in every folder, whatever follows a dot.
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

// A handle, closed when the object goes away.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

enum class LinkRead { Link, NotALink, Failed };

// Reads where the symbolic link at path leads, from the link itself.
LinkRead ReadLink(const std::filesystem::path& path, std::filesystem::path& next,
                  unsigned long& problem) {
    const Handle link(::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
        nullptr));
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
    const auto name = [&](USHORT offset, USHORT length) {
        const std::size_t start = offsetof(SymbolicLinkData, names) + offset;
        if (start + length > got) {
            return std::wstring();
        }
        std::wstring text(length / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), buffer.data() + start, text.size() * sizeof(wchar_t));
        return text;
    };
    std::wstring target = name(data.printOffset, data.printLength);
    if (target.empty()) {
        target = name(data.substituteOffset, data.substituteLength);
        if (target.rfind(L"\\??\\", 0) == 0) {
            target[1] = L'\\';
        }
    }
    if (target.empty()) {
        problem = ERROR_INVALID_REPARSE_DATA;
        return LinkRead::Failed;
    }
    next = (data.flags & SYMLINK_FLAG_RELATIVE) != 0 ? path.parent_path() / target
                                                     : std::filesystem::path(target);
    return LinkRead::Link;
}

FileKind KindOfType(DWORD type) {
    switch (type) {
        case FILE_TYPE_CHAR:
            return FileKind::Device;
        case FILE_TYPE_PIPE:
            return FileKind::NamedPipe;
        default:
            return FileKind::Other;
    }
}

}  // namespace

// Messages are UTF-8 whatever the system's code page.
std::string DisplayName(const std::filesystem::path& path) {
    return path.u8string();
}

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
    return std::filesystem::path(message).u8string();
}

bool NamesADevice(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    if (text.size() >= 4 && IsSeparator(text[0]) && IsSeparator(text[1]) &&
        (text[2] == L'.' || text[2] == L'?') && IsSeparator(text[3])) {
        // In these namespaces only a drive letter, a share (UNC) or a volume followed by a
        // file's path names a file; anything else is a device or a whole volume.
        const std::wstring rest = text.substr(4);
        const auto afterFirst = rest.find_first_of(L"\\/");
        const std::wstring first = rest.substr(0, afterFirst);
        const bool more = afterFirst != std::wstring::npos && afterFirst + 1 < rest.size();
        const bool drive = first.size() == 2 && std::iswalpha(first[0]) && first[1] == L':';
        const bool volume = first.size() > 7 && _wcsnicmp(first.c_str(), L"Volume{", 7) == 0;
        if (!more || !(drive || volume || SameLetters(first, L"UNC"))) {
            return true;
        }
        // \\?\ passes names to the file system as they are: there "NUL" is a file's name.
        if (text[2] == L'?' && text[0] == L'\\' && text[1] == L'\\' && text[3] == L'\\') {
            return false;
        }
    }
    return IsReservedName(path.filename().native());
}

bool FollowLinks(const std::filesystem::path& path, LinkEnd& end) {
    constexpr int kMaxLinks = 40;
    end = LinkEnd{};
    end.path = path;
    for (int followed = 0;; ++followed) {
        if (NamesADevice(end.path)) {
            end.device = true;
            return true;
        }
        end.attributes = ::GetFileAttributesW(end.path.c_str());
        if (end.attributes == INVALID_FILE_ATTRIBUTES) {
            end.problem = ::GetLastError();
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

void RegularFile::Close() {
    if (handle_ != -1) {
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
    handle_ = -1;
    size_ = 0;
    position_ = 0;
}

bool RegularFile::Open(const std::filesystem::path& path, std::string& error) {
    Close();
    name_ = DisplayName(path);
    notFound_ = false;
    // Some devices act on being opened (a serial line hangs up), so the type is looked at
    // first, following links as opening would.
    LinkEnd end;
    if (!FollowLinks(path, end)) {
        error = "Cannot open " + name_ + ": " + SystemReason(end.problem) + ".";
        return false;
    }
    if (end.device) {
        error = NotAnOrdinaryFile("open", name_, FileKind::Device);
        return false;
    }
    if (end.attributes == INVALID_FILE_ATTRIBUTES) {
        notFound_ = IsNotFound(end.problem);
        error = "Cannot open " + name_ + ": " + SystemReason(end.problem) + ".";
        return false;
    }
    if ((end.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = NotAnOrdinaryFile("open", name_, FileKind::Folder);
        return false;
    }
    // Others may read, write, rename or delete the file meanwhile, as on other systems.
    const HANDLE file = ::CreateFileW(
        end.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        notFound_ = IsNotFound(code);
        error = "Cannot open " + name_ + ": " + SystemReason(code) + ".";
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    // The name may lead elsewhere by the time it is opened: the opened file is looked at
    // again.
    const DWORD type = ::GetFileType(file);
    if (type != FILE_TYPE_DISK) {
        error = NotAnOrdinaryFile("open", name_, KindOfType(type));
        Close();
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandle(file, &information) || !::GetFileSizeEx(file, &size)) {
        error = "Cannot read " + name_ + ": " + SystemReason(::GetLastError()) + ".";
        Close();
        return false;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = NotAnOrdinaryFile("open", name_, FileKind::Folder);
        Close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

bool RegularFile::ReadSome(void* buffer, std::size_t n, std::size_t& got, std::string& reason) {
    constexpr std::size_t kMaxRead = std::size_t{1} << 30;  // ReadFile counts in 32 bits
    DWORD count = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer,
                    static_cast<DWORD>(std::min(n, kMaxRead)), &count, nullptr)) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_HANDLE_EOF) {
            reason = SystemReason(code);
            return false;
        }
    }
    got = count;
    return true;
}

}  // namespace leveldata
