#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

// Catches what is written to the standard error stream (file descriptor 2, so libraries'
// own messages too) from construction until Stop, and passes it on to the real stream
// afterwards so that nothing is hidden from the test log.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and returns what was written meanwhile.
    std::string Stop();

private:
    std::FILE* file = nullptr;
    int savedFd = -1;
};

}  // namespace testsupport
