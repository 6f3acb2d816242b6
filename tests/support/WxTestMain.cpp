// Runs the test cases inside a started wx application, so that tests can create and
// drive real windows. The test command runs these programs under Xvfb.
#include <gtest/gtest.h>

#include "app/FailedAssertions.h"
#include "tests/support/GuiSession.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A failed assertion in the code under test fails the test program at once, with its
    // place, instead of waiting in a dialog until the time limit ends it.
    app::ReportFailedAssertionsAndExit();
    return testsupport::RunGuiSession(argc, argv, [] { return RUN_ALL_TESTS(); });
}
