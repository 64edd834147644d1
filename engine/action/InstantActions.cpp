/*
 * Actions that do their whole work in a single update() and ignore t. What they need is stored at
 * creation and applied to the target only when the update comes, so they take effect at their
 * place within a sequence.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

// An empty function is accepted; update() then does nothing.
CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = new CallFunc();
    action->fn_ = std::move(fn);
    action->autorelease();
    return action;
}

// Because a copy is called, changes a function object makes to its own by-value captures are lost
// after each run.
void CallFunc::update(float t) {
    (void)t;
    // A copy: the function may end this action (by stopping its target's actions).
    if (auto fn = fn_) fn();
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float t) {
    (void)t;
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float t) {
    (void)t;
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

void ToggleVisibility::update(float t) {
    (void)t;
    // Reads the visibility at firing time, so an even number of toggles leaves the target as it
    // was.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

void Place::update(float t) {
    (void)t;
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float t) {
    (void)t;
    // Nothing is read from the action or the target after the removal, which may run arbitrary
    // cleanup.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
