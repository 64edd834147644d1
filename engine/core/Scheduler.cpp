/*
 * Calls update on the registered targets and then runs the timed callbacks, once per update()
 * pass. Every entry counts in its target's record in targets_, which stands for the target's one
 * retain and holds its pause state. While inPass_ is set, additions wait in the pending lists and
 * removals only set a dead mark; the end of the pass merges the pending entries, and purgeDead
 * sweeps the marked ones. The retain goes with the last entry swept, so a target can be
 * unscheduled from inside its own callback.
 */
#include "engine/core/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::addTarget(Object* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) {
        ++it->second.entries;
        return;
    }
    target->retain();
    if (spareTargets_.empty()) {
        targets_.emplace(target, TargetRecord{1, paused});
        return;
    }
    // A record given back earlier takes the target: a list that starts and stops its
    // inertia every flick allocates nothing for it.
    auto node = std::move(spareTargets_.back());
    spareTargets_.pop_back();
    node.key() = target;
    node.mapped() = TargetRecord{1, paused};
    targets_.insert(std::move(node));
}

void Scheduler::dropTarget(Object* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // A target with one update and two timers has a count of 3, so it takes three drops, one per
    // swept entry, before the retain goes.
    if (--it->second.entries == 0) {
        if (spareTargets_.size() < kSpareTargets)
            spareTargets_.push_back(targets_.extract(it));
        else
            targets_.erase(it);
        // Released after its record has left the map, because this may destroy the target, and its
        // destructor may call the scheduler again.
        target->release();
    }
}

// Skips dead entries, so a target unscheduled during a pass can be scheduled again in that same
// pass; the new entry then waits in the pending list.
Scheduler::UpdateEntry* Scheduler::findUpdate(const Object* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.dead) return &e;
    }
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const Object* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

// With priorities 0, 0 and 5 in the list, a new 0 lands third, just before the 5.
void Scheduler::insertUpdate(const UpdateEntry& entry) {
    // After every entry of the same priority: ties keep insertion order.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(pos, entry);
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused) {
    if (!target) return;
    if (findUpdate(target)) {
        log("Scheduler: update of %p is already scheduled", static_cast<void*>(target));
        return;
    }
    addTarget(target, paused);
    UpdateEntry entry{target, priority, false};
    if (inPass_)
        pendingUpdates_.push_back(entry);
    else
        insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(Object* target) {
    if (UpdateEntry* e = findUpdate(target)) {
        e->dead = true;
        hasDead_ = true;
        purgeDead();
    }
}

bool Scheduler::isUpdateScheduled(const Object* target) const { return findUpdate(target) != nullptr; }

Scheduler::TimerId Scheduler::schedule(Object* target, Callback fn, float interval, unsigned repeat,
                                       float delay, bool paused, const std::string& key) {
    // Timer ids start at 1, so 0 tells the caller that nothing was scheduled.
    if (!target || !fn) return 0;
    if (!key.empty()) unschedule(target, key);
    addTarget(target, paused);
    // A negative interval becomes 0, which is due on every tick. delayPending is set only for a
    // positive delay; otherwise the first call waits for one interval.
    TimerEntry timer{nextTimerId_++, target, std::move(fn), std::max(interval, 0.0f), repeat, delay, key,
                     0.0f, 0, delay > 0, false};
    TimerId id = timer.id;
    (inPass_ ? pendingTimers_ : timers_).push_back(std::move(timer));
    return id;
}

void Scheduler::unschedule(TimerId id) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (TimerEntry& t : *list)
            if (t.id == id && !t.dead) {
                t.dead = true;
                hasDead_ = true;
            }
    purgeDead();
}

void Scheduler::unschedule(Object* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (TimerEntry& t : *list)
            if (t.target == target && t.key == key && !t.dead) {
                t.dead = true;
                hasDead_ = true;
            }
    purgeDead();
}

