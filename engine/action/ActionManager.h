// The action manager: runs every action of every target once per frame, first in the frame
// (the director schedules it at priority INT_MIN). It holds one count per action and one on
// a target while the target has actions. Removal during a pass silences the action at once
// and releases it after the pass; actions added during a pass are first stepped next frame.
#pragma once

#include "engine/base/Object.h"

#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager : public Object {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Retains the action and starts it on the target at once. `paused` applies only to a
    // target new to the manager; a known target keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    // Stops (if it has not stopped yet) and removes the action.
    void removeAction(Action* action);
    // The first live action with the tag on the target.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAll();

    // The first live action with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One pass: targets in insertion order (paused ones skipped), their actions in
    // insertion order; step(dt), then a finished action is stopped and removed.
    void update(float dt) override;

    // Targets holding a retain (including ones whose last action ends after this pass).
    std::size_t targetCount() const { return targets_.size(); }

private:
    struct Entry {
        Action* action;
        bool dead;   // stopped or removed; released at the next purge
        bool fresh;  // added during the current pass
    };
    struct TargetEntry {
        Node* target;
        bool paused;
        std::vector<Entry> actions;
    };

    TargetEntry* find(const Node* target);
    const TargetEntry* find(const Node* target) const;
    // Marks the entry dead and stops its action (once).
    void kill(Entry& entry);
    void purge();

    std::vector<TargetEntry> targets_;
    bool inPass_ = false;
    bool hasDead_ = false;
};

}  // namespace eng
