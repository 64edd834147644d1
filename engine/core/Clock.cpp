/*
 * Reads steady_clock for frame time, which changes to the system time do not affect, and
 * system_clock for the time of day.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace eng {

double SystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::timeOfDay() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace eng
