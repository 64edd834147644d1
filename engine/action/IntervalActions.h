// The built-in interval actions: move, scale, rotate, skew, fade, tint, blink and delay.
// Each reads its start values from the target at start and moves linearly in t. Fades and
// tints act only on targets with the colour protocol. Every create returns an autoreleased
// action.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit MoveBy(float duration) : IntervalAction(duration) {}
    Vec2 start_, delta_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;

private:
    explicit MoveTo(float duration) : MoveBy(duration) {}
    Vec2 end_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit ScaleTo(float duration) : IntervalAction(duration) {}
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// The end scale is the start scale times the factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    explicit ScaleBy(float duration) : ScaleTo(duration) {}
};

// Turns the shorter way to the angle (degrees, clockwise-positive).
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit RotateTo(float duration) : IntervalAction(duration) {}
    float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit RotateBy(float duration) : IntervalAction(duration) {}
    float start_ = 0, delta_ = 0;
};

class SkewBy : public IntervalAction {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit SkewBy(float duration) : IntervalAction(duration) {}
    float startX_ = 0, startY_ = 0, deltaX_ = 0, deltaY_ = 0;
};

class SkewTo : public SkewBy {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;

private:
    explicit SkewTo(float duration) : SkewBy(duration) {}
    float endX_ = 0, endY_ = 0;
};

// Opacity from its start value to the end value (truncated to an integer).
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit FadeTo(float duration) : IntervalAction(duration) {}
    float start_ = 255, end_ = 255;
};

// Opacity 255·t.
class FadeIn : public IntervalAction {
public:
    static FadeIn* create(float duration);
    void update(float t) override;

private:
    explicit FadeIn(float duration) : IntervalAction(duration) {}
};

// Opacity 255·(1 − t).
class FadeOut : public IntervalAction {
public:
    static FadeOut* create(float duration);
    void update(float t) override;

private:
    explicit FadeOut(float duration) : IntervalAction(duration) {}
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit TintTo(float duration) : IntervalAction(duration) {}
    Color3B start_, end_;
};

// Shows and hides the target `times` times over the duration: within each blink the target
// is hidden in the first half and shown in the second. The target's visibility from before
// the start comes back when the action stops.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Blink(float duration) : IntervalAction(duration) {}
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

}  // namespace eng
