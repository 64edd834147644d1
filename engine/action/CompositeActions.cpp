/*
 * Spreads one progress value over child actions: a composite turns its own t back into time and
 * hands each child the share that falls in that child's part. Sequence and Spawn keep flags per
 * child and Repeat counts rounds, so that each knows which children still need a stop.
 * RepeatForever differs: it has no end to measure against, so it forwards step() and restarts the
 * inner action when that is done. Starting a composite resets its bookkeeping, which lets
 * composites be nested and run again.
 */
#include "engine/action/CompositeActions.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {
namespace {

// The part of a child's own time that `time` reaches, in 0..1 (an instant child: 1).
float localProgress(float time, float start, float duration) {
    // Handled first, as the division below needs a positive duration.
    if (duration <= 0) return 1;
    // With start 1 and duration 2, time 1.5 gives 0.25; times outside the slice give 0 or 1.
    return std::clamp((time - start) / duration, 0.0f, 1.0f);
}

// The whole list is checked before anything is added, so a failure leaves `into` as it was.
bool collect(const std::vector<FiniteTimeAction*>& actions, RefVector<FiniteTimeAction>& into, const char* who) {
    if (actions.empty()) {
        log("%s::create: no actions", who);
        return false;
    }
    for (FiniteTimeAction* a : actions)
        if (!a) {
            log("%s::create: a null action", who);
            return false;
        }
    for (FiniteTimeAction* a : actions) into.pushBack(a);
    return true;
}

}  // namespace

// --- Sequence ---
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    if (!collect(actions, sequence->children_, "Sequence")) {
        // This path never reaches autorelease(), so the new object is released here, along with
        // its empty child list.
        sequence->release();
        return nullptr;
    }
    float total = 0;
    // Each start is the sum of the durations before it: 1, 0 and 2 give starts 0, 1, 1 and a total
    // of 3. A negative duration counts as 0.
    for (FiniteTimeAction* a : sequence->children_) {
        sequence->starts_.push_back(total);
        total += std::max(a->duration(), 0.0f);
    }
    sequence->duration_ = total;
    sequence->started_.assign(actions.size(), 0);
    sequence->finished_.assign(actions.size(), 0);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    std::fill(started_.begin(), started_.end(), 0);
    std::fill(finished_.begin(), finished_.end(), 0);
}

// One call may pass several children. With durations 1 and 2, a first call at t = 0.5 gives time
// 1.5: child 0 starts, gets update(1) and stops, then child 1 starts and gets (1.5 - 1) / 2 =
// 0.25.
void Sequence::update(float t) {
    float time = t * duration_;
    // A child may end the sequence itself (by stopping its target's actions): stop there.
    for (std::size_t k = 0; k < children_.size() && target_; ++k) {
        if (finished_[k]) continue;
        FiniteTimeAction* child = children_[k];
        float start = starts_[k], length = std::max(child->duration(), 0.0f);
        // The first child is exempt, so it starts on the first update even if t is below 0.
        if (k > 0 && time < start) break;  // the slice has not begun
        if (!started_[k]) {
            started_[k] = 1;
            child->startWithTarget(target_);
        }
        // Testing t as well ends all remaining children at the end, even if rounding leaves time
        // just short of the summed durations.
        if (time >= start + length || t >= 1) {
            // The slice is over: the child ends here, before the next one starts.
            finished_[k] = 1;
            // The finished mark is already set, so if this update stops the whole sequence, stop()
            // skips the child and the call below remains its only stop.
            child->update(1);
            child->stop();
            continue;
        }
        child->update(localProgress(time, start, length));
        break;
    }
}

// Stops a child that has begun but not ended, without update(1); children that never started are
// left alone.
void Sequence::stop() {
    for (std::size_t k = 0; k < children_.size(); ++k)
        if (started_[k] && !finished_[k]) {
            finished_[k] = 1;
            children_[k]->stop();
        }
    IntervalAction::stop();
}

// --- Spawn ---
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    if (!collect(actions, spawn->children_, "Spawn")) {
        spawn->release();
        return nullptr;
    }
    // Starting from 0 keeps negative durations from making the total negative.
    float longest = 0;
    for (FiniteTimeAction* a : spawn->children_) longest = std::max(longest, a->duration());
    spawn->duration_ = longest;
    spawn->finished_.assign(actions.size(), 0);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (FiniteTimeAction* child : children_) child->startWithTarget(target);
}

// With durations 1 and 2, t = 0.5 gives time 1: the first child reaches 1 and stops, the second
// gets 0.5. A child of duration 0 gets 1 on the first update.
void Spawn::update(float t) {
    float time = t * duration_;
    for (std::size_t k = 0; k < children_.size() && target_; ++k) {
        if (finished_[k]) continue;
        FiniteTimeAction* child = children_[k];
        float local = t >= 1 ? 1 : localProgress(time, 0, child->duration());
        child->update(local);
        if (local >= 1) {
            finished_[k] = 1;
            child->stop();
        }
    }
}

void Spawn::stop() {
    for (std::size_t k = 0; k < children_.size(); ++k)
        if (!finished_[k]) {
            finished_[k] = 1;
            children_[k]->stop();
        }
    IntervalAction::stop();
}

// --- Repeat ---
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: a null action");
        return nullptr;
    }
    auto* repeat = new Repeat();
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    // With `times` 0 the duration is 0 and the inner action is never started, updated or stopped.
    repeat->duration_ = std::max(action->duration(), 0.0f) * static_cast<float>(times);
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() { safeRelease(inner_); }

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// Several rounds may end in one call. For length 2 and 3 times, a first call at t = 0.75 gives
// time 4.5: rounds 0 and 1 end, and round 2, which began at 4, gets 0.25. With length 0 all rounds
// run in the first update.
void Repeat::update(float t) {
    float length = std::max(inner_->duration(), 0.0f);
    float time = t * duration_;
    while (completed_ < times_ && target_) {
        float roundStart = static_cast<float>(completed_) * length;
        if (time >= roundStart + length || t >= 1) {
            inner_->update(1);
            inner_->stop();
            // The inner action is restarted only if a round remains and the repeat still has its
            // target.
            if (++completed_ < times_ && target_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(localProgress(time, roundStart, length));
        break;
    }
}

void Repeat::stop() {
    if (completed_ < times_) {
        // Counting all rounds as done makes a second stop() skip the inner action and ends the
        // loop in update().
        completed_ = times_;
        inner_->stop();
    }
    IntervalAction::stop();
}

// --- RepeatForever ---
RepeatForever* RepeatForever::create(IntervalAction* action) {
    if (!action) {
        log("RepeatForever::create: a null action");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

void RepeatForever::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have stopped this repeat, in which case target_ is null and no restart
    // may follow.
    if (!target_ || !inner_->isDone()) return;
    // Read before the restart begins a new round. A duration of 1 with 1.2 elapsed carries 0.2
    // over. One call restarts the inner action at most once.
    float overflow = inner_->elapsed() - inner_->duration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // The restart's first tick drops its dt; the time that ran over goes on after it.
    inner_->step(0);
    if (overflow > 0) inner_->step(overflow);
}

void RepeatForever::stop() {
    inner_->stop();
    IntervalAction::stop();
}

}  // namespace eng
