#pragma once

#include <wx/stopwatch.h>

#include <cstdint>
#include <optional>

namespace game {

// The game's millisecond clock: a stopwatch started once with the window and never
// restarted. Tests set it to a fixed reading so that enemy pacing and the score are
// deterministic.
class GameClock {
public:
    GameClock();

    // Milliseconds since the clock was made, or the reading set with Set.
    std::int32_t Now() const;
    void Set(std::int32_t milliseconds) { fixed_ = milliseconds; }

private:
    wxStopWatch stopwatch_;
    std::optional<std::int32_t> fixed_;
};

}  // namespace game
