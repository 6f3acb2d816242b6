/*
 * Keeps the command line's bytes as main received them, so that file names avoid a round trip
 * through wxString.
 */
#include <wx/app.h>

#include <string>

#include "view/FailedAssertions.h"
#include "view/ProgramEntry.h"

namespace view {
namespace {

std::vector<std::string> rawArguments;

}  // namespace

std::vector<std::filesystem::path> ProgramArguments(int argc, const wxCmdLineArgsArray& argv) {
    std::vector<std::filesystem::path> args;
    // With a different count, argv is no longer the list main saved, and wx's strings are
    // converted instead.
    if (rawArguments.size() == static_cast<std::size_t>(argc)) {
        args.assign(rawArguments.begin(), rawArguments.end());
        return args;
    }
    for (int i = 0; i < argc; ++i) {
        args.emplace_back(std::string(argv[i].fn_str()));
    }
    return args;
}

}  // namespace view

int main(int argc, char** argv) {
    // Must precede wxEntry, which runs the whole application before it returns.
    view::rawArguments.assign(argv, argv + argc);
    view::ReportFailedAssertionsAndExit();
    return wxEntry(argc, argv);
}
