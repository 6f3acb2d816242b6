// LocalTime for Windows; its twin is LocalTimePosix.cpp.
#include "game/LocalTime.h"

namespace game {

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    localtime_s(&local, &moment);
    return local;
}

}  // namespace game
