#include "engine/action/Action.h"

#include <algorithm>
#include <cfloat>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

bool Action::isDone() const { return true; }

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void IntervalAction::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero-length action is over at its first tick, so it shows its end state at once.
    float t = duration_ > 0 ? std::clamp(elapsed_ / std::max(duration_, FLT_EPSILON), 0.0f, 1.0f) : 1.0f;
    update(t);
}

void InstantAction::step(float dt) {
    (void)dt;
    update(1);
}

}  // namespace eng
