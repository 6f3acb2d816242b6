#pragma once

#include <functional>

namespace testsupport {

// Starts a wx application, runs body inside an active event loop and ends the application
// again; returns what body returns, or 2 with a message on stderr when wx cannot start (no
// display). The test mains, the soaks and the benchmarks all run their windows this way, so
// that a yield dispatches the system's messages on every platform: on Windows it does so
// only while an event loop is active. wx reads its own options from argc and argv.
int RunGuiSession(int& argc, char** argv, const std::function<int()>& body);

}  // namespace testsupport
