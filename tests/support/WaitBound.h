#pragma once

namespace testsupport {

// How long a test waits for something that must happen: a loaded machine may be slow, and a
// wait for a condition that holds ends at once.
constexpr int kWaitBoundSeconds = 120;

}  // namespace testsupport
