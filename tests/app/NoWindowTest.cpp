// Each program needs its main window: where it can make none, it says why on standard error
// and ends with a failure status, instead of running on with no window. Without a display
// (here: no X display to open) no window can be made.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

TEST(NoWindow, EachProgramEndsWithAFailureWithoutADisplay) {
    const char* bin = std::getenv("VEXMIRE_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "VEXMIRE_BIN_DIR names the folder of the programs";
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env.erase("DISPLAY");
    env.env.erase("WAYLAND_DISPLAY");
    for (const char* program : {"Vexmire", "Vexmire-leveleditor"}) {
        SCOPED_TRACE(program);
        const testsupport::ProgramEnd end =
            testsupport::RunToEnd(wxString::Format("\"%s/%s\"", bin, program), &env);
        ASSERT_TRUE(end.started);
        EXPECT_TRUE(end.ended) << "it runs on without a window";
        EXPECT_NE(end.exitStatus, 0);
        EXPECT_NE(end.errors.find("DISPLAY"), std::string::npos) << end.errors;
    }
}

}  // namespace
