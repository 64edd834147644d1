// The scene-graph node: a tree of retained children ordered by z then arrival, tags, the
// enter/exit/cleanup lifecycle, the node transform (position, anchor, scale, clockwise
// rotation, skew) and helpers for the director's scheduler.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/core/Scheduler.h"

#include <string>
#include <vector>

namespace eng {

class Action;
class ActionManager;
class DrawContext;

class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    // An empty node, autoreleased.
    static Node* create();
    Node();
    ~Node() override;

    // --- tree ---
    // Refuses (with a log line) a null child, itself, or a child that already has a parent.
    // Retains the child and enters it when this node is running.
    virtual void addChild(Node* child, int z = 0, int tag = kNoTag);
    // Exits the child if running, cleans it up if asked, clears its parent, releases it.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    // The first child in child order with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Gives the child a new z and a fresh arrival.
    void reorderChild(Node* child, int z);
    // Valid until the next change of this node's children.
    const std::vector<Node*>& children() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void setParent(Node* parent) { parent_ = parent; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return z_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- geometry ---
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPosition(Vec2 p) { position_ = p; }
    Vec2 getPosition() const { return position_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size) { contentSize_ = size; }
    virtual Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale (the two are the same unless set apart).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise-positive.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees) { skewX_ = degrees; }
    void setSkewY(float degrees) { skewY_ = degrees; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // T(position) · R(−rotation) · K(skew) · S(scale) · T(−anchor in points).
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const { return nodeToWorld().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }
    // The content rectangle transformed into the parent's space.
    Rect boundingBox() const;

    // --- lifecycle ---
    // Enters the children, then resumes this node and sets it running.
    virtual void onEnter();
    // Pauses this node and clears running, then the children exit.
    virtual void onExit();
    // Stops this node's actions and unschedules everything of it, then recurses into the
    // children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ---
    // Invisible: nothing. Else push, multiply nodeToParent, children with z < 0, draw(),
    // the other children, pop.
    virtual void visit(DrawContext& context);
    virtual void draw(DrawContext& context) { (void)context; }

    // --- scheduling (the director's scheduler; paused while the node is not running) ---
    Scheduler* scheduler() const;
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    Scheduler::TimerId schedule(Scheduler::Callback fn, float interval = 0,
                                unsigned repeat = Scheduler::kRepeatForever, float delay = 0,
                                const std::string& key = {});
    void scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key = {});
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    // Pauses (resumes) this node's scheduled callbacks and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions (the director's action manager; paused while the node is not running) ---
    ActionManager* actionManager() const;
    // Starts the action on this node; returns it (null stays null).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- user data ---
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Object* object);
    Object* getUserObject() const { return userObject_; }

private:
    void insertChild(Node* child, int z);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNoTag;
    int z_ = 0;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    bool running_ = false;
    void* userData_ = nullptr;
    Object* userObject_ = nullptr;
};

}  // namespace eng
