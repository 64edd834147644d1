// CUITouchNode: the base of widgets that handle touches themselves: while touchable it is a
// targeted, swallowing handler one ahead of the engine's menus, reporting its interface's
// exclusive level, so a window with a higher level keeps touches from reaching it.
// CUILayerTouchNode: the base of widgets whose touches an inner layer handles (a menu, a
// note or float layer): the layer's touch handling is on exactly while the widget is
// touchable.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "ui/UINode.h"

namespace eng {
class Layer;
}

class CUITouchNode : public CUINode, public eng::TouchDelegate {
public:
    bool RegisterTouch() override;
    bool UnregisterTouch() override;
    void UpdateUIExclusiveFlag() override;

    void onEnter() override;
    void onExit() override;

    // Claims nothing; widgets decide.
    bool touchBegan(eng::Touch& touch) override;
    eng::Object* touchOwner() override { return this; }
};

class CUILayerTouchNode : public CUINode {
public:
    bool RegisterTouch() override;
    bool UnregisterTouch() override;
    // The layer reports the interface's exclusive level.
    void UpdateUIExclusiveFlag() override;

    void onEnter() override;
    void onExit() override;

protected:
    // The layer that handles the widget's touches (null before it is made).
    virtual eng::Layer* TouchLayer() const = 0;
};
