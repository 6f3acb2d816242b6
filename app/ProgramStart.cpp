/*
 * Runs the platform's two start-up steps, then `run`, even if no game folder could be entered.
 */
#include "app/ProgramStart.h"

namespace app {

int StartProgram(const std::function<int()>& run) {
    SetFailedAssertionReport();
    LeaveDesktopStartFolder();
    return run();
}

}  // namespace app
