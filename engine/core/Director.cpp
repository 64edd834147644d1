/*
 * Builds the single director on demand and drives the game one frame at a time. runWithScene
 * installs a scene and starts the animation; each later mainLoop call measures dt, runs the
 * scheduler, draws whichever scene is running by then and drains the autorelease pool. The scene,
 * scheduler and action manager are reference counted, so teardown and scene changes depend on the
 * order of their retains and releases.
 */
#include "engine/core/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/input/ImeDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>

namespace eng {

struct DirectorDeleter {
    void operator()(Director* d) const { delete d; }
};

namespace {
Director*& instance() {
    static Director* director = nullptr;
    return director;
}
}  // namespace

Director* Director::shared() {
    if (!instance()) instance() = new Director();
    return instance();
}

void Director::purge() {
    Director* d = instance();
    if (!d) return;
    // Stays reachable while it tears down: the scene's cleanup unschedules through it.
    DirectorDeleter{}(d);
    instance() = nullptr;
    AutoreleasePool::drain();
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      imeDispatcher_(std::make_unique<ImeDispatcher>()) {
    // Actions step before every other update of the frame.
    scheduler_->scheduleUpdate(actionManager_, INT_MIN, false);
}

// The scene goes first, while the dispatchers, action manager and scheduler that its exit and
// cleanup may call still exist. unscheduleAll gives up the scheduler's own retain on the action
// manager; the two releases then drop the references held since construction.
Director::~Director() {
    if (runningScene_) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    touchDispatcher_.reset();
    imeDispatcher_.reset();
    actionManager_->removeAll();
    scheduler_->unscheduleAll();
    actionManager_->release();
    scheduler_->release();
}

bool Director::enableRetinaDisplay(bool on) {
    contentScaleFactor_ = on ? 2.0f : 1.0f;
    return true;
}

void Director::setContentScaleFactor(float factor) {
    // A zero or negative factor is ignored, because winSize() divides by it.
    if (factor > 0) contentScaleFactor_ = factor;
}

Size Director::winSize() const {
    // A frame of 960 × 640 pixels at factor 2 gives 480 × 320 points.
    Size frame = GLView::shared()->frameSize();
    return {frame.width / contentScaleFactor_, frame.height / contentScaleFactor_};
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == runningScene_) return;
    // Retained before the old scene is released, so a new scene that only the old one kept alive
    // survives the switch.
    scene->retain();
    Scene* old = runningScene_;
    runningScene_ = scene;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    scene->onEnter();
}

void Director::startAnimation() {
    animating_ = true;
    nextDeltaZero_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::setGLDefaultValues() { clearColor_ = {0, 0, 0, 255}; }

void Director::mainLoop() {
    if (!animating_) return;
    double now = services().clock->now();
    // With frames at 10.0 s and 10.25 s the second dt is 0.25. A clock that steps back to 9.5
    // gives 0, and the next delta counts from 9.5.
    float dt = 0;
    if (nextDeltaZero_)
        nextDeltaZero_ = false;
    else
        dt = static_cast<float>(std::max(0.0, now - lastTime_));
    lastTime_ = now;
    lastDt_ = dt;
    totalTime_ += dt;

    scheduler_->update(dt);

    Renderer& renderer = *services().renderer;
    renderer.beginFrame(clearColor_);
    if (runningScene_) {
        DrawContext context(renderer, drawStack_);
        runningScene_->visit(context);
    }
    renderer.endFrame();

    AutoreleasePool::drain();
    ++frames_;
}

}  // namespace eng
