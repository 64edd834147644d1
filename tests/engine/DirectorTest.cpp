/*
 * Steps frames against a clock the tests control and checks what the director makes of them: the
 * delta passed to scheduled updates, the window size, the draining of the pool and the change or
 * end of the running scene. Tests that look at an object after the director has let it go hold a
 * count of their own, so a retain count of 1 means nobody else is left.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Director;

struct DtProbe : eng::Node {
    void update(float dt) override { dts.push_back(dt); }
    std::vector<float> dts;
};

class DirectorTest : public eng::testing::EngineFixture {};

TEST_F(DirectorTest, FrameDeltaIsZeroAfterStartAndNeverNegative) {
    auto* probe = new DtProbe();
    Director::shared()->scheduler()->scheduleUpdate(probe, 0, false);
    frames.step(0.25);  // first frame after launch
    frames.step(0.25);
    // The clock is now a second behind, and the next frame still counts, with a delta of 0 instead
    // of −1.
    clock.advance(-1.0);  // a clock that went back
    frames.step(0.0);
    Director::shared()->stopAnimation();
    frames.step(0.5);  // nothing at all while stopped
    // Time spent stopped is not made up: the next frame has delta 0. The stopped step counts
    // nowhere, which leaves 5 frames and 0.25 + 0.125 = 0.375 s.
    Director::shared()->startAnimation();
    frames.step(0.125);
    frames.step(0.125);
    EXPECT_EQ(probe->dts, (std::vector<float>{0.0f, 0.25f, 0.0f, 0.0f, 0.125f}));
    EXPECT_DOUBLE_EQ(Director::shared()->totalTime(), 0.375);
    EXPECT_EQ(Director::shared()->frameCount(), 5u);
    Director::shared()->scheduler()->unscheduleUpdate(probe);
    probe->release();
}

TEST_F(DirectorTest, WindowSizeIsFrameSizeOverContentScale) {
    Director* d = Director::shared();
    EXPECT_EQ(d->winSize(), eng::Size(640, 960));
    EXPECT_EQ(d->contentScaleFactor(), 1.0f);
    d->setContentScaleFactor(2.0f);
    EXPECT_EQ(d->winSize(), eng::Size(320, 480));
    d->enableRetinaDisplay(false);
    EXPECT_EQ(d->contentScaleFactor(), 1.0f);
    EXPECT_EQ(scene()->getContentSize(), eng::Size(640, 960));
    EXPECT_EQ(scene()->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(d->openGLView(), eng::GLView::shared());
}

TEST_F(DirectorTest, PoolIsDrainedAtTheEndOfEachFrame) {
    eng::Node* kept = eng::Node::create();
    kept->retain();
    // Nothing but the pool holds this one, so the drain destroys it.
    eng::Node::create();
    EXPECT_EQ(eng::AutoreleasePool::size(), 2u);
    frames.step();
    EXPECT_EQ(eng::AutoreleasePool::size(), 0u);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
}

TEST_F(DirectorTest, ReplaceSceneExitsAndReleasesTheOldOne) {
    eng::Scene* old = scene();
    old->retain();
    eng::Scene* next = eng::Scene::create();
    Director::shared()->replaceScene(next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(Director::shared()->runningScene(), next);
    EXPECT_EQ(old->retainCount(), 1u);
    old->release();
}

// Uses no fixture, so it sets a frame size and starts a scene itself, and has to call the reset at
// the end.
TEST(DirectorPurge, EndsTheRunningSceneAndCreatesNoNewDirector) {
    eng::GLView::shared()->setFrameSize(100, 100);
    eng::Scene* s = eng::Scene::create();
    s->retain();
    eng::Node* child = eng::Node::create();
    s->addChild(child);
    child->scheduleUpdate();
    Director::shared()->runWithScene(s);
    Director::purge();
    EXPECT_FALSE(s->isRunning());
    EXPECT_EQ(s->retainCount(), 1u);
    EXPECT_EQ(child->retainCount(), 1u) << "the cleanup unscheduled the child";
    s->release();
    eng::resetAllForTests();
}

}  // namespace
