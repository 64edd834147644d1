// CUITouchNode: the base of the widgets that handle touches themselves. While the node can
// be touched it is registered with the engine's touch dispatcher as a targeted, swallowing
// handler one ahead of the engine's menus, and it reports its interface's exclusive level,
// so a window above it with a higher level keeps touches from reaching it.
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
