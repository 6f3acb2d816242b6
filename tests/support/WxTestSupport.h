#pragma once

#include <functional>

#include "tests/support/WaitBound.h"

namespace testsupport {

// Handles every pending event, including the idle events that release closed windows.
void PumpEvents();

// Handles events until the condition holds or kWaitBoundSeconds have passed; returns
// whether it holds. For effects that the X server delivers asynchronously.
bool PumpUntil(const std::function<bool()>& condition);

}  // namespace testsupport
