#include "view/FailedAssertions.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

namespace view {
namespace {

void (*ending)() = nullptr;

void ReportAndExit(const wxString& file, int line, const wxString& function,
                   const wxString& condition, const wxString& message) {
    const wxString report = wxString::Format("%s:%d: in %s: failed wx assertion \"%s\": %s\n", file,
                                             line, function, condition, message);
    std::fputs(report.utf8_str().data(), stderr);
    std::fflush(stderr);
    if (ending != nullptr) {
        ending();
    }
    // No destructors or exit handlers: the program's state is unknown after a failed
    // assertion, and a handler that waits for something could keep it from ending.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void ReportFailedAssertionsAndExit() {
    ReportFailedAssertionsAndEnd(nullptr);
}

void ReportFailedAssertionsAndEnd(void (*end)()) {
    ending = end;
    wxSetAssertHandler(ReportAndExit);
}

}  // namespace view
