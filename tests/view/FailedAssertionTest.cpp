// A failed wx assertion in a program started through the programs' own entry point says
// where and why on standard error and ends the program with a failure status, instead of
// waiting in a dialog that nobody answers.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <regex>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

TEST(FailedAssertion, PrintsItsPlaceAndMessageAndEndsTheProgramWithAFailure) {
    const wxFileName probePath(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                               VEXMIRE_ASSERTION_PROBE);
    ASSERT_TRUE(probePath.FileExists()) << probePath.GetFullPath();
    const testsupport::ProgramEnd end =
        testsupport::RunToEnd("\"" + probePath.GetFullPath() + "\"");
    ASSERT_TRUE(end.started);
    ASSERT_TRUE(end.ended) << "the program went on after the failed assertion";
    EXPECT_NE(end.exitStatus, 0);
    EXPECT_NE(end.errors.find("the probe's planted failure"), std::string::npos) << end.errors;
    EXPECT_TRUE(std::regex_search(end.errors, std::regex(R"(AssertionProbe\.cpp:[0-9]+:)")))
        << end.errors;
}

}  // namespace
