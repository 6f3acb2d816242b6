#include "app/ProgramStart.h"

namespace view {

int StartProgram(const std::function<int()>& run) {
    SetFailedAssertionReport();
    LeaveDesktopStartFolder();
    return run();
}

}  // namespace view
