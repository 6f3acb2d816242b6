// A program with the entry point of the game and the editor whose start fails a wx
// assertion, as a fault in either program would; given --rescue, it sets a rescue first.
// FailedAssertionTest runs it.
#include <wx/app.h>
#include <wx/frame.h>

#include <string>

#include "app/FailedAssertions.h"

// A named namespace: in an unnamed one, the wxGetApp() that wx defines for the class would
// be unused and internal, and the compiler warns.
namespace assertionprobe {

class Probe : public wxApp {
public:
    bool OnInit() override {
        // With --rescue it keeps its work first, as the editor does.
        if (argc > 1 && argv[1] == "--rescue") {
            app::SetAssertionRescue([] { return std::string("The probe's work is kept."); });
        }
        // With --unpaired its message holds a surrogate without its pair, as a file name may.
        if (argc > 1 && argv[1] == "--unpaired") {
            wxFAIL_MSG(wxString("the probe's planted failure in ") + wxUniChar(0xD800));
        }
        wxFAIL_MSG("the probe's planted failure");
        // Reached only when the assertion let the program go on.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Assertion probe went on");
        frame->Show();
        return true;
    }
};

}  // namespace assertionprobe

wxIMPLEMENT_APP_NO_MAIN(assertionprobe::Probe);
