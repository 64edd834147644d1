/*
 * Wraps an interval action and bends its progress: each update passes ease(t) to the inner action
 * instead of t. The wrapper takes over the inner duration and does the timekeeping itself; the
 * inner action gets start, update and stop, but no step(). The concrete eases differ only in their
 * formula and, for two of them, a rate.
 */
#include "engine/action/EaseActions.h"

#include "engine/base/Log.h"

#include <cmath>

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979323846f;

}  // namespace

// inner_ is still null here when init() failed and the half-built ease was released.
EaseAction::~EaseAction() { safeRelease(inner_); }

bool EaseAction::init(IntervalAction* inner, const char* who) {
    if (!inner) {
        log("%s::create: a null action", who);
        return false;
    }
    inner->retain();
    inner_ = inner;
    duration_ = inner->duration();
    return true;
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(float t) { inner_->update(ease(t)); }

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

// Autoreleases a new ease around the inner action; null when it is null.
#define ENG_CREATE_EASE(Name, action, ...)     \
    auto* ease = new Name();                   \
    if (!ease->init(action, #Name)) {          \
        ease->release();                       \
        return nullptr;                        \
    }                                          \
    __VA_ARGS__;                               \
    ease->autorelease();                       \
    return ease;

// The (void)0 fills the setup slot, which the eases with a rate use to store it.
#define ENG_DEFINE_EASE(Name, expr)                                                      \
    Name* Name::create(IntervalAction* action) { ENG_CREATE_EASE(Name, action, (void)0) } \
    float Name::ease(float t) const { return (expr); }

// At t = 0.5 sine-in gives about 0.29 and sine-out about 0.71. The exponential formulas miss one
// end, 2^-10 instead of 0 and 1 - 2^-10 instead of 1, hence their exact tests for t.
ENG_DEFINE_EASE(EaseSineIn, 1 - std::cos(t * kPi / 2))
ENG_DEFINE_EASE(EaseSineOut, std::sin(t * kPi / 2))
ENG_DEFINE_EASE(EaseSineInOut, -0.5f * (std::cos(kPi * t) - 1))
ENG_DEFINE_EASE(EaseExponentialIn, t == 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1)))
ENG_DEFINE_EASE(EaseExponentialOut, t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t))
#undef ENG_DEFINE_EASE

EaseIn* EaseIn::create(IntervalAction* action, float rate) { ENG_CREATE_EASE(EaseIn, action, ease->rate_ = rate) }

// With rate 2, t = 0.5 gives 0.25: a slow start.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(IntervalAction* action, float rate) { ENG_CREATE_EASE(EaseOut, action, ease->rate_ = rate) }

// With rate 2, t = 0.5 gives about 0.71: a fast start. Rate 0 would divide by zero, so it falls
// back to plain t.
float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : t; }
#undef ENG_CREATE_EASE

}  // namespace eng
