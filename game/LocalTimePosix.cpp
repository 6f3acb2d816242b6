// LocalTime for POSIX systems; its twin is LocalTimeWindows.cpp.
#include "game/LocalTime.h"

namespace game {

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

}  // namespace game
