// A clock that moves only when told: monotonic time starts at 0, the time of day at a fixed
// instant (2020-01-01 00:00:00 UTC) plus the same offset.
#pragma once

#include "engine/core/Clock.h"

namespace eng::testing {

class VirtualClock : public Clock {
public:
    static constexpr double kEpoch = 1577836800.0;

    double now() override { return now_; }
    double timeOfDay() override { return dayBase_ + now_; }

    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }
    void setTimeOfDay(double secondsSinceEpoch) { dayBase_ = secondsSinceEpoch - now_; }

private:
    double now_ = 0;
    double dayBase_ = kEpoch;
};

}  // namespace eng::testing
