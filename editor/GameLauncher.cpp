/*
 * Finds the game program and runs it as a process of its own. Start searches anew on each call,
 * first beside the editor and then along the search path, and turns either failure into a message.
 */
#include "editor/GameLauncher.h"

#include <utility>
#include <vector>

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/FileNames.h"
#include "editor/ProgramSearch.h"
#include "leveldata/RegularFile.h"

namespace editor {

std::filesystem::path FindGameProgram(const std::filesystem::path& programFolder,
                                      const std::filesystem::path::string_type& searchPath) {
    const std::filesystem::path name = GameProgramFile();
    // An empty folder is skipped because joining it with the name gives the bare name, which would
    // be looked up in the working folder.
    if (!programFolder.empty() && IsProgram(programFolder / name)) {
        return programFolder / name;
    }
    if (searchPath.empty()) {
        return {};
    }
    using Name = std::filesystem::path::string_type;
    std::size_t start = 0;
    for (;;) {
        const std::size_t separator = searchPath.find(SearchPathSeparator(), start);
        // The last folder has no separator after it and runs to the end of the text. With ':' as
        // separator, "/a:/b" gives "/a" from start 0, then "/b" from start 3, and the loop ends.
        const std::size_t end = separator == Name::npos ? searchPath.size() : separator;
        const auto folder = SearchPathFolder(searchPath.substr(start, end - start));
        if (folder && IsProgram(*folder / name)) {
            return *folder / name;
        }
        if (separator == Name::npos) {
            break;
        }
        start = separator + 1;
    }
    return {};
}

std::filesystem::path EditorProgramFolder() {
    return app::ToPath(wxStandardPaths::Get().GetExecutablePath()).parent_path();
}

ProcessGameLauncher::ProcessGameLauncher(std::filesystem::path programFolder)
    : programFolder(std::move(programFolder)) {}

bool ProcessGameLauncher::Start(const std::filesystem::path& archiveName, int levelNumber,
                                std::string& error) {
    const std::filesystem::path program = FindGameProgram(programFolder, SearchPath());
    if (program.empty()) {
        error = "Cannot start the game: the program " + leveldata::DisplayName(GameProgramFile()) +
                " is neither in " + leveldata::DisplayName(programFolder) +
                " nor on the search path.";
        return false;
    }
    // argv holds bare pointers into program, archiveName and this path, so the number needs a
    // named object that lives until wxExecute returns. The null pointer ends the list.
    const std::filesystem::path level = std::to_string(levelNumber);
    // wxExecute takes the arguments in the system's own form, narrow or wide.
    const std::filesystem::path::value_type* const argv[] = {program.c_str(), archiveName.c_str(),
                                                             level.c_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC) == 0) {
        error = "Cannot start the game " + leveldata::DisplayName(program) + ".";
        return false;
    }
    return true;
}

}  // namespace editor
