// The clock seam: monotonic seconds for frame deltas and touch times, and the time of day
// for the script functions. Tests install a VirtualClock.
#pragma once

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds; only differences matter.
    virtual double now() = 0;
    // Seconds since the Unix epoch, with a fraction.
    virtual double timeOfDay() = 0;
};

class SystemClock : public Clock {
public:
    double now() override;
    double timeOfDay() override;
};

}  // namespace eng
