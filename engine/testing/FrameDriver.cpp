#include "engine/testing/FrameDriver.h"

#include "engine/core/Director.h"

#include <cmath>

namespace eng::testing {

void FrameDriver::step(double dt) {
    clock_.advance(dt);
    Director::shared()->mainLoop();
}

void FrameDriver::run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) step(dt);
}

int FrameDriver::runFor(double seconds, double dt) {
    if (dt <= 0) return 0;
    // A small tolerance, so 1.0 s at 1/38 is 38 frames and not 39 from rounding.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    run(frames, dt);
    return frames;
}

}  // namespace eng::testing
