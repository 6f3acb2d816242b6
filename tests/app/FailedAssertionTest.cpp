// A failed wx assertion in a program started through the programs' own entry point says
// where and why on standard error and ends the program with a failure status, instead of
// waiting in a dialog that nobody answers.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/platinfo.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramRun.h"

namespace {

// Runs the probe with its arguments until it ends, or for the wait's bound.
testsupport::ProgramEnd RunProbe(const wxString& arguments) {
    const wxFileName probePath(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                               VEXMIRE_ASSERTION_PROBE);
    EXPECT_TRUE(probePath.FileExists()) << probePath.GetFullPath();
    testsupport::ProgramEnd end =
        testsupport::RunToEnd("\"" + probePath.GetFullPath() + "\" " + arguments);
    EXPECT_TRUE(end.started);
    return end;
}

TEST(FailedAssertion, PrintsItsPlaceAndMessageAndEndsTheProgramWithAFailure) {
    const testsupport::ProgramEnd end = RunProbe("");
    ASSERT_TRUE(end.ended) << "the program went on after the failed assertion";
    EXPECT_NE(end.exitStatus, 0);
    EXPECT_NE(end.errors.find("the probe's planted failure"), std::string::npos) << end.errors;
    // The place, the function, then the condition (wxFAIL_MSG's is "Assert failure").
    EXPECT_TRUE(std::regex_search(
        end.errors,
        std::regex(R"(AssertionProbe\.cpp:[0-9]+: in OnInit: .*Assert failure.*: the probe's)")))
        << end.errors;
}

// A message that UTF-8 cannot carry is still reported, whatever stands for what it cannot.
TEST(FailedAssertion, MessageWithAnUnpairedSurrogateIsStillReported) {
    const testsupport::ProgramEnd end = RunProbe("--unpaired");
    ASSERT_TRUE(end.ended) << "the program went on after the failed assertion";
    EXPECT_NE(end.exitStatus, 0);
    EXPECT_TRUE(std::regex_search(end.errors, std::regex(R"(planted failure in [^\r\n]+\r?\n)")))
        << end.errors;
}

// A shipped program keeps the user's work before it ends, and the report says where; on
// Windows, where nobody sees a GUI program's standard error, the report also goes to a log
// in the user's folder, which it names.
TEST(FailedAssertion, ShippedProgramKeepsTheWorkAndTheReportWhereTheUserFindsThem) {
    const testsupport::ProgramEnd end = RunProbe("--rescue");
    ASSERT_TRUE(end.ended) << "the program went on after the failed assertion";
    EXPECT_NE(end.exitStatus, 0);
    const std::string& errors = end.errors;
    EXPECT_TRUE(std::regex_search(
        errors, std::regex(R"(the probe's planted failure\r?\nThe probe's work is kept\.\r?\n)")))
        << errors;
    std::smatch log;
    const bool logged =
        std::regex_search(errors, log, std::regex(R"(This report is kept in (.*failures\.log)\.)"));
    EXPECT_EQ(logged, wxPlatformInfo::Get().GetOperatingSystemId() & wxOS_WINDOWS ? true : false)
        << errors;
    if (!logged) {
        return;
    }
    const std::filesystem::path logFile = std::filesystem::u8path(log[1].str());
    const std::string report = "the probe's planted failure\nThe probe's work is kept.\n";
    EXPECT_NE(testsupport::ReadFileText(logFile).find(report), std::string::npos)
        << testsupport::ReadFileText(logFile);

    // Reports are added to the log until it holds a mebibyte; the next one starts it over.
    const std::string old((1 << 20) - 1, 'x');
    testsupport::WriteFileBytes(logFile, std::vector<std::uint8_t>(old.begin(), old.end()));
    ASSERT_TRUE(RunProbe("--rescue").ended);
    const std::string added = testsupport::ReadFileText(logFile);
    EXPECT_EQ(added.compare(0, old.size(), old), 0) << "the log was not added to";
    EXPECT_NE(added.find(report, old.size()), std::string::npos);
    ASSERT_TRUE(RunProbe("--rescue").ended);
    const std::string fresh = testsupport::ReadFileText(logFile);
    EXPECT_EQ(fresh.find(old.substr(0, 64)), std::string::npos)
        << "a full log was not started over";
    EXPECT_NE(fresh.find(report), std::string::npos) << fresh;
}

}  // namespace
