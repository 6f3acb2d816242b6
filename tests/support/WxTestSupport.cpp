#include "tests/support/WxTestSupport.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace testsupport {

void PumpEvents() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

bool PumpUntil(const std::function<bool()>& condition) {
    // Generous: a loaded machine (two sanitizer builds at once) delays the X server's
    // answers by seconds, and a condition that holds returns at once anyway.
    const wxLongLong deadline = wxGetLocalTimeMillis() + kWaitBoundSeconds * 1000;
    while (wxGetLocalTimeMillis() < deadline) {
        PumpEvents();
        if (condition()) {
            return true;
        }
        wxMilliSleep(10);
    }
    return condition();
}

}  // namespace testsupport
