/*
 * Brings wx up, runs the body between OnInit and OnExit under an active event loop, and then takes
 * wx down again.
 */
#include "tests/support/GuiSession.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>

namespace testsupport {
namespace {

class SessionApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int RunGuiSession(int& argc, char** argv, const std::function<int()>& body) {
    wxApp::SetInstance(new SessionApp);  // wx takes ownership of the application object
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the GUI: is DISPLAY set (run under xvfb-run)?\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    int result = 0;
    {
        // This block ends before OnExit, so the activator and then the loop are destroyed while wx
        // is still up.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = body();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

}  // namespace testsupport
