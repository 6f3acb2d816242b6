#pragma once

#include <ctime>

namespace game {

// The broken-down local time of a moment, thread-safe (one file per platform).
std::tm LocalTime(std::time_t moment);

}  // namespace game
