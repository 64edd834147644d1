// CUITouchNode: the base of widgets that handle touches themselves: while touchable it is a
// targeted, swallowing handler one ahead of the engine's menus, reporting its interface's
// exclusive level, so a window with a higher level keeps touches from reaching it.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "ui/UINode.h"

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
