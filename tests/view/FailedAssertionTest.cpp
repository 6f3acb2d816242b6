// A failed wx assertion in a program started through the programs' own entry point says
// where and why on standard error and ends the program with a failure status, instead of
// waiting in a dialog that nobody answers.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/platinfo.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Runs the probe with its arguments until it ends; false when it goes on.
bool RunProbe(const wxString& arguments, Probe& probe) {
    const wxFileName probePath(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                               VEXMIRE_ASSERTION_PROBE);
    EXPECT_TRUE(probePath.FileExists()) << probePath.GetFullPath();
    const long pid =
        wxExecute("\"" + probePath.GetFullPath() + "\" " + arguments, wxEXEC_ASYNC, &probe);
    EXPECT_GT(pid, 0);
    if (pid <= 0) {
        return false;
    }
    if (!testsupport::PumpUntil([&] { return probe.ended; })) {
        probe.Detach();
        wxProcess::Kill(static_cast<int>(pid), wxSIGKILL, wxKILL_CHILDREN);
        return false;
    }
    return true;
}

TEST(FailedAssertion, PrintsItsPlaceAndMessageAndEndsTheProgramWithAFailure) {
    auto* probe = new Probe;  // deleted here once ended; wx deletes it otherwise
    ASSERT_TRUE(RunProbe("", *probe)) << "the program went on after the failed assertion";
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

// A message that UTF-8 cannot carry is still reported, whatever stands for what it cannot.
TEST(FailedAssertion, MessageWithAnUnpairedSurrogateIsStillReported) {
    auto* probe = new Probe;
    ASSERT_TRUE(RunProbe("--unpaired", *probe)) << "the program went on after the failed assertion";
    EXPECT_NE(probe->exitStatus, 0);
    EXPECT_TRUE(std::regex_search(probe->errors, std::regex(R"(planted failure in [^\r\n]+\r?\n)")))
        << probe->errors;
    delete probe;
}

// A shipped program keeps the user's work before it ends, and the report says where; on
// Windows, where nobody sees a GUI program's standard error, the report also goes to a log
// in the user's folder, which it names.
TEST(FailedAssertion, ShippedProgramKeepsTheWorkAndTheReportWhereTheUserFindsThem) {
    auto* probe = new Probe;
    ASSERT_TRUE(RunProbe("--rescue", *probe)) << "the program went on after the failed assertion";
    EXPECT_NE(probe->exitStatus, 0);
    const std::string& errors = probe->errors;
    EXPECT_TRUE(std::regex_search(
        errors, std::regex(R"(the probe's planted failure\r?\nThe probe's work is kept\.\r?\n)")))
        << errors;
    std::smatch log;
    const bool logged =
        std::regex_search(errors, log, std::regex(R"(This report is kept in (.*failures\.log)\.)"));
    EXPECT_EQ(logged, wxPlatformInfo::Get().GetOperatingSystemId() & wxOS_WINDOWS ? true : false)
        << errors;
    if (logged) {
        std::ifstream in(std::filesystem::u8path(log[1].str()), std::ios::binary);
        const std::string kept{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(kept.find("the probe's planted failure\nThe probe's work is kept.\n"),
                  std::string::npos)
            << kept;
    }
    delete probe;
}

}  // namespace
