/*
 * Ties a node's touch registration to its time on the running scene. The touch flag can be set at
 * any time: off stage it is only remembered and onEnter acts on it, while on stage the dispatcher
 * is updated at once. onExit undoes the registration while the flag is still set, which keeps the
 * two in step.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize(Director::shared()->winSize());
}

void Layer::setTouchEnabled(bool enabled) {
    // Repeating the current state must not register the layer a second time.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() { Director::shared()->touchDispatcher()->addTargeted(this, 0, false); }

void Layer::unregisterWithTouchDispatcher() { Director::shared()->touchDispatcher()->remove(this); }

void Layer::onEnter() {
    // Before the children: they register later, so among equal priorities they come first.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterWithTouchDispatcher();
    Node::onExit();
}

bool Layer::touchBegan(Touch& touch) {
    (void)touch;
    return false;
}

}  // namespace eng
