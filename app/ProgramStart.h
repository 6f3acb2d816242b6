#pragma once

#include <functional>

// The start-up that both programs' entry points run, in one order on every platform. The
// portable sequence lies in ProgramStart.cpp; each platform's own steps in
// ProgramEntryPosix.cpp and ProgramEntryWindows.cpp, which define the two below.

namespace app {

// Sets the handler that reports a failed wx assertion where a user of the platform sees it
// (FailedAssertions.h).
void SetFailedAssertionReport();

// Makes the user's game folder the working folder when the program was started where nothing
// of the game's belongs (StartFolder.h).
void LeaveDesktopStartFolder();

// Runs the start-up, then `run`, which starts wx, and returns its status. The assertion report
// comes first, so that an assertion failing while the working folder is chosen is reported
// like any other instead of waiting for an answer nobody gives; the working folder comes
// before wx, so that the program opens its files there from its first step.
int StartProgram(const std::function<int()>& run);

}  // namespace app
