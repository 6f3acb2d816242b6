#include "editor/GameLauncher.h"

#include <unistd.h>

#include <sys/stat.h>

#include <utility>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace editor {
namespace {

constexpr const char* kGameProgram = "Vexmire";

bool IsProgram(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string FindGameProgram(const std::string& programFolder, const std::string& searchPath) {
    if (!programFolder.empty() && IsProgram(InFolder(programFolder, kGameProgram))) {
        return InFolder(programFolder, kGameProgram);
    }
    if (searchPath.empty()) {
        return {};
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = searchPath.find(':', start);
        const std::size_t end = colon == std::string::npos ? searchPath.size() : colon;
        // An empty entry means the working directory, as for the shell.
        const std::string folder = searchPath.substr(start, end - start);
        const std::string candidate = InFolder(folder.empty() ? "." : folder, kGameProgram);
        if (IsProgram(candidate)) {
            return candidate;
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return {};
}

std::string EditorProgramFolder() {
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    return std::string(program.GetPath().fn_str());
}

ProcessGameLauncher::ProcessGameLauncher(std::string programFolder)
    : programFolder(std::move(programFolder)) {}

bool ProcessGameLauncher::Start(const std::string& archiveName, int levelNumber,
                                std::string& error) {
    wxString searchPath;
    wxGetEnv("PATH", &searchPath);
    const std::string program = FindGameProgram(programFolder, std::string(searchPath.fn_str()));
    if (program.empty()) {
        error = std::string("Cannot start the game: the program ") + kGameProgram +
                " is neither in " + programFolder + " nor on the search path.";
        return false;
    }
    const std::string level = std::to_string(levelNumber);
    const char* const argv[] = {program.c_str(), archiveName.c_str(), level.c_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC) == 0) {
        error = "Cannot start the game " + program + ".";
        return false;
    }
    return true;
}

}  // namespace editor
