// Runs the test cases inside a started wx application, so that tests can create and
// drive real windows. The test command runs these programs under Xvfb.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>

#include "app/FailedAssertions.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A failed assertion in the code under test fails the test program at once, with its
    // place, instead of waiting in a dialog until the time limit ends it.
    view::ReportFailedAssertionsAndExit();
    wxApp::SetInstance(new TestApp);  // wx takes ownership of the application object
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the GUI: is DISPLAY set (run under xvfb-run)?\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    int result = 0;
    {
        // The tests yield to let windows paint and size; on Windows a yield dispatches the
        // system's messages only while an event loop is active.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
