/*
 * Checks the scene tree: ownership of children, their order, lifecycle calls, scheduling,
 * transforms and drawing. Journal nodes write each call into a list shared with the fixture, so
 * one comparison covers the order across a whole subtree. Many checks read reference counts, where
 * a node from create still has one count waiting in the autorelease pool until a frame is stepped.
 * The transform tests compare points with values worked out by hand.
 */
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::Vec2;

// Records its lifecycle and draw calls into a shared journal.
struct Journal : Node {
    Journal(std::vector<std::string>* j, std::string name) : journal(j) { setName(std::move(name)); }
    // Gives the creation count to the pool, as Node::create does, so a parent can become the sole
    // owner.
    static Journal* make(std::vector<std::string>* j, const std::string& name) {
        auto* n = new Journal(j, name);
        n->autorelease();
        return n;
    }
    void onEnter() override {
        // The base call enters the children, so they are recorded before this node: grandkid, kid,
        // root.
        Node::onEnter();
        journal->push_back("enter " + getName());
    }
    void onExit() override {
        // Recorded before the base call passes the exit on to the children, which gives the
        // opposite order: root, kid, grandkid. cleanup does the same.
        journal->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        journal->push_back("cleanup " + getName());
        Node::cleanup();
    }
    // Does not call the base; the children are drawn by visit, not from here.
    void draw(eng::DrawContext&) override { journal->push_back("draw " + getName()); }
    std::vector<std::string>* journal;
};

class NodeTest : public eng::testing::EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(NodeTest, ParentHoldsOneCountPerChildAndRefusesParentedChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    // One count from the parent and one still waiting in the pool.
    EXPECT_EQ(child->retainCount(), 2u);
    Node* other = Node::create();
    // Refused with a log entry, so neither the parent nor the count changes. A child moves by
    // being removed first.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->retainCount(), 2u);
    EXPECT_TRUE(logs.contains("already has a parent"));
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);

    // Detach, keeping it alive: removal without cleanup while the caller holds a count.
    child->retain();
    parent->removeChild(child, false);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), 2u);  // ours and the pending autorelease
    // Stepping a frame drains the pool and leaves just the count taken by the test.
    frames.step();
    EXPECT_EQ(child->retainCount(), 1u);
    child->release();
}

TEST_F(NodeTest, ChildrenOrderByZThenArrivalAndTagsTakeTheFirstMatch) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 5);
    parent->addChild(b, -1, 5);
    parent->addChild(c, 1, 5);
    parent->addChild(d, 0);
    // Lowest z first; `a` and `c` share z 1 and keep the order in which they came.
    EXPECT_EQ(parent->children(), (std::vector<Node*>{b, d, a, c}));
    // Three children carry tag 5. The search follows the sorted order, so `b` with z -1 wins
    // although `a` was added first.
    EXPECT_EQ(parent->getChildByTag(5), b);
    parent->reorderChild(a, 1);  // same z, fresh arrival: after c
    EXPECT_EQ(parent->children(), (std::vector<Node*>{b, d, c, a}));
    parent->removeChildByTag(5);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{d, c, a}));
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(99);
    EXPECT_TRUE(logs.contains("no child with tag 99"));
}

TEST_F(NodeTest, EnterAndExitWalkTheTreeInOrder) {
    Journal* root = Journal::make(&journal, "root");
    Journal* kid = Journal::make(&journal, "kid");
    root->addChild(kid);
    kid->addChild(Journal::make(&journal, "grandkid"));
    EXPECT_TRUE(journal.empty()) << "nothing is running yet";
    scene()->addChild(root);
    EXPECT_TRUE(root->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter grandkid", "enter kid", "enter root"}));
    journal.clear();
    scene()->removeChild(root, true);
    // The whole subtree exits before the first cleanup, so no node is cleaned up while another is
    // still running.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit root", "exit kid", "exit grandkid", "cleanup root",
                                                 "cleanup kid", "cleanup grandkid"}));
    // `kid` can still be read here because no frame has drained its creation count.
    EXPECT_FALSE(kid->isRunning());
}

