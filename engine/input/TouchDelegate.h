// The interface of a targeted touch handler. touchBegan claims the touch by returning true;
// the claimant alone then gets the moves and the end. The owner is the object the
// dispatcher retains while the delegate is registered (usually the delegate itself).
#pragma once

#include "engine/input/Touch.h"

namespace eng {

class Object;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool touchBegan(Touch& touch) = 0;
    virtual void touchMoved(Touch& touch) { (void)touch; }
    virtual void touchEnded(Touch& touch) { (void)touch; }
    virtual void touchCancelled(Touch& touch) { (void)touch; }

    // A handler whose level is below the dispatcher's does not see touches begin.
    virtual int touchExclusiveLevel() const { return touchExclusiveLevel_; }
    void setTouchExclusiveLevel(int level) { touchExclusiveLevel_ = level; }

    virtual Object* touchOwner() = 0;

private:
    int touchExclusiveLevel_ = 0;
};

}  // namespace eng
