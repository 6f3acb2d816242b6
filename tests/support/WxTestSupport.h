#pragma once

#include <functional>

namespace testsupport {

// How long a test waits for something that must happen: a loaded machine may be slow, and a
// wait for a condition that holds ends at once.
constexpr int kWaitBoundSeconds = 120;

// Handles every pending event, including the idle events that release closed windows.
void PumpEvents();

// Handles events until the condition holds or kWaitBoundSeconds have passed; returns
// whether it holds. For effects that the X server delivers asynchronously.
bool PumpUntil(const std::function<bool()>& condition);

}  // namespace testsupport