TEST_F(NodeTest, SchedulingFollowsRunningAndCleanupUnschedules) {
    struct Counter : Node {
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto* counter = new Counter();
    counter->autorelease();
    counter->scheduleUpdate();
    int timer = 0;
    // A second registration for the same node; the count below shows that the scheduler still
    // holds it just once.
    counter->schedule([&](float) { ++timer; });
    EXPECT_EQ(counter->retainCount(), 2u) << "scheduler +1";
    // Also drains the pool, after which the scheduler's count alone keeps the node alive until the
    // scene takes it.
    frames.step(0.25);
    EXPECT_EQ(counter->updates, 0) << "paused while not running";
    scene()->addChild(counter);
    frames.step(0.25);
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(timer, 1);
    // Removal drops both the scene's and the scheduler's count, so without this one the node would
    // be freed before the checks.
    counter->retain();
    scene()->removeChild(counter, true);
    EXPECT_EQ(counter->retainCount(), 1u) << "cleanup dropped the scheduler's count";
    frames.step(0.25);
    EXPECT_EQ(counter->updates, 1);
    counter->release();
}

// One row per effect: `local` is a point in the node's own space and `expectedInParent` the place
// where it must land. A table keeps the setters identical for all rows.
struct TransformCase {
    const char* what;
    Vec2 position, anchor;
    eng::Size size;
    float scaleX, scaleY, rotation, skewX, skewY;
    Vec2 local, expectedInParent;
};

TEST_F(NodeTest, TransformsMapAndRoundTrip) {
    // The anchor is a fraction of the size and lands on the position. With size 20 x 10 and anchor
    // 0.5, local (0, 0) lies 10 left and 5 below, so position (100, 50) gives (90, 45). The
    // negative anchor on 40 x 20 is the point (20, -10), which puts the origin at (-20, 10). A
    // skew of 45 degrees has tangent 1, so a y of 2 adds 2 to x.
    const TransformCase cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 0, {3, 4}, {3, 4}},
        {"anchor centre", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, 0, 0, {0, 0}, {90, 45}},
        {"scale about anchor", {0, 0}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, 0, 0, {10, 5}, {0, 0}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 0, 0, {1, 0}, {0, -1}},
        {"negative anchor", {0, 0}, {0.5f, -0.5f}, {40, 20}, 1, 1, 0, 0, 0, {0, 0}, {-20, 10}},
        {"skew x 45", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 45, 0, {0, 2}, {2, 2}},
        {"skew y 45", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 45, {2, 0}, {2, 2}},
    };
    for (const TransformCase& c : cases) {
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->setSkewX(c.skewX);
        n->setSkewY(c.skewY);
        Vec2 p = n->nodeToParent().apply(c.local);
        EXPECT_NEAR(p.x, c.expectedInParent.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.expectedInParent.y, 1e-4) << c.what;
        // The way back uses the inverse transform, so an error in the inverse shows even when the
        // forward values are right.
        Vec2 back = n->convertToNodeSpace(n->convertToWorldSpace(c.local));
        EXPECT_NEAR(back.x, c.local.x, 1e-4) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-4) << c.what;
    }
}

TEST_F(NodeTest, NestedTransformsAndBoundingBox) {
    // A UI root scaled by 1.125 placed at (0, 1), as for a letterboxed 720x1280 frame.
    eng::Layer* root = eng::Layer::create();
    root->setScale(1.125f);
    root->setPosition(0, 1);
    Node* widget = Node::create();
    widget->setContentSize({100, 40});
    widget->setAnchorPoint({0.5f, 0.5f});
    widget->setPosition(320, 480);
    root->addChild(widget);
    scene()->addChild(root);
    Vec2 world = widget->convertToWorldSpace({0, 0});
    // The widget's corner is at 320 - 50 = 270 and 480 - 20 = 460 in the root. The root then
    // scales by 1.125 and adds 1 to y.
    EXPECT_FLOAT_EQ(world.x, 270 * 1.125f);
    EXPECT_FLOAT_EQ(world.y, 460 * 1.125f + 1);
    // The reverse: 360 / 1.125 = 320 and (541 - 1) / 1.125 = 480, the widget's position, which is
    // its centre (50, 20) in local terms.
    Vec2 local = widget->convertToNodeSpace({360, 541});
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
    widget->setRotation(90);
    // The box is in the parent's space, so the root's scale plays no part. A quarter turn about
    // (320, 480) swaps the sides to 40 x 100, and the corner moves to (300, 430).
    eng::Rect box = widget->boundingBox();
    EXPECT_NEAR(box.origin.x, 300, 1e-3);
    EXPECT_NEAR(box.origin.y, 430, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstAndSkipsInvisibleSubtrees) {
    Journal* root = Journal::make(&journal, "root");
    root->addChild(Journal::make(&journal, "front"), 1);
    root->addChild(Journal::make(&journal, "back"), -1);
    Journal* hidden = Journal::make(&journal, "hidden");
    hidden->addChild(Journal::make(&journal, "under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    eng::NullRenderer renderer;
    eng::DrawContext context(renderer);
    // Called directly on a tree that is not in the scene, so no "enter" lines mix with the draw
    // calls.
    root->visit(context);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
    // Each transform pushed during the visit has to be popped again, also where a hidden subtree
    // is skipped.
    EXPECT_EQ(context.depth(), 0u);
}

TEST_F(NodeTest, DestroyingAParentReleasesItsChildren) {
    // Not autoreleased, so the release below destroys the parent at once and not at the end of a
    // frame.
    Node* parent = new Node();
    Node* child = Node::create();
    child->retain();
    parent->addChild(child);
    parent->release();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), 2u);  // ours and the pending autorelease
    child->release();
}

}  // namespace
