#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// Lets an action that the calling thread runs go on when it blocks on the file at path.
// Made on that thread; Unblock is called from another.
class Unblocker {
public:
    explicit Unblocker(const std::string& path);
    ~Unblocker();
    Unblocker(const Unblocker&) = delete;
    Unblocker& operator=(const Unblocker&) = delete;

    void Unblock();

private:
    std::string path_;
    std::intptr_t thread_ = 0;  // the system's handle of the calling thread, where needed
};

}  // namespace testsupport
