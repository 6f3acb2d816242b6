// A failed wx assertion in a program started through the programs' own entry point says
// where and why on standard error and ends the program with a failure status, instead of
// waiting in a dialog that nobody answers.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <regex>
#include <string>

#include "tests/support/WxTestSupport.h"

namespace {

class Probe : public wxProcess {
public:
    Probe() : wxProcess(wxPROCESS_REDIRECT) {}
    void OnTerminate(int, int status) override {
        exitStatus = status;
        // The program's output stays readable until this returns.
        if (wxInputStream* stream = GetErrorStream()) {
            wxStringOutputStream text;
            stream->Read(text);
            errors = text.GetString().utf8_str().data();
        }
        ended = true;
    }
    bool ended = false;
    int exitStatus = 0;
    std::string errors;
};

TEST(FailedAssertion, PrintsItsPlaceAndMessageAndEndsTheProgramWithAFailure) {
    const wxFileName probePath(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                               VEXMIRE_ASSERTION_PROBE);
    ASSERT_TRUE(probePath.FileExists()) << probePath.GetFullPath();
    auto* probe = new Probe;  // deleted here once ended; wx deletes it otherwise
    const long pid = wxExecute("\"" + probePath.GetFullPath() + "\"", wxEXEC_ASYNC, probe);
    ASSERT_GT(pid, 0);
    const bool ended = testsupport::PumpUntil([&] { return probe->ended; });
    if (!ended) {
        probe->Detach();
        wxProcess::Kill(static_cast<int>(pid), wxSIGKILL, wxKILL_CHILDREN);
        FAIL() << "the program went on after the failed assertion";
    }
    EXPECT_NE(probe->exitStatus, 0);
    EXPECT_NE(probe->errors.find("the probe's planted failure"), std::string::npos)
        << probe->errors;
    // The place, the function, then the condition (wxFAIL_MSG's is "Assert failure").
    EXPECT_TRUE(std::regex_search(
        probe->errors,
        std::regex(R"(AssertionProbe\.cpp:[0-9]+: in OnInit: .*Assert failure.*: the probe's)")))
        << probe->errors;
    delete probe;
}

}  // namespace
