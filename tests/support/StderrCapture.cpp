/*
 * Redirects descriptor 2 into a temporary file and later restores it, returning the collected text
 * and repeating it on the real stream. The saved descriptor doubles as the sign that a capture is
 * running.
 */
#include "tests/support/StderrCapture.h"

#include <unistd.h>

#include <stdexcept>

namespace testsupport {

StderrCapture::StderrCapture() {
    // Text buffered before the capture must reach the old target first.
    std::fflush(stderr);
    file = std::tmpfile();
    savedFd = ::dup(STDERR_FILENO);
    if (file == nullptr || savedFd < 0 || ::dup2(::fileno(file), STDERR_FILENO) < 0) {
        throw std::runtime_error("cannot capture the standard error stream");
    }
}

StderrCapture::~StderrCapture() {
    Stop();
}

std::string StderrCapture::Stop() {
    // A second call, such as the destructor's after an explicit Stop, returns an empty string and
    // touches nothing.
    if (savedFd < 0) {
        return {};
    }
    std::fflush(stderr);
    ::dup2(savedFd, STDERR_FILENO);
    ::close(savedFd);
    savedFd = -1;
    std::string text;
    // The duplicated descriptor shares its file offset with this stream, so reading must start
    // again from the beginning.
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(file);
    file = nullptr;
    std::fwrite(text.data(), 1, text.size(), stderr);
    return text;
}

}  // namespace testsupport
