#pragma once

#include <wx/string.h>
#include <wx/utils.h>

#include <string>

namespace testsupport {

// How a program that a test started ended.
struct ProgramEnd {
    bool started = false;
    // False when it was still running after kWaitBoundSeconds; it was killed then.
    bool ended = false;
    int exitStatus = 0;
    std::string errors;  // its standard error
};

// Starts the command, handling events meanwhile, and waits for it to end.
ProgramEnd RunToEnd(const wxString& command, const wxExecuteEnv* env = nullptr);

}  // namespace testsupport
