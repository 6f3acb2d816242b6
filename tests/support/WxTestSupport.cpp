#include "tests/support/WxTestSupport.h"

#include <wx/app.h>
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
    for (int i = 0; i < 200; ++i) {
        PumpEvents();
        if (condition()) {
            return true;
        }
        wxMilliSleep(10);
    }
    return condition();
}

}  // namespace testsupport
