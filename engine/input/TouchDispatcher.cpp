/*
 * Turns raw touch input into calls on registered delegates. The four public touch methods funnel
 * into dispatch(), which walks handlers_ by index while dispatching_ is above zero. Adds, removals
 * and priority changes made from inside a callback go to pending_, because altering the vector
 * there would shift the walk; the outermost dispatch replays them in order as it ends. Each
 * registration holds one count on its owner, and each dispatch takes further counts in
 * heldOwners_, so a callback may unregister or drop its own object. There is no locking, so all
 * calls belong on one thread.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/core/Clock.h"
#include "engine/core/Services.h"
#include "engine/input/TouchDelegate.h"

#include <algorithm>

namespace eng {

// Collects one owner per count held: every entry in the list, including those already marked
// removed, and every add still waiting. Waiting removals and priority changes carry no owner.
TouchDispatcher::~TouchDispatcher() {
    std::vector<Object*> owners;
    for (const Handler& h : handlers_) owners.push_back(h.owner);
    for (const Change& c : pending_)
        if (c.kind == Change::Add) owners.push_back(c.owner);
    // Both lists are emptied before the first release, since a release can destroy an owner whose
    // destructor calls back into remove(); it then finds nothing to release a second time.
    handlers_.clear();
    pending_.clear();
    for (Object* owner : owners) safeRelease(owner);
}

TouchDispatcher::Handler* TouchDispatcher::findLive(const TouchDelegate* delegate) {
    for (Handler& h : handlers_)
        if (h.delegate == delegate && !h.removed) return &h;
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::findLive(const TouchDelegate* delegate) const {
    return const_cast<TouchDispatcher*>(this)->findLive(delegate);
}

// The list stays sorted by priority, then by falling arrival. With (priority, arrival) entries
// (0,1) (5,4) (5,2) (9,3), a new (5,7) stops at (5,4) and goes in front of it. A handler moved to
// priority 5 with its old arrival 1 passes both fives and lands before (9,3).
void TouchDispatcher::insert(const Handler& handler) {
    // Ascending priority; among equal priorities the later arrival goes first.
    auto pos = std::find_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) {
        return h.priority > handler.priority || (h.priority == handler.priority && h.arrival < handler.arrival);
    });
    handlers_.insert(pos, handler);
}

void TouchDispatcher::addTargeted(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate) return;
    // Asked once and stored with the registration, so the later release reaches the very object
    // retained here, whatever touchOwner() answers by then.
    Object* owner = delegate->touchOwner();
    if (dispatching_ > 0) {
        // The waiting add needs its own count, as the caller may drop the object before the
        // dispatch ends. On replay the count passes to the list entry, or is released if the
        // delegate turns out to be a duplicate. That check has to wait, because a removal queued
        // earlier may have freed the place.
        safeRetain(owner);
        pending_.push_back(Change{Change::Add, delegate, owner, priority, swallows});
        return;
    }
    if (findLive(delegate)) {
        log("TouchDispatcher::addTargeted: delegate %p is already registered", static_cast<void*>(delegate));
        return;
    }
    safeRetain(owner);
    insert(Handler{delegate, owner, priority, swallows, nextArrival_++, false, false});
}

void TouchDispatcher::remove(TouchDelegate* delegate) {
    if (!delegate) return;
    if (dispatching_ > 0) {
        // Silent at once; the entry and its retain go when the dispatch ends.
        if (Handler* h = findLive(delegate)) {
            // The entry is only flagged, not erased, to keep the indices of the running dispatch
            // valid.
            h->removed = true;
            h->claimed = false;
        }
        // Queued even when no live entry was found: an add from the same dispatch may be waiting
        // ahead of it, and replaying add then remove leaves the delegate unregistered.
        pending_.push_back(Change{Change::Remove, delegate, nullptr, 0, false});
        return;
    }
    applyRemove(delegate);
}

void TouchDispatcher::removeAll() {
    // Works on a copy of the pointers, because outside a dispatch each remove() erases from
    // handlers_.
    std::vector<TouchDelegate*> delegates;
    for (const Handler& h : handlers_)
        if (!h.removed) delegates.push_back(h.delegate);
    for (TouchDelegate* d : delegates) remove(d);
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    if (dispatching_ > 0)
        pending_.push_back(Change{Change::Priority, delegate, nullptr, priority, false});
    else
        applyPriority(delegate, priority);
}

// Matches entries flagged as removed too, since a removal made during a dispatch has already
// flagged the one to be erased here.
void TouchDispatcher::applyRemove(TouchDelegate* delegate) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.delegate == delegate; });
    if (it == handlers_.end()) return;
    Object* owner = it->owner;
    // Erased before the release, which may run the owner's destructor and re-enter the dispatcher.
    // The owner is copied out first because the erase invalidates the iterator.
    handlers_.erase(it);
    safeRelease(owner);
}

void TouchDispatcher::applyPriority(TouchDelegate* delegate, int priority) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.delegate == delegate && !h.removed; });
    if (it == handlers_.end() || it->priority == priority) return;
    // The sort key changes, so the entry is taken out and inserted again. The copy keeps its
    // arrival number and flags: a touch already claimed stays claimed, and the owner's count moves
    // along untouched.
    Handler moved = *it;
    moved.priority = priority;
    handlers_.erase(it);
    insert(moved);
}

void TouchDispatcher::applyPending() {
    while (!pending_.empty()) {
        std::vector<Change> changes;
        // The batch is swapped out first, so a release that calls back in cannot disturb the
        // vector being walked. The outer loop picks up whatever was queued meanwhile.
        changes.swap(pending_);
        for (const Change& c : changes) {
            switch (c.kind) {
                case Change::Add:
                    if (findLive(c.delegate)) {
                        log("TouchDispatcher::addTargeted: delegate %p is already registered",
                            static_cast<void*>(c.delegate));
                        safeRelease(c.owner);
                    } else {
                        // The arrival number is given on replay, so among equal priorities the
                        // last add queued in a dispatch ends up in front.
                        insert(Handler{c.delegate, c.owner, c.priority, c.swallows, nextArrival_++, false, false});
                    }
                    break;
                case Change::Remove:
                    applyRemove(c.delegate);
                    break;
                case Change::Priority:
                    applyPriority(c.delegate, c.priority);
                    break;
            }
        }
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    // The state once the waiting changes are applied.
    bool registered = findLive(delegate) != nullptr;
    // Replays the queue in order, the last add or removal deciding: a live delegate removed and
    // added again within one callback counts as registered.
    for (const Change& c : pending_) {
        if (c.delegate != delegate) continue;
        if (c.kind == Change::Add) registered = true;
        if (c.kind == Change::Remove) registered = false;
    }
    return registered;
}

std::optional<int> TouchDispatcher::priorityOf(const TouchDelegate* delegate) const {
    if (!isRegistered(delegate)) return std::nullopt;
    std::optional<int> priority;
    if (const Handler* h = findLive(delegate)) priority = h->priority;
    for (const Change& c : pending_)
        if (c.delegate == delegate && (c.kind == Change::Add || c.kind == Change::Priority)) priority = c.priority;
    return priority;
}

// Counts list entries alone: a handler removed during a dispatch drops out at once, while one
// added during it counts only after the replay.
std::size_t TouchDispatcher::handlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.removed; }));
}

void TouchDispatcher::touchBegan(int id, Vec2 location) { dispatch(Phase::Began, id, location); }
void TouchDispatcher::touchMoved(int id, Vec2 location) { dispatch(Phase::Moved, id, location); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { dispatch(Phase::Ended, id, location); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { dispatch(Phase::Cancelled, id, location); }

void TouchDispatcher::dispatch(Phase phase, int id, Vec2 location) {
    if (phase == Phase::Began) {
        if (activeId_) return;  // single touch: a second finger is ignored
        activeId_ = id;
        touch_ = Touch(id, location, services().clock->now());
        for (Handler& h : handlers_) h.claimed = false;
    } else {
        // Drops every event not belonging to the active touch. If finger 2 lands while finger 1 is
        // down, its moves and its end are ignored too, even after finger 1 has lifted.
        if (!activeId_ || *activeId_ != id) return;
        touch_.moveTo(location);
    }
    bool ends = phase == Phase::Ended || phase == Phase::Cancelled;
    // Cleared before the callbacks, so isTouchActive() is already false inside touchEnded and
    // touchCancelled.
    if (ends) activeId_.reset();

    // Every owner stays alive for the whole dispatch, whatever its handlers do. The owners
    // are held on a kept stack (a dispatch started from a handler holds its own above them),
    // so that a dispatch allocates nothing once the stack has grown to its use.
    const std::size_t ownersBegin = heldOwners_.size();
    for (const Handler& h : handlers_) {
        safeRetain(h.owner);
        heldOwners_.push_back(h.owner);
    }
    const std::size_t ownersEnd = heldOwners_.size();
    ++dispatching_;
    // The list keeps its shape during the dispatch (changes wait), so indices are stable.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Handler& h = handlers_[i];
        if (h.removed) continue;
        if (phase == Phase::Began) {
            // Equal levels pass: with the dispatcher at 1, a handler at 1 is asked and one at 0 is
            // skipped.
            if (h.delegate->touchExclusiveLevel() < exclusiveLevel_) continue;
            bool claims = h.delegate->touchBegan(touch_);
            Handler& after = handlers_[i];
            if (!claims) continue;
            // The callback may have removed its own handler, which must not receive moves even
            // though it returned true. A swallowing handler still stops the touch in that case.
            after.claimed = !after.removed;
            if (after.swallows) break;
            continue;
        }
        if (!h.claimed) continue;
        // The claim is dropped before the callback, so the flag is already down if the handler
        // re-enters the dispatcher.
        if (ends) h.claimed = false;
        switch (phase) {
            case Phase::Moved: h.delegate->touchMoved(touch_); break;
            case Phase::Ended: h.delegate->touchEnded(touch_); break;
            case Phase::Cancelled: h.delegate->touchCancelled(touch_); break;
            case Phase::Began: break;
        }
        if (handlers_[i].swallows) break;
    }
    if (ends)
        for (Handler& h : handlers_) h.claimed = false;
    // The replay runs while this dispatch's owners are still held, so a queued removal gives up
    // the registration's count without destroying such an owner in the middle of the replay.
    if (--dispatching_ == 0) applyPending();
    for (std::size_t i = ownersBegin; i < ownersEnd; ++i) safeRelease(heldOwners_[i]);
    heldOwners_.resize(ownersBegin);
}

}  // namespace eng
