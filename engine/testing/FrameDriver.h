// Drives frames headless: advance the virtual clock, then run one Director::mainLoop().
// Where a test counts frames, use a dt exact in binary (0.25, 0.125, 1/32).
#pragma once

#include "engine/testing/VirtualClock.h"

namespace eng::testing {

class FrameDriver {
public:
    static constexpr double kDefaultDt = 1.0 / 38;

    explicit FrameDriver(VirtualClock& clock) : clock_(clock) {}

    void step(double dt = kDefaultDt);
    void run(int frames, double dt = kDefaultDt);
    // Runs whole frames until at least `seconds` have passed on the clock; returns how many.
    int runFor(double seconds, double dt = kDefaultDt);

private:
    VirtualClock& clock_;
};

}  // namespace eng::testing
