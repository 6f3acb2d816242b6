#pragma once

namespace view {

// Makes a failed wx assertion print its place, condition and message to standard error
// and end the program with a failure status. wx's own handler shows a dialog (GTK) or a
// message box asking whether to stop in the debugger (Windows): on a machine without a
// user, such as a test run, nobody answers it and the program hangs with its window
// never shown.
void ReportFailedAssertionsAndExit();

// The same, but after the report `end` ends the program and must not return: the soaks abort
// there, to name the step they reached and show a stack.
void ReportFailedAssertionsAndEnd(void (*end)());

}  // namespace view
