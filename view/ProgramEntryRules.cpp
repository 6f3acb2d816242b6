/*
 * Decides from path names whether a program should leave the folder it was started in, and points
 * its first argument back there. Both names pass through Normalised before IsWithin compares them
 * as plain text. Whether the argument's file exists is asked through the caller's function, so
 * nothing here reads the disk itself.
 */
#include "view/ProgramEntryRules.h"

#include <cwctype>
#include <string>

namespace view {
namespace {

// A folder's name as Windows tells names apart.
std::wstring Normalised(const std::filesystem::path& folder) {
    std::wstring text = folder.wstring();
    for (wchar_t& c : text) {
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    const std::wstring literal = L"\\\\?\\";
    // The prefix is four characters long, so index 5 must be the drive's colon: "\\?\c:/Games/"
    // ends up as "C:\GAMES", while a prefixed name without a drive keeps its prefix.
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
    // The match must end at a separator, so "C:\WINDOWSOLD" is not below "C:\WINDOWS"; an outer
    // drive root already ends in one.
    return orBelow && (outer.back() == L'\\' || folder[outer.size()] == L'\\');
}

}  // namespace

bool LeavesStartFolder(const std::filesystem::path& current,
                       const std::filesystem::path& programFolder,
                       const std::filesystem::path& windowsFolder) {
    const std::wstring here = Normalised(current);
    return IsWithin(here, Normalised(programFolder), false) ||
           IsWithin(here, Normalised(windowsFolder), true);
}

std::vector<std::filesystem::path> ArgumentsFromStartFolder(
    std::vector<std::filesystem::path> args,
    const std::optional<std::filesystem::path>& startFolder,
    const std::function<bool(const std::filesystem::path&)>& exists) {
    if (startFolder && args.size() > 1 && args[1].is_relative() && exists(*startFolder / args[1])) {
        args[1] = *startFolder / args[1];
    }
    return args;
}

}  // namespace view
