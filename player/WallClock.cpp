/*
 * Reads whole epoch seconds from the engine's clock and breaks such a time down into local
 * calendar fields.
 */
#include "player/WallClock.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Services.h"

namespace cc {

long long WallSeconds() {
    eng::Clock* clock = eng::services().clock;
    // Without a clock the time is 0.
    return clock ? static_cast<long long>(std::floor(clock->timeOfDay())) : 0;
}

std::tm LocalTime(long long seconds) {
    std::tm local{};
    const std::time_t when = static_cast<std::time_t>(seconds);
    if (!localtime_r(&when, &local)) local = std::tm{};
    return local;
}

}  // namespace cc
