// A program with the entry point of the game and the editor whose start fails a wx
// assertion, as a fault in either program would. FailedAssertionTest runs it.
#include <wx/app.h>
#include <wx/frame.h>

// A named namespace: in an unnamed one, the wxGetApp() that wx defines for the class would
// be unused and internal, and the compiler warns.
namespace assertionprobe {

class Probe : public wxApp {
public:
    bool OnInit() override {
        wxFAIL_MSG("the probe's planted failure");
        // Reached only when the assertion let the program go on.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Assertion probe went on");
        frame->Show();
        return true;
    }
};

}  // namespace assertionprobe

wxIMPLEMENT_APP_NO_MAIN(assertionprobe::Probe);