bool Scheduler::isScheduled(TimerId id) const {
    for (auto* list : {&timers_, &pendingTimers_})
        for (const TimerEntry& t : *list)
            if (t.id == id && !t.dead) return true;
    return false;
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const {
    for (auto* list : {&timers_, &pendingTimers_})
        for (const TimerEntry& t : *list)
            if (t.target == target && t.key == key && !t.dead) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.dead = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (TimerEntry& t : *list)
            if (t.target == target) t.dead = true;
    hasDead_ = true;
    purgeDead();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list) e.dead = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (TimerEntry& t : *list) t.dead = true;
    hasDead_ = true;
    purgeDead();
}

// Does nothing for a target without entries. The pause state goes with the record, so a target
// dropped and scheduled again takes the paused argument of the new call.
void Scheduler::pauseTarget(Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Object* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::tickTimer(TimerEntry& timer, float dt) {
    timer.elapsed += dt;
    // With interval 0.5 and ticks of 0.3, the timer waits at 0.3 and fires at 0.6; fn gets 0.6 and
    // counting restarts at 0, so the extra 0.1 is not carried over. Interval 0 is due even when dt
    // is 0.
    float due = timer.delayPending ? timer.delay : timer.interval;
    if (timer.elapsed < due) return;
    float elapsed = timer.elapsed;
    timer.elapsed = 0;
    timer.delayPending = false;
    // With repeat 2, fired reaches 3 on the third call, and 3 > 2 ends the timer.
    ++timer.fired;
    // The last call marks the entry dead first, so a callback that reschedules under the
    // same key is not undone.
    if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) {
        timer.dead = true;
        hasDead_ = true;
    }
    Callback fn = timer.fn;  // the callback may unschedule (and so mark) its own entry
    fn(elapsed);
}

void Scheduler::update(float realDt) {
    float dt = realDt * timeScale_;
    inPass_ = true;
    // Entries are only marked during the pass, never moved, so indices stay valid.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = updates_[i];
        if (e.dead || isTargetPaused(e.target)) continue;
        e.target->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // The timers of a paused target are not ticked, so their elapsed time stands still and
        // goes on from there after resumeTarget.
        if (timers_[i].dead || isTargetPaused(timers_[i].target)) continue;
        tickTimer(timers_[i], dt);
    }
    // Cleared before purgeDead below, which returns at once during a pass. A pending entry already
    // marked dead is merged too and then swept.
    inPass_ = false;
    for (const UpdateEntry& e : pendingUpdates_) insertUpdate(e);
    pendingUpdates_.clear();
    for (TimerEntry& t : pendingTimers_) timers_.push_back(std::move(t));
    pendingTimers_.clear();
    purgeDead();
}

void Scheduler::purgeDead() {
    if (inPass_ || !hasDead_) return;
    // Cleared before any release, so a destructor that unschedules more entries can set it again
    // and run its own nested purge.
    hasDead_ = false;
    // The targets to drop go on a kept stack: a purge started by one of the releases below
    // works above this one's part of it.
    const std::size_t droppedBegin = dropped_.size();
    auto sweepUpdates = [&](std::vector<UpdateEntry>& list) {
        for (const UpdateEntry& e : list)
            if (e.dead) dropped_.push_back(e.target);
        std::erase_if(list, [](const UpdateEntry& e) { return e.dead; });
    };
    auto sweepTimers = [&](std::vector<TimerEntry>& list) {
        for (const TimerEntry& t : list)
            if (t.dead) dropped_.push_back(t.target);
        std::erase_if(list, [](const TimerEntry& t) { return t.dead; });
    };
    sweepUpdates(updates_);
    sweepUpdates(pendingUpdates_);
    sweepTimers(timers_);
    sweepTimers(pendingTimers_);
    // Releases last: a destructor may call back into the scheduler.
    const std::size_t droppedEnd = dropped_.size();
    // Indexed rather than iterated, since a nested purge may grow dropped_ and move its storage.
    // If this purge filled slots 0 to 2, a nested one starts at 3 and shrinks the stack back to 3
    // when done.
    for (std::size_t i = droppedBegin; i < droppedEnd; ++i) dropTarget(dropped_[i]);
    dropped_.resize(droppedBegin);
}

}  // namespace eng
