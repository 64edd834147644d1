// The touch dispatcher: targeted handlers in ascending priority, the newest first among
// equal priorities. A touch begins at each handler in turn (skipping those below the
// exclusive level) until a swallowing handler claims it; moves and ends go to the
// claimants only. Changes during a dispatch wait until it ends, but a removed handler is
// silent at once. One touch at a time: a second id while one is down is ignored.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class Object;
class TouchDelegate;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Retains the delegate's owner while registered. A delegate already registered is left
    // as it is (log line).
    void addTargeted(TouchDelegate* delegate, int priority, bool swallows);
    void remove(TouchDelegate* delegate);
    void removeAll();
    void setPriority(TouchDelegate* delegate, int priority);
    bool isRegistered(const TouchDelegate* delegate) const;
    // The delegate's priority, or nullopt when it is not registered.
    std::optional<int> priorityOf(const TouchDelegate* delegate) const;

    // The current exclusive level; compared only when a touch begins.
    void setExclusiveLevel(int level) { exclusiveLevel_ = level; }
    int exclusiveLevel() const { return exclusiveLevel_; }

    // Input in GL points (the GL view maps view pixels here).
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

    bool isTouchActive() const { return activeId_.has_value(); }
    std::size_t handlerCount() const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        Object* owner;
        int priority;
        bool swallows;
        uint64_t arrival;
        bool removed;  // silent from now on; dropped after the dispatch
        bool claimed;
    };
    struct Change {
        enum Kind { Add, Remove, Priority } kind;
        TouchDelegate* delegate;
        Object* owner;  // retained while an add waits
        int priority;
        bool swallows;
    };

    void dispatch(Phase phase, int id, Vec2 location);
    void insert(const Handler& handler);
    void applyRemove(TouchDelegate* delegate);
    void applyPriority(TouchDelegate* delegate, int priority);
    void applyPending();
    Handler* findLive(const TouchDelegate* delegate);
    const Handler* findLive(const TouchDelegate* delegate) const;

    std::vector<Handler> handlers_;
    std::vector<Change> pending_;
    std::vector<Object*> heldOwners_;  // the owners retained by the dispatches under way
    int exclusiveLevel_ = 0;
    int dispatching_ = 0;
    uint64_t nextArrival_ = 0;
    std::optional<int> activeId_;
    Touch touch_;
};

}  // namespace eng
