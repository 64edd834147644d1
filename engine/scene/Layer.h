// Layer: a window-size node with anchor (0, 0), the base of the UI's full-screen layers, and
// a touch delegate. With touch enabled it registers on enter and unregisters on exit through
// the virtual registerWithTouchDispatcher (default: targeted, priority 0, not swallowing).
#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    Layer();

    // Registers at once when running (unregisters when switched off).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // Claims nothing by default.
    bool touchBegan(Touch& touch) override;
    Object* touchOwner() override { return this; }

private:
    bool touchEnabled_ = false;
};

}  // namespace eng
