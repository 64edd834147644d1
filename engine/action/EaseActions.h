// Eases: an interval action that runs an inner interval action with its progress reshaped
// (EaseSineIn 1 − cos(tπ/2), EaseSineOut sin(tπ/2), EaseSineInOut, EaseExponentialIn
// 2^(10(t − 1)) with 0 at t = 0, EaseExponentialOut, EaseIn t^rate, EaseOut t^(1/rate)).
#pragma once

#include "engine/action/Action.h"

namespace eng {

class EaseAction : public IntervalAction {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    IntervalAction* innerAction() const { return inner_; }

protected:
    EaseAction() = default;
    // Takes a count on the inner action; false (with a log line) when it is null.
    bool init(IntervalAction* inner, const char* who);
    virtual float ease(float t) const = 0;

    IntervalAction* inner_ = nullptr;
};

#define ENG_DECLARE_EASE(Name)                              \
    class Name : public EaseAction {                        \
    public:                                                 \
        static Name* create(IntervalAction* action);        \
                                                            \
    protected:                                              \
        float ease(float t) const override;                 \
    };

ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
#undef ENG_DECLARE_EASE

// t^rate.
class EaseIn : public EaseAction {
public:
    static EaseIn* create(IntervalAction* action, float rate);

protected:
    float ease(float t) const override;
    float rate_ = 2;
};

// t^(1/rate).
class EaseOut : public EaseIn {
public:
    static EaseOut* create(IntervalAction* action, float rate);

protected:
    float ease(float t) const override;
};

}  // namespace eng
