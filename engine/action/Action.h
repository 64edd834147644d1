// The action base classes: Action (a target, a tag, start/step/update/stop), FiniteTimeAction
// (a duration), IntervalAction (elapsed time with a dropped first tick) and InstantAction.
// Actions run through the director's ActionManager; the manager calls stop() exactly once.
#pragma once

#include "engine/base/Object.h"

namespace eng {

class Node;

class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its target (not retained: the action manager keeps the target).
    virtual void startWithTarget(Node* target);
    // Ends the action; the target is forgotten.
    virtual void stop();
    // One frame of dt seconds (scaled time).
    virtual void step(float dt);
    // Progress t in 0..1.
    virtual void update(float t);
    virtual bool isDone() const;

    Node* target() const { return target_; }
    // The target given at start, kept after stop.
    Node* originalTarget() const { return originalTarget_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;
};

// step(dt): the first tick after start sets elapsed to 0 (its dt is dropped), later ticks
// add dt; then update(clamp(elapsed / duration, 0, 1)). Done once elapsed ≥ duration.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }

    float elapsed() const { return elapsed_; }
    bool isFirstTick() const { return firstTick_; }

protected:
    explicit IntervalAction(float duration = 0) { duration_ = duration; }

    float elapsed_ = 0;
    bool firstTick_ = true;
};

// step → update(1); always done.
class InstantAction : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }
};

}  // namespace eng
