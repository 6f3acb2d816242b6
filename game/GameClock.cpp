/*
 * Returns the fixed reading if one is set, otherwise the stopwatch's time.
 */
#include "game/GameClock.h"

namespace game {

GameClock::GameClock() {
    stopwatch_.Start();
}

std::int32_t GameClock::Now() const {
    if (fixed_) {
        return *fixed_;
    }
    return static_cast<std::int32_t>(stopwatch_.Time());
}

}  // namespace game
