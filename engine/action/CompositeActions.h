// Actions made of actions: Sequence (one after another), Spawn (together), Repeat (n times)
// and RepeatForever. A child whose part is over gets update(1) and stop() exactly once, so
// instant children fire once. The composites retain their children.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefVector.h"

#include <initializer_list>
#include <vector>

namespace eng {

// Duration = the sum of the children's. Children start when their slice begins; a child
// whose slice is passed gets update(1) and stop() before the next one starts. Null when a
// child is null or there is none.
class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    std::size_t size() const { return children_.size(); }

private:
    Sequence() = default;
    RefVector<FiniteTimeAction> children_;
    std::vector<float> starts_;
    std::vector<char> started_, finished_;
};

// Duration = the longest child's; each child sees t scaled to its own duration and clamped
// to 1, and stops once it has reached 1.
class Spawn : public IntervalAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Spawn() = default;
    RefVector<FiniteTimeAction> children_;
    std::vector<char> finished_;
};

// Runs the action `times` times (duration × times), restarting it on the target each time.
class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat() = default;
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

// Never done: when the inner action finishes it starts again on the target and carries the
// time that ran over into the new round.
class RepeatForever : public IntervalAction {
public:
    static RepeatForever* create(IntervalAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

    IntervalAction* innerAction() const { return inner_; }

private:
    RepeatForever() = default;
    IntervalAction* inner_ = nullptr;
};

}  // namespace eng
