/*
 * Connects widgets to touch input in two ways: one registers the widget itself with the touch
 * dispatcher, the other switches the touch handling of an inner layer. Both ask the CUINode base
 * first and set the exclusive level before touches are turned on. Entering or leaving the scene
 * runs the base step, then UpdateTouch.
 */
#include "ui/UITouchNode.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace {
eng::TouchDispatcher* dispatcher() { return eng::Director::shared()->touchDispatcher(); }
}  // namespace

bool CUITouchNode::RegisterTouch() {
    // When the base returns false, the dispatcher is left alone.
    if (!CUINode::RegisterTouch()) return false;
    UpdateUIExclusiveFlag();
    dispatcher()->addTargeted(this, kWidgetTouchPriority, true);
    return true;
}

bool CUITouchNode::UnregisterTouch() {
    if (!CUINode::UnregisterTouch()) return false;
    dispatcher()->remove(this);
    return true;
}

void CUITouchNode::UpdateUIExclusiveFlag() { setTouchExclusiveLevel(GetUIExclusiveLevel()); }

void CUITouchNode::onEnter() {
    CUINode::onEnter();
    UpdateTouch();
}

void CUITouchNode::onExit() {
    CUINode::onExit();
    UpdateTouch();
}

bool CUITouchNode::touchBegan(eng::Touch& touch) {
    (void)touch;
    return false;
}

bool CUILayerTouchNode::RegisterTouch() {
    if (!CUINode::RegisterTouch()) return false;
    UpdateUIExclusiveFlag();
    if (eng::Layer* layer = TouchLayer()) layer->setTouchEnabled(true);
    return true;
}

bool CUILayerTouchNode::UnregisterTouch() {
    if (!CUINode::UnregisterTouch()) return false;
    // A missing layer is skipped, and the call still reports success.
    if (eng::Layer* layer = TouchLayer()) layer->setTouchEnabled(false);
    return true;
}

void CUILayerTouchNode::UpdateUIExclusiveFlag() {
    if (eng::Layer* layer = TouchLayer()) layer->setTouchExclusiveLevel(GetUIExclusiveLevel());
}

void CUILayerTouchNode::onEnter() {
    CUINode::onEnter();
    UpdateTouch();
}

void CUILayerTouchNode::onExit() {
    CUINode::onExit();
    UpdateTouch();
}
