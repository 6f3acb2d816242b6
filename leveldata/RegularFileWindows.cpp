// RegularFile's part for Windows; its twin is RegularFilePosix.cpp.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "leveldata/RegularFile.h"
#include "leveldata/WindowsFiles.h"

namespace leveldata {
namespace {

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

// Messages are UTF-8 whatever the system's code page. File names are UTF-16 that the file
// system does not check: a surrogate without its pair, which path::u8string() throws on,
// is shown as U+FFFD, so that no name can end a program on its way into a message.
std::string DisplayName(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            name += static_cast<char>(c);
        } else if (c < 0x800) {
            name += static_cast<char>(0xC0 | (c >> 6));
            name += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            name += static_cast<char>(0xE0 | (c >> 12));
            name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            name += static_cast<char>(0xF0 | (c >> 18));
            name += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return name;
}

struct RegularFile::OpenFile {
    Handle handle;
};

void RegularFile::CloseFile::operator()(OpenFile* file) const {
    delete file;
}

bool RegularFile::Open(const std::filesystem::path& path, std::string& error) {
    Close();
    name_ = DisplayName(path);
    notFound_ = false;
    // Some devices act on being opened (a serial line hangs up), so the type is looked at
    // first, following links as opening would.
    LinkEnd end;
    if (!FollowLinks(path, end)) {
        return OpenFails(error, name_, end.problem);
    }
    if (end.special) {
        error = NotAnOrdinaryFile("open", name_, *end.special);
        return false;
    }
    if (end.attributes == INVALID_FILE_ATTRIBUTES) {
        notFound_ = IsNotFound(end.problem);
        return OpenFails(error, name_, end.problem);
    }
    if ((end.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = NotAnOrdinaryFile("open", name_, FileKind::Folder);
        return false;
    }
    // Others may read, write, rename or delete the file meanwhile, as on other systems.
    std::unique_ptr<OpenFile, CloseFile> opened(new OpenFile);
    opened->handle.Reset(PathSystemCalls().createFile(
        ExtendedLength(end.path).c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | kOpenFlags, nullptr));
    const HANDLE file = opened->handle.Get();
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        notFound_ = IsNotFound(code);
        return OpenFails(error, name_, code);
    }
    // The name may lead elsewhere by the time it is opened: the opened file is looked at
    // again.
    const DWORD type = ::GetFileType(file);
    if (type != FILE_TYPE_DISK) {
        error = NotAnOrdinaryFile("open", name_, KindOfType(type));
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandle(file, &information) || !::GetFileSizeEx(file, &size)) {
        return ReadFails(error, name_, ::GetLastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = NotAnOrdinaryFile("open", name_, FileKind::Folder);
        return false;
    }
    file_ = std::move(opened);
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

bool RegularFile::ReadSome(void* buffer, std::size_t n, std::size_t& got, std::string& reason) {
    constexpr std::size_t kMaxRead = std::size_t{1} << 30;  // ReadFile counts in 32 bits
    DWORD count = 0;
    if (!::ReadFile(file_->handle.Get(), buffer, static_cast<DWORD>(std::min(n, kMaxRead)), &count,
                    nullptr)) {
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
