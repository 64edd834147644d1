/*
 * Animates node properties by linear interpolation. Starting an action records the target's
 * current value where one is needed, and each update computes start + delta * t from it instead of
 * adding to the last value, so rounding does not build up and the order of t values does not
 * matter. The "To" actions derive their delta from the recorded start, so it is worked out again
 * on each start. Updates check for a missing target, since an action may be stopped while it is
 * being updated.
 */
#include "engine/action/IntervalActions.h"

#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Gives null both for a target without the interface and for a null target, so the fades and tints
// need just this one test.
ColorOpacity* colorOf(Node* target) { return dynamic_cast<ColorOpacity*>(target); }

// Clamps before the cast, because converting a float outside the byte range is undefined. The
// fraction is cut off: 127.5 becomes 127.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

}  // namespace

// --- move ---
MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Taken at each start, so a repeated MoveBy continues from where the last round ended.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

// The base call must come first, as it fills start_. From (10, 0) to (30, 40) the delta is (20,
// 40), and t = 0.25 gives (15, 10).
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// --- scale ---
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration);
    action->endX_ = factorX;  // factors until the start scale is known
    action->endY_ = factorY;
    action->autorelease();
    return action;
}

// Calls IntervalAction's start, not ScaleTo's, which would take the factors for final scales. A
// scale of 2 with factor 1.5 gets delta 1 and ends at 3; the factor is kept, so a second run goes
// from 3 to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_/endY_ hold the factors; the deltas make the end scale start × factor.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- rotate ---
RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo(duration);
    action->end_ = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the difference of -340 becomes +20, so the rotation ends at 370, the same
    // angle as 10.
    delta_ = std::remainder(end_ - start_, 360.0f);  // in [-180, 180]: the shorter way
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy(duration);
    // Used as given, without reduction: 720 makes two full turns.
    action->delta_ = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- skew ---
SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    auto* action = new SkewBy(duration);
    action->deltaX_ = deltaX;
    action->deltaY_ = deltaY;
    action->autorelease();
    return action;
}

void SkewBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
}

void SkewBy::update(float t) {
    if (!target_) return;
    target_->setSkewX(startX_ + deltaX_ * t);
    target_->setSkewY(startY_ + deltaY_ * t);
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* action = new SkewTo(duration);
    action->endX_ = skewX;
    action->endY_ = skewY;
    action->autorelease();
    return action;
}

// SkewBy's start records the current skew that the deltas need; its update() then serves both
// classes.
void SkewTo::startWithTarget(Node* target) {
    SkewBy::startWithTarget(target);
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

// --- fade, tint ---
FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo(duration);
    action->end_ = opacity;
    action->autorelease();
    return action;
}

// On a target without colour support start_ keeps its earlier value, which is harmless because
// update() skips such targets too.
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (ColorOpacity* c = colorOf(target)) start_ = c->getOpacity();
}

void FadeTo::update(float t) {
    if (ColorOpacity* c = colorOf(target_)) c->setOpacity(toByte(start_ + (end_ - start_) * t));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

// Ignores the target's present opacity: a half-transparent node drops to 0 at t = 0 before it
// rises.
void FadeIn::update(float t) {
    if (ColorOpacity* c = colorOf(target_)) c->setOpacity(toByte(255 * t));
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

// Begins at 255 whatever the opacity was; t = 0.25 gives 191.25, stored as 191.
void FadeOut::update(float t) {
    if (ColorOpacity* c = colorOf(target_)) c->setOpacity(toByte(255 * (1 - t)));
}

TintTo* TintTo::create(float duration, Color3B color) {
    auto* action = new TintTo(duration);
    action->end_ = color;
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (ColorOpacity* c = colorOf(target)) start_ = c->getColor();
}

void TintTo::update(float t) {
    ColorOpacity* c = colorOf(target_);
    if (!c) return;
    // Each channel is mixed on its own: from 200 to 100, t = 0.5 gives 150.
    auto mix = [t](uint8_t a, uint8_t b) { return toByte(a + (static_cast<float>(b) - a) * t); };
    c->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

// --- blink, delay ---
Blink* Blink::create(float duration, unsigned times) {
    auto* action = new Blink(duration);
    // At least 1, because update() divides by it.
    action->times_ = times > 0 ? times : 1;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // Handled apart because the remainder at t = 1 can be 0, which would leave the target hidden.
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, 0.3 lies past the slice's middle at 0.25
    // and is shown, and 0.6 leaves 0.1 and is hidden again.
    float slice = 1.0f / static_cast<float>(times_);
    float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2);
}

// Covers an early stop in a hidden half. The restore goes before the base stop, while target_ is
// still set.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    IntervalAction::stop();
}

// Has no update() of its own; its duration is what counts, for example as a gap between the
// children of a Sequence.
DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

}  // namespace eng
