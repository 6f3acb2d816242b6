#include "app/FailedAssertions.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace app {
namespace {

void (*ending)() = nullptr;
std::string (*keeping)(const std::string& report) = nullptr;
std::function<std::string()> rescuing;

// The rescue may fail an assertion itself; it is tried once.
std::string Rescue() {
    static bool tried = false;
    if (tried || !rescuing) {
        return {};
    }
    tried = true;
    try {
        return rescuing();
    } catch (...) {
        return "The open work could not be kept.";
    }
}

void ReportAndExit(const wxString& file, int line, const wxString& function,
                   const wxString& condition, const wxString& message) {
    const wxString text = wxString::Format("%s:%d: in %s: failed wx assertion \"%s\": %s\n", file,
                                           line, function, condition, message);
    // A message may hold a file name that is no valid UTF-16, which UTF-8 cannot carry.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string report =
        utf8.length() > 0 ? std::string(utf8.data(), utf8.length()) : text.ToAscii('?').data();
    const std::string rescued = Rescue();
    if (!rescued.empty()) {
        report += rescued + "\n";
    }
    std::fputs(report.c_str(), stderr);
    std::fflush(stderr);
    if (keeping != nullptr) {
        const std::string kept = keeping(report);
        if (!kept.empty()) {
            std::fputs((kept + "\n").c_str(), stderr);
            std::fflush(stderr);
        }
    }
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

void ReportFailedAssertionsToUser(std::string (*keep)(const std::string& report)) {
    keeping = keep;
    ReportFailedAssertionsAndEnd(nullptr);
}

void SetAssertionRescue(std::function<std::string()> rescue) {
    rescuing = std::move(rescue);
}

}  // namespace app
