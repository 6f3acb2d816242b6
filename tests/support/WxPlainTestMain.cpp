// Runs the test cases of code that uses wx but makes no windows.
#include <gtest/gtest.h>

#include "app/FailedAssertions.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A failed wx assertion fails the test program at once, with its place, instead of wx's
    // own handling, which may wait for an answer (a message box on Windows).
    app::ReportFailedAssertionsAndExit();
    return RUN_ALL_TESTS();
}
