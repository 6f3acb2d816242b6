#pragma once

namespace testsupport {

// Handles every pending event, including the idle events that release closed windows.
void PumpEvents();

}  // namespace testsupport
