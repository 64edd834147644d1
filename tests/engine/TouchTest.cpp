/*
 * Plays finger input through the view and checks which touch handlers are called, in what order
 * and with which coordinates. A begin visits the handlers by ascending priority until one that
 * swallows claims it, and the later phases go only to those that claimed. Recorders log their
 * calls and can run hooks that change the dispatcher in the middle of a dispatch. Retain counts
 * show that a handler's owner is held once for its registration and once more for each dispatch
 * under way, which lets a layer remove itself inside its own callback.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TouchPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace eng;
using eng::testing::TouchPlayer;
using Log = std::vector<std::string>;

// A handler that records "name:phase" and claims when told; hooks run inside its callbacks.
class Recorder : public Object, public TouchDelegate {
public:
    Recorder(Log* log, std::string name, bool claims) : log_(log), name_(std::move(name)), claims_(claims) {}
    bool touchBegan(Touch& touch) override {
        record("began", touch);
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch& touch) override { record("moved", touch); }
    void touchEnded(Touch& touch) override {
        record("ended", touch);
        if (onEnded) onEnded();
    }
    void touchCancelled(Touch& touch) override { record("cancelled", touch); }
    // The dispatcher retains and releases the object returned here, so the retain counts in the
    // tests are those of the recorder itself.
    Object* touchOwner() override { return this; }

    std::function<void()> onBegan, onEnded;
    Touch last;

private:
    void record(const char* phase, Touch& touch) {
        // A copy is kept, so the tests can read the touch after the dispatch is over.
        last = touch;
        log_->push_back(name_ + ":" + phase);
    }
    Log* log_;
    std::string name_;
    bool claims_;
};

class TouchTest : public eng::testing::EngineFixture {
protected:
    // Handlers are unregistered first, which gives back the dispatcher's counts; then the test's
    // own count goes, and the fixture is torn down last because dispatcher() still needs the
    // director.
    void TearDown() override {
        dispatcher()->removeAll();
        for (Recorder* r : recorders) r->release();
        EngineFixture::TearDown();
    }
    TouchDispatcher* dispatcher() { return Director::shared()->touchDispatcher(); }
    // The recorder starts with the test's count, and registration adds a second. Claiming is the
    // default, so a test has to ask for a handler that only watches.
    Recorder* add(const std::string& name, int priority, bool swallows, bool claims = true) {
        auto* r = new Recorder(&log, name, claims);
        recorders.push_back(r);
        dispatcher()->addTargeted(r, priority, swallows);
        return r;
    }
    Log log;
    std::vector<Recorder*> recorders;
    TouchPlayer finger;
};

TEST_F(TouchTest, HandlersAreAskedInPriorityOrderNewestFirstAmongEquals) {
    add("menu", -128, false, false);
    add("widget", -129, false, false);
    add("list", -130, false, false);
    add("layer-old", 0, false, false);
    add("layer-new", 0, false, false);
    finger.press({10, 10});
    EXPECT_EQ(log, (Log{"list:began", "widget:began", "menu:began", "layer-new:began", "layer-old:began"}));
}

TEST_F(TouchTest, SwallowingClaimStopsTheBeginAndOnlyClaimantsSeeTheRest) {
    add("watcher", -200, false, false);
    add("sharer", -150, false, true);
    add("swallower", -129, true, true);
    add("below", -128, false, true);
    // The watcher is asked but claims nothing, so it sees no move or end. The sharer claims
    // without swallowing and lets the begin pass on; the swallower claims it and ends the search
    // before below is asked.
    finger.drag({10, 10}, {20, 10}, 1);
    EXPECT_EQ(log, (Log{"watcher:began", "sharer:began", "swallower:began", "sharer:moved", "swallower:moved",
                        "sharer:ended", "swallower:ended"}));
    log.clear();
    finger.press({1, 1});
    finger.cancel();
    EXPECT_EQ(log, (Log{"watcher:began", "sharer:began", "swallower:began", "sharer:cancelled",
                        "swallower:cancelled"}));
}

TEST_F(TouchTest, ExclusiveLevelIsComparedOnlyWhenATouchBegins) {
    Recorder* window = add("window", -129, true);
    // A begin needs a level at least equal to the dispatcher's: the window's 2 fails against
    // INT_MAX and passes against 2. The later change back to INT_MAX does not cut off the move and
    // the end.
    window->setTouchExclusiveLevel(2);
    add("plain", -128, true);
    dispatcher()->setExclusiveLevel(INT_MAX);  // connecting: nothing gets through
    finger.tap({5, 5});
    EXPECT_EQ(log, Log{});
    dispatcher()->setExclusiveLevel(2);
    finger.press({5, 5});
    dispatcher()->setExclusiveLevel(INT_MAX);
    finger.move({6, 5});
    finger.release();
    EXPECT_EQ(log, (Log{"window:began", "window:moved", "window:ended"})) << "a touch under way goes on";
}

TEST_F(TouchTest, LocationsComeFromViewPixelsThroughTheContentScale) {
    Director::shared()->setContentScaleFactor(2.0f);
    Recorder* r = add("r", 0, true);
    TouchPlayer pixels(TouchPlayer::Units::Pixels);
    clock.advance(3.5);
    // View pixels count y downwards and points count it upwards, in a view 960 pixels high. At
    // scale 2 the press gives x = 100 / 2 = 50 and y = (960 - 900) / 2 = 30.
    pixels.press({100, 900});
    EXPECT_EQ(r->last.location(), (Vec2{50, 30})) << "(x / 2, (960 - y) / 2)";
    EXPECT_EQ(r->last.startTime(), 3.5);
    pixels.move({120, 880});
    EXPECT_EQ(r->last.location(), (Vec2{60, 40}));
    EXPECT_EQ(r->last.previousLocation(), (Vec2{50, 30}));
    EXPECT_EQ(r->last.delta(), (Vec2{10, 10}));
    // Another player, working in points, ends the touch that the pixel player began, as both use
    // the same finger; the start location stays that of the press.
    finger.release({70, 45});  // GL points map back exactly
    EXPECT_EQ(r->last.location(), (Vec2{70, 45}));
    EXPECT_EQ(r->last.startLocation(), (Vec2{50, 30}));
}

TEST_F(TouchTest, ASecondFingerIsIgnored) {
    add("r", 0, true);
    TouchPlayer second(TouchPlayer::Units::Points, 1);
    finger.press({1, 1});
    second.press({2, 2});
    // The second finger went down while the first was active, so its move and release are dropped
    // as well. Its later tap is accepted, because the first finger has been lifted by then.
    second.move({3, 3});
    second.release();
    finger.release();
    second.tap({4, 4});
    EXPECT_EQ(log, (Log{"r:began", "r:ended", "r:began", "r:ended"}));
}

TEST_F(TouchTest, OwnersAreRetainedWhileRegisteredAndOnceMoreDuringADispatch) {
    Recorder* r = add("r", 0, true);
    EXPECT_EQ(r->retainCount(), 2u);
    unsigned during = 0;
    // The three counts are the test's, the registration's and that of the dispatch in progress.
    r->onBegan = [&] { during = r->retainCount(); };
    finger.press({1, 1});
    EXPECT_EQ(during, 3u);
    EXPECT_EQ(r->retainCount(), 2u);
    // A dispatch started inside another (a press from an ended handler) holds a count of
    // its own, and each gives back only its own.
    bool pressAgain = true;
    // The press inside the end makes a nested dispatch: the count rises to 4 within it and falls
    // back to 3 when it returns. The flag keeps the end of the second touch from pressing yet
    // again.
    r->onEnded = [&] {
        if (!pressAgain) return;
        pressAgain = false;
        finger.press({2, 2});
        EXPECT_EQ(r->retainCount(), 3u) << "the outer dispatch's count is still held";
    };
    finger.release({1, 1});
    EXPECT_EQ(during, 4u);
    EXPECT_EQ(r->retainCount(), 2u);
    finger.release({2, 2});
    EXPECT_EQ(r->retainCount(), 2u);
    dispatcher()->remove(r);
    EXPECT_EQ(r->retainCount(), 1u);
    EXPECT_FALSE(dispatcher()->isRegistered(r));
}

TEST_F(TouchTest, ChangesDuringADispatchWaitButARemovedHandlerIsSilentAtOnce) {
    Recorder* first = add("first", -10, false);
    Recorder* second = add("second", 0, false);
    Recorder* late = nullptr;
    first->onBegan = [&] {
        dispatcher()->remove(second);
        late = new Recorder(&log, "late", true);
        recorders.push_back(late);
        dispatcher()->addTargeted(late, -20, false);
        // The new priority is reported at once, but the handlers are reordered only after the
        // dispatch; the next tap therefore asks late at -20 before first at 10.
        dispatcher()->setPriority(first, 10);
        EXPECT_TRUE(dispatcher()->isRegistered(late));
        EXPECT_EQ(dispatcher()->priorityOf(first), 10);
        EXPECT_EQ(second->retainCount(), 3u) << "the owner stays until the dispatch ends";
    };
    finger.press({1, 1});
    finger.release();
    EXPECT_EQ(log, (Log{"first:began", "first:ended"})) << "second was removed, late was added after";
    EXPECT_EQ(second->retainCount(), 1u);
    // Without this the next begin would run the hook again and register another late recorder.
    first->onBegan = nullptr;
    log.clear();
    finger.tap({1, 1});
    EXPECT_EQ(log, (Log{"late:began", "first:began", "late:ended", "first:ended"}));
}

// A window layer whose own button closes it: it leaves the scene from inside its callback.
class ClosingLayer : public Layer {
public:
    // The creating count is handed to the autorelease pool, so the caller owns nothing and the
    // layer needs a parent to outlive the next drain.
    static ClosingLayer* create(Log* log) {
        auto* layer = new ClosingLayer();
        layer->log = log;
        layer->autorelease();
        return layer;
    }
    ~ClosingLayer() override { log->push_back("destroyed"); }
    void registerWithTouchDispatcher() override {
        Director::shared()->touchDispatcher()->addTargeted(this, -129, true);
    }
    bool touchBegan(Touch&) override {
        log->push_back("began");
        return true;
    }
    void touchEnded(Touch&) override {
        log->push_back("ended");
        // This takes away the scene's count and the registration. The next line still uses a
        // member, which is valid only because the running dispatch holds a count on the layer.
        removeFromParentAndCleanup(true);
        log->push_back("removed");
    }
    void touchCancelled(Touch&) override { log->push_back("cancelled"); }
    Log* log = nullptr;
};

TEST_F(TouchTest, ALayerRemovedInsideItsOwnCallbackLivesUntilTheDispatchEnds) {
    ClosingLayer* layer = ClosingLayer::create(&log);
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher()->isRegistered(layer)) << "registers on enter";
    scene()->addChild(layer);
    // Draining removes the pool's count. Otherwise the layer would outlive the dispatch, and
    // "destroyed" would be missing from the log.
    AutoreleasePool::drain();
    EXPECT_EQ(dispatcher()->priorityOf(layer), -129);
    Recorder* below = add("below", 0, false);
    finger.tap({3, 3});
    EXPECT_EQ(log, (Log{"began", "ended", "removed", "destroyed"}))
        << "freed after the dispatch, with no call after its removal";
    // The layer swallowed the touch, so below logged nothing, and it keeps just the test's count
    // and its registration.
    EXPECT_EQ(below->retainCount(), 2u);
    EXPECT_EQ(dispatcher()->handlerCount(), 1u);
}

TEST_F(TouchTest, LayerTouchFollowsEnterExitAndTheSwitch) {
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    scene()->addChild(layer);
    EXPECT_EQ(dispatcher()->priorityOf(layer), 0) << "default: priority 0";
    // While the layer is in the scene the switch takes effect at once, in both directions; before
    // it enters, the switch is only remembered.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher()->isRegistered(layer));
    Recorder* r = add("r", 5, true);
    // The layer at 0 is asked before r at 5, so r's log shows that the begin got past the layer.
    finger.tap({1, 1});
    EXPECT_EQ(log, (Log{"r:began", "r:ended"})) << "the default layer claims nothing and swallows nothing";
    (void)r;
    layer->removeFromParentAndCleanup(true);
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
}

}  // namespace
