#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A retained copy of a child list, for walks during which the children may change. The
// copies live on one stack shared by every walk of the thread: walks nest, so a snapshot
// is the top of the stack for as long as it lives (a walk inside it, even one started by
// a release, pushes and pops above it). Once the deepest walk has been seen the stack
// stops growing, and a walk allocates nothing.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children)
        : stack_(stack()), begin_(stack_.size()), count_(children.size()) {
        stack_.insert(stack_.end(), children.begin(), children.end());
        for (Node* n : children) n->retain();
    }
    ~ChildSnapshot() {
        for (std::size_t i = 0; i < count_; ++i) stack_[begin_ + i]->release();
        stack_.resize(begin_);
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    std::size_t size() const { return count_; }
    // Read through the stack each time: a nested walk may move its storage.
    Node* operator[](std::size_t i) const { return stack_[begin_ + i]; }

private:
    static std::vector<Node*>& stack() {
        thread_local std::vector<Node*> nodes;
        return nodes;
    }
    std::vector<Node*>& stack_;  // the thread's stack (the vector, not its storage)
    std::size_t begin_;
    std::size_t count_;
};

}  // namespace

Node* Node::create() {
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    std::vector<Node*> children;
    // Emptying the member first means nothing released below is still listed here. A child that
    // others retain outlives this node, so its parent pointer is cleared before the release.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
    safeRelease(userObject_);
}

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    // upper_bound lands after the children of equal z, so ties keep their order of arrival: a new
    // z 0 put into 0, 0, 1 goes to index 2. The search needs a sorted list, so z_ must not change
    // while a child is in it.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const Node* n) { return zz < n->z_; });
    children_.insert(pos, child);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) {
        log("Node::addChild: refused an invalid child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child %p already has a parent", static_cast<void*>(child));
        return;
    }
    child->retain();
    insertChild(child, z);
    // Without a tag argument the child keeps the tag it already had.
    if (tag != kNoTag) child->tag_ = tag;
    // The parent is set before onEnter so that the child can already reach it there. If this node
    // is not running, the child enters later, with this node's own onEnter.
    child->setParent(this);
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Exit comes before cleanup and while the parent is still set, so the child's onExit override
    // can still use both its actions and its parent.
    if (running_ && child->isRunning()) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    // The child's exit may have changed the list; look it up again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

// The parent's release may be the last one, so a caller should not touch this node afterwards
// unless it holds its own reference.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken out before its z changes, since insertChild searches a list that must still be sorted.
    children_.erase(it);
    insertChild(child, z);
}

Vec2 Node::getAnchorPointInPoints() const {
    // The usual anchor of the UI's nodes needs no content size (which may take a lookup).
    if (anchor_.x == 0 && anchor_.y == 0) return {0, 0};
    Size size = getContentSize();
    return {anchor_.x * size.width, anchor_.y * size.height};
}

// The rightmost factor acts on a point first: anchor shift, scale, skew, rotation, then position.
// With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (10, 10), the local corner (0, 0)
// becomes (-50, -25), then (-100, -50), then (-90, -40). Factors that would be the identity are
// skipped.
Affine Node::nodeToParent() const {
    Vec2 anchor = getAnchorPointInPoints();
    Affine m = Affine::translation(position_.x, position_.y);
    if (rotation_ != 0) m = m * Affine::rotationRadians(-degreesToRadians(rotation_));
    if (skewX_ != 0 || skewY_ != 0) {
        Affine skew{1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
        m = m * skew;
    }
    if (scaleX_ != 1 || scaleY_ != 1) m = m * Affine::scale(scaleX_, scaleY_);
    if (anchor.x != 0 || anchor.y != 0) m = m * Affine::translation(-anchor.x, -anchor.y);
    return m;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    // Each ancestor is multiplied on the left, so it acts after everything below it.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParent() * m;
    return m;
}

Rect Node::boundingBox() const {
    Size size = getContentSize();
    return nodeToParent().applyToRect({0, 0, size.width, size.height});
}

void Node::onEnter() {
    ChildSnapshot snapshot(children_);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Node* child = snapshot[i];
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    ChildSnapshot snapshot(children_);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Node* child = snapshot[i];
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snapshot(children_);
    for (std::size_t i = 0; i < snapshot.size(); ++i) snapshot[i]->cleanup();
}

void Node::visit(DrawContext& context) {
    if (!visible_) return;
    context.push();
    context.multiply(nodeToParent());
    if (children_.empty()) {
        // A leaf (most nodes of a drawn tree) has no walk to guard.
        draw(context);
        context.pop();
        return;
    }
    // The children may change while they draw; keep them alive for the walk.
    ChildSnapshot snapshot(children_);
    std::size_t i = 0;
    for (; i < snapshot.size() && snapshot[i]->z_ < 0; ++i) snapshot[i]->visit(context);
    draw(context);
    for (; i < snapshot.size(); ++i) snapshot[i]->visit(context);
    context.pop();
}

Scheduler* Node::scheduler() const { return Director::shared()->scheduler(); }

// Work scheduled before the node runs is registered paused, and onEnter resumes it. The same holds
// for schedule, scheduleOnce and runAction.
void Node::scheduleUpdateWithPriority(int priority) { scheduler()->scheduleUpdate(this, priority, !running_); }

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

Scheduler::TimerId Node::schedule(Scheduler::Callback fn, float interval, unsigned repeat, float delay,
                                  const std::string& key) {
    return scheduler()->schedule(this, std::move(fn), interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key) {
    scheduler()->schedule(this, std::move(fn), 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }

void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

ActionManager* Node::actionManager() const { return Director::shared()->actionManager(); }

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: a null action");
        return nullptr;
    }
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const { return actionManager()->numberOfRunningActionsInTarget(this); }

void Node::setUserObject(Object* object) {
    // Retaining first keeps the object alive when the same one is set again.
    safeRetain(object);
    safeRelease(userObject_);
    userObject_ = object;
}

}  // namespace eng
