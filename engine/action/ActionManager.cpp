/*
 * Keeps a list of targets in insertion order, each with its own list of actions, and steps them
 * from update(). Removal has two stages: kill() marks an entry dead and stops its action, then
 * purge() erases dead entries, drops targets left without actions and gives back the counts. While
 * update() is walking the lists purge() does nothing, so callbacks may add or remove actions
 * without shifting the indices in use. The queries skip dead entries, so a removed action
 * disappears from them before it is released.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

ActionManager::~ActionManager() { removeAll(); }

// The returned pointer is good only until targets_ grows or is purged, so callers must not hold it
// across a call into an action.
ActionManager::TargetEntry* ActionManager::find(const Node* target) {
    for (TargetEntry& t : targets_)
        if (t.target == target) return &t;
    return nullptr;
}

const ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

// The duplicate test looks at this target's list only and passes over dead entries. An action
// removed during a pass can therefore be added again before the purge; it then has two entries,
// each with its own count.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    TargetEntry* entry = find(target);
    if (entry) {
        for (const Entry& e : entry->actions)
            if (e.action == action && !e.dead) {
                log("ActionManager::addAction: action %p is already running", static_cast<void*>(action));
                return;
            }
    } else {
        // One count per target entry, however many actions it gets; purge() returns it when the
        // list runs empty.
        target->retain();
        targets_.push_back(TargetEntry{target, paused, {}});
        entry = &targets_.back();
    }
    action->retain();
    entry->actions.push_back(Entry{action, false, inPass_});
    // Starting comes last: the entry is already listed, so code run by the start can find or
    // remove the action. Nothing uses `entry` afterwards, because a nested addAction() may
    // reallocate targets_.
    action->startWithTarget(target);
}

// The mark is set before stop(), so a nested removal of the same action finds it dead and does not
// stop it twice. The reference is not used after stop(), which may change the vectors.
void ActionManager::kill(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    hasDead_ = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        for (std::size_t j = 0; j < targets_[i].actions.size(); ++j) {
            Entry& e = targets_[i].actions[j];
            if (e.action == action && !e.dead) {
                kill(targets_[i].actions[j]);
                purge();
                // Returning at once matters: purge() may have erased the lists that both loops are
                // walking.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = find(target);
    if (!entry) return;
    for (std::size_t j = 0; j < entry->actions.size(); ++j) {
        Entry& e = entry->actions[j];
        if (!e.dead && e.action->tag() == tag) {
            kill(e);
            purge();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // stop() may add or remove actions, so walk by index and look the target up again.
    for (std::size_t j = 0;; ++j) {
        TargetEntry* entry = find(target);
        if (!entry || j >= entry->actions.size()) break;
        if (!entry->actions[j].dead) kill(entry->actions[j]);
    }
    purge();
}

void ActionManager::removeAll() {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        for (std::size_t j = 0; j < targets_[i].actions.size(); ++j)
            if (!targets_[i].actions[j].dead) kill(targets_[i].actions[j]);
    purge();
}

// The pointer is lent without a retain; a caller that keeps it needs its own count.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetEntry* entry = find(target))
        for (const Entry& e : entry->actions)
            if (!e.dead && e.action->tag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Entry& e) { return !e.dead; }));
}

// A target without actions has no entry, so pausing it has no effect. The flag is dropped with the
// entry when the last action is purged, and a later addAction() sets it anew.
void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    inPass_ = true;
    // Entries are only appended or marked during the pass, so indices stay valid; the
    // vectors may reallocate, so every access goes through the index again.
    std::size_t targetCount = targets_.size();
    // The count is taken before the loop, so targets added during the pass wait for the next one.
    // The inner loop reads its size anew but skips appended actions through `fresh`.
    for (std::size_t i = 0; i < targetCount; ++i) {
        if (targets_[i].paused) continue;
        for (std::size_t j = 0; j < targets_[i].actions.size(); ++j) {
            if (targets_[i].paused) break;  // paused by an action of its own
            Entry& e = targets_[i].actions[j];
            if (e.dead || e.fresh) continue;
            Action* action = e.action;
            action->step(dt);
            Entry& after = targets_[i].actions[j];
            // step() may have removed this very action. It can still be read because its release
            // waits for the purge, and the dead test avoids a second stop.
            if (!after.dead && action->isDone()) kill(after);
        }
    }
    // The flag must drop before purge(), which otherwise returns without doing anything.
    inPass_ = false;
    for (TargetEntry& t : targets_)
        for (Entry& e : t.actions) e.fresh = false;
    purge();
}

void ActionManager::purge() {
    if (inPass_ || !hasDead_) return;
    hasDead_ = false;
    std::vector<Object*> dropped;
    for (TargetEntry& t : targets_) {
        for (const Entry& e : t.actions)
            if (e.dead) dropped.push_back(e.action);
        std::erase_if(t.actions, [](const Entry& e) { return e.dead; });
        // The target is noted while its entry still exists; the erase below removes the only
        // pointer held to it here.
        if (t.actions.empty()) dropped.push_back(t.target);
    }
    std::erase_if(targets_, [](const TargetEntry& t) { return t.actions.empty(); });
    // Releases last: a destructor may call back into the manager.
    for (Object* object : dropped) object->release();
}

}  // namespace eng
