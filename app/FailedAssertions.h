#pragma once

#include <functional>
#include <string>

namespace app {

// Makes a failed wx assertion print its place, condition and message to standard error
// and end the program with a failure status. wx's own handler shows a dialog (GTK) or a
// message box asking whether to stop in the debugger (Windows): on a machine without a
// user, such as a test run, nobody answers it and the program hangs with its window
// never shown.
void ReportFailedAssertionsAndExit();

// The same, but after the report `end` ends the program and must not return: the soaks abort
// there, to name the step they reached and show a stack.
void ReportFailedAssertionsAndEnd(void (*end)());

// The same for the shipped programs: before the report, the rescue that the program set
// keeps what it can of the user's work, and the report says where; after it, `keep` puts
// the report where a user finds it (on Windows, where a GUI program has no standard error,
// a log file in the user's folder) and returns a sentence that names it, or nothing.
void ReportFailedAssertionsToUser(std::string (*keep)(const std::string& report));

// What a shipped program keeps of the user's work when an assertion fails: `rescue` saves
// it and returns a sentence for the report that names the file, or nothing when there is
// nothing to keep. An empty function sets none.
void SetAssertionRescue(std::function<std::string()> rescue);

}  // namespace app
