#include "app/StartFolder.h"

#include <cwctype>
#include <string>
#include <system_error>

#include "app/FileNames.h"
#include "leveldata/FreshName.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The archives that the package ships, by name: whatever else lies beside them (on Windows
// the programs' own folder, where a temp.sgc may lie) is never copied.
const char* const kShippedArchives[] = {"demo.sgc"};

// A folder's name as Windows tells names apart.
std::wstring Normalised(const fs::path& folder) {
    std::wstring text = folder.wstring();
    for (wchar_t& c : text) {
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    const std::wstring literal = L"\\\\?\\";
    if (text.size() >= literal.size() + 2 && text.compare(0, literal.size(), literal) == 0 &&
        text[literal.size() + 1] == L':') {
        text.erase(0, literal.size());
    }
    while (text.size() > 1 && text.back() == L'\\' && text[text.size() - 2] != L':') {
        text.pop_back();
    }
    return text;
}

bool IsWithin(const std::wstring& folder, const std::wstring& outer, bool orBelow) {
    if (outer.empty() || folder.compare(0, outer.size(), outer) != 0) {
        return false;
    }
    if (folder.size() == outer.size()) {
        return true;
    }
    return orBelow && (outer.back() == L'\\' || folder[outer.size()] == L'\\');
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error) && !error;
}

}  // namespace

bool LeavesStartFolder(const fs::path& current, const fs::path& programFolder,
                       const fs::path& windowsFolder) {
    const std::wstring here = Normalised(current);
    if (IsWithin(here, Normalised(programFolder), false) ||
        IsWithin(here, Normalised(windowsFolder), true) || SameFolder(current, programFolder)) {
        return true;
    }
    for (fs::path folder = current; !folder.empty(); folder = folder.parent_path()) {
        if (SameFolder(folder, windowsFolder)) {
            return true;
        }
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return false;
}

fs::path XdgGameFolder(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore a relative data home.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "vexmire";
    }
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return fs::path(home) / ".local" / "share" / "vexmire";
}

bool IsDesktopStartFolder(const fs::path& start, const fs::path& home) {
    // "/home/ada/" and "/home/ada" are one folder; lexically_normal keeps the trailing
    // separator as an empty last element, which parent_path drops.
    const auto plain = [](const fs::path& path) {
        const fs::path normal = path.lexically_normal();
        return normal.has_relative_path() && normal.filename().empty() ? normal.parent_path()
                                                                       : normal;
    };
    const fs::path folder = plain(start);
    return folder == folder.root_path() || (!home.empty() && folder == plain(home));
}

std::vector<fs::path> ArgumentsFromStartFolder(std::vector<fs::path> arguments,
                                               const fs::path& start) {
    if (arguments.size() > 1 && arguments[1].is_relative() && !arguments[1].empty()) {
        arguments[1] = start / arguments[1];
    }
    return arguments;
}

bool CopyBundledArchives(const fs::path& bundled, const fs::path& folder) {
    bool copied = true;
    for (const char* name : kShippedArchives) {
        const fs::path source = bundled / name;
        const fs::path copy = folder / name;
        std::error_code error;
        if (fs::status(source, error).type() == fs::file_type::not_found ||
            fs::symlink_status(copy, error).type() != fs::file_type::not_found) {
            continue;
        }
        // Without options the copy fails rather than replace a file made meanwhile.
        fs::copy_file(source, copy, error);
        copied = copied && !error;
    }
    return copied;
}

namespace {

// Makes the game folder with the shipped archives in it, or leaves nothing: it is filled
// under a fresh name beside it and renamed into place when complete, so that a copy cut
// short (a full disk) leaves no cut file behind, and the next start tries again.
bool MakeFilledFolder(const fs::path& folder, const fs::path& bundled, std::error_code& error) {
    fs::create_directories(folder.parent_path(), error);
    if (error) {
        return false;
    }
    fs::path filling;
    const bool named = leveldata::CreateUnderFreshName([&](const std::string& letters) {
        const fs::path name = (fs::path(".") += folder.filename()) += "." + letters;
        if (fs::create_directory(folder.parent_path() / name, error)) {
            filling = folder.parent_path() / name;
        }
        return !filling.empty() || static_cast<bool>(error);
    });
    if (filling.empty()) {
        if (!named) {
            error = std::make_error_code(std::errc::file_exists);
        }
        return false;
    }
    const bool filled = CopyBundledArchives(bundled, filling);
    if (filled) {
        fs::rename(filling, folder, error);
        if (!error) {
            return true;
        }
    }
    std::error_code ignored;
    fs::remove_all(filling, ignored);
    // Another start may have made the folder meanwhile.
    if (filled && fs::is_directory(folder, ignored)) {
        return true;
    }
    if (!error) {
        error = std::make_error_code(std::errc::io_error);
    }
    return false;
}

}  // namespace

bool EnterGameFolder(const fs::path& folder, const fs::path& bundled, std::error_code* why) {
    std::error_code error;
    if (fs::is_directory(folder, error) || MakeFilledFolder(folder, bundled, error)) {
        error.clear();
        fs::current_path(folder, error);
    }
    if (error && why != nullptr) {
        *why = error;
    }
    return !error;
}

wxString EnterUsersFolder(const std::vector<fs::path>& folders, const fs::path& spare,
                          const fs::path& bundled) {
    wxString message = "Vexmire cannot make or enter its folder:";
    for (const fs::path& folder : folders) {
        std::error_code why;
        if (EnterGameFolder(folder, bundled, &why)) {
            return {};
        }
        message += "\n" + ToText(folder) + ": " + wxString::FromUTF8(why.message());
    }
    const wxString files = "the records and Test Level's temp.sgc";
    std::error_code error;
    fs::current_path(spare, error);
    if (error) {
        return message + "\nNor can it enter " + ToText(spare) + ": " +
               wxString::FromUTF8(error.message()) + ". Saving " + files + " will fail.";
    }
    return message + "\nUntil one of them can be made, " + files + " go to " + ToText(spare) + ".";
}

}  // namespace app
