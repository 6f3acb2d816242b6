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

}  // namespace testsupport
