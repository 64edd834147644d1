/*
 * Runs actions on nodes through frames of a chosen length and compares the outcome frame by frame.
 * Probe writes its start, updates and stop into a shared log, so a test can state the exact order
 * of calls; other tests read position or visibility off the node. An action goes from runAction
 * through the manager's ticks, the first of which counts as time 0, until it is done or stopped.
 * Steps such as 0.25 are exact in binary, so logged times compare as text. The pool lets go at a
 * frame's end, so later inspection needs another owner.
 */
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace eng;

// An interval action that writes "name:t" for every update and "name:stop" for every stop,
// and may run a hook in its step.
class Probe : public IntervalAction {
public:
    // autorelease hands the count from new to the pool. The pointer stays valid past the current
    // frame only while the manager, an enclosing action or the test holds it too.
    static Probe* create(std::vector<std::string>* log, std::string name, float duration) {
        auto* p = new Probe(log, std::move(name), duration);
        p->autorelease();
        return p;
    }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        log_->push_back(name_ + ":start");
    }
    // The hook runs after the base step, so this step's update is already in the log when the hook
    // stops or adds actions.
    void step(float dt) override {
        IntervalAction::step(dt);
        if (hook) hook();
    }
    void update(float t) override {
        char text[32];
        std::snprintf(text, sizeof text, "%s:%g", name_.c_str(), t);
        log_->push_back(text);
    }
    void stop() override {
        log_->push_back(name_ + ":stop");
        IntervalAction::stop();
    }
    std::function<void()> hook;

private:
    Probe(std::vector<std::string>* log, std::string name, float duration)
        : IntervalAction(duration), log_(log), name_(std::move(name)) {}
    // Not owned: the log must outlive the probe, whose stop writes to it.
    std::vector<std::string>* log_;
    std::string name_;
};

class ActionTest : public eng::testing::EngineFixture {
protected:
    // Draining drops the count that create left in the pool, so the scene alone holds the node. It
    // also drops whatever else was autoreleased before, so call this ahead of creating probes or
    // once they already run.
    Node* runningNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        AutoreleasePool::drain();
        return node;
    }
    // One frame; returns what the actions logged in it.
    std::vector<std::string> frame(double dt = 0.25) {
        // Cleared first, so entries written between frames, such as "a:start" from runAction, are
        // lost unless checked before this call.
        log.clear();
        frames.step(dt);
        return log;
    }
    using Log = std::vector<std::string>;
    Log log;
};

TEST_F(ActionTest, OneSecondActionSeesExactTPerFrameAndIsRemovedInItsLastFrame) {
    Node* node = runningNode();
    Probe* probe = Probe::create(&log, "a", 1.0f);
    unsigned nodeCount = node->retainCount();
    node->runAction(probe);
    EXPECT_EQ(log, Log{"a:start"}) << "started at once";
    EXPECT_EQ(probe->retainCount(), 2u) << "the pool's count and the manager's";
    EXPECT_EQ(node->retainCount(), nodeCount + 1) << "the target is held while it has actions";

    EXPECT_EQ(frame(), Log{"a:0"}) << "the first tick drops its dt";
    // The pool's count went at the end of the frame above. Without this one the action would be
    // destroyed on removal and the later retainCount would read freed memory.
    probe->retain();  // watch it past its removal
    EXPECT_EQ(frame(), Log{"a:0.25"});
    EXPECT_EQ(frame(), Log{"a:0.5"});
    EXPECT_EQ(frame(), Log{"a:0.75"});
    EXPECT_EQ(frame(), (Log{"a:1", "a:stop"})) << "done, stopped and removed in the fifth frame";
    EXPECT_EQ(probe->retainCount(), 1u);
    EXPECT_EQ(node->retainCount(), nodeCount);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(frame(), Log{});
    node->stopAllActions();
    EXPECT_EQ(log, Log{}) << "stop runs once";
    probe->release();
}

// Half speed turns a 0.25 s frame into 0.125 s, so a move of 100 over 1 s gains 12.5 per frame
// after the first tick at 0. Were actions stepped after the scheduled updates, the reader would
// record 0, 0, 12.5.
TEST_F(ActionTest, ActionsStepFirstInTheFrameWithScaledTime) {
    Node* node = runningNode();
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    // A per-frame update at the core's first priority sees this frame's position.
    struct Reader : Object {
        Node* node;
        std::vector<float> seen;
        void update(float) override { seen.push_back(node->getPosition().x); }
    };
    auto* reader = new Reader();
    reader->node = node;
    Director::shared()->scheduler()->scheduleUpdate(reader, -1024, false);
    Director::shared()->scheduler()->setTimeScale(0.5f);
    frames.run(3, 0.25);
    EXPECT_EQ(reader->seen, (std::vector<float>{0, 12.5f, 25}));
    Director::shared()->scheduler()->unscheduleUpdate(reader);
    reader->release();
}

// The three values are read after frames one, three and five, which are t = 0, 0.5 and 1 of a 1 s
// action.
struct CurveCase {
    const char* name;
    // A factory rather than an action, because the frames of earlier cases drain the pool and
    // would destroy actions created up front with the table.
    std::function<Action*()> make;
    std::function<float(Sprite*)> read;
    float atStart, atHalf, atEnd;
};

TEST_F(ActionTest, BuiltInCurves) {
    // Expected values follow from the start state set in the loop. ScaleBy 3 multiplies, so 2
    // passes 4 and ends at 6. RotateTo 10 from 350 turns 20 degrees forward to 370, not 340 back,
    // and the angle is not wrapped. FadeIn starts from 0 although the sprite has 100, and half of
    // 255 is 127.5, cut to 127. EaseExponentialIn is at 1/32 halfway, so a move of 64 has covered
    // 2.
    const CurveCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, {30, -10}); }, [](Sprite* s) { return s->getPosition().x; }, 10, 20, 30},
        {"MoveBy", [] { return MoveBy::create(1, {0, 8}); }, [](Sprite* s) { return s->getPosition().y; }, 20, 24, 28},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Sprite* s) { return s->getScaleY(); }, 2, 2.5f, 3},
        {"ScaleBy", [] { return ScaleBy::create(1, 3); }, [](Sprite* s) { return s->getScaleX(); }, 2, 4, 6},
        {"RotateBy", [] { return RotateBy::create(1, 90); }, [](Sprite* s) { return s->getRotation(); }, 350, 395, 440},
        {"RotateTo the short way", [] { return RotateTo::create(1, 10); }, [](Sprite* s) { return s->getRotation(); }, 350, 360, 370},
        {"SkewTo", [] { return SkewTo::create(1, 40, 0); }, [](Sprite* s) { return s->getSkewX(); }, 0, 20, 40},
        {"SkewBy", [] { return SkewBy::create(1, 0, -30); }, [](Sprite* s) { return s->getSkewY(); }, 10, -5, -20},
        {"FadeIn", [] { return FadeIn::create(1); }, [](Sprite* s) { return float(s->getOpacity()); }, 0, 127, 255},
        {"FadeOut", [] { return FadeOut::create(1); }, [](Sprite* s) { return float(s->getOpacity()); }, 255, 127, 0},
        {"FadeTo", [] { return FadeTo::create(1, 0); }, [](Sprite* s) { return float(s->getOpacity()); }, 100, 50, 0},
        {"TintTo", [] { return TintTo::create(1, {255, 0, 0}); }, [](Sprite* s) { return float(s->getColor().g); }, 200, 100, 0},
        {"EaseSineIn", [] { return EaseSineIn::create(MoveBy::create(1, {100, 0})); },
         [](Sprite* s) { return s->getPosition().x; }, 10, 10 + 100 * (1 - std::cos(3.14159265f / 4)), 110},
        {"EaseExponentialIn", [] { return EaseExponentialIn::create(MoveBy::create(1, {64, 0})); },
         [](Sprite* s) { return s->getPosition().x; }, 10, 12, 74},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create();
        sprite->setPosition(10, 20);
        sprite->setScaleX(2);
        sprite->setScaleY(2);
        sprite->setRotation(350);
        sprite->setSkewY(10);
        sprite->setOpacity(100);
        sprite->setColor({10, 200, 30});
        scene()->addChild(sprite);
        sprite->runAction(c.make());
        frames.step(0.25);
        EXPECT_FLOAT_EQ(c.read(sprite), c.atStart);
        frames.run(2, 0.25);
        EXPECT_NEAR(c.read(sprite), c.atHalf, 1e-4);
        frames.run(2, 0.25);
        EXPECT_FLOAT_EQ(c.read(sprite), c.atEnd);
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
        sprite->removeFromParentAndCleanup(true);
    }
}

TEST_F(ActionTest, EaseShapes) {
    struct Ease {
        const char* name;
        std::function<EaseAction*(IntervalAction*)> make;
        float t, expected;
    };
    // Rate 2 in gives 0.5² = 0.25; rate 2 out gives the square root of 0.25, which is 0.5. The
    // exponential start has its own case because 2^(10(t − 1)) is about 0.001 at t = 0, outside
    // the tolerance, so the ease has to return 0 itself.
    const Ease eases[] = {
        {"SineIn", [](IntervalAction* a) { return EaseSineIn::create(a); }, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {"SineOut", [](IntervalAction* a) { return EaseSineOut::create(a); }, 0.5f, std::sin(3.14159265f / 4)},
        {"SineInOut", [](IntervalAction* a) { return EaseSineInOut::create(a); }, 0.25f, 0.5f * (1 - std::cos(3.14159265f / 4))},
        {"ExponentialIn at 0", [](IntervalAction* a) { return EaseExponentialIn::create(a); }, 0, 0},
        {"ExponentialIn", [](IntervalAction* a) { return EaseExponentialIn::create(a); }, 0.5f, 1.0f / 32},
        {"ExponentialIn at 1", [](IntervalAction* a) { return EaseExponentialIn::create(a); }, 1, 1},
        {"ExponentialOut", [](IntervalAction* a) { return EaseExponentialOut::create(a); }, 0.5f, 1 - 1.0f / 32},
        {"In rate 2", [](IntervalAction* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
        {"Out rate 2", [](IntervalAction* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
    };
    for (const Ease& e : eases) {
        SCOPED_TRACE(e.name);
        Probe* inner = Probe::create(&log, "in", 2);
        EaseAction* ease = e.make(inner);
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->duration(), 2.0f);
        log.clear();
        ease->update(e.t);
        ASSERT_EQ(log.size(), 1u);
        // The two-letter name and the colon take three characters. The text holds six significant
        // digits, hence the tolerance.
        EXPECT_NEAR(std::stof(log[0].substr(3)), e.expected, 1e-5);
    }
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
}

// The instant adds no length, so the total is 1 s. The third frame lands on the border at 0.5 s: a
// gets its final 1 and its stop, the call fires, and b starts and is updated with 0, in that order
// within one frame.
TEST_F(ActionTest, SequenceEndsEachSliceBeforeTheNextAndFiresInstantsOnce) {
    Node* node = runningNode();
    int calls = 0;
    Sequence* seq = Sequence::create({Probe::create(&log, "a", 0.5f), CallFunc::create([&] {
                                          ++calls;
                                          log.push_back("call");
                                      }),
                                      Probe::create(&log, "b", 0.5f)});
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->duration(), 1.0f);
    node->runAction(seq);
    EXPECT_EQ(frame(), (Log{"a:start", "a:0"}));
    EXPECT_EQ(frame(), (Log{"a:0.5"}));
    EXPECT_EQ(frame(), (Log{"a:1", "a:stop", "call", "b:start", "b:0"}));
    EXPECT_EQ(frame(), (Log{"b:0.5"}));
    EXPECT_EQ(frame(), (Log{"b:1", "b:stop"}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    EXPECT_EQ(Sequence::create({Probe::create(&log, "x", 1), nullptr}), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
}

TEST_F(ActionTest, SequenceStoppedMidwayStopsOnlyItsRunningChild) {
    Node* node = runningNode();
    node->runAction(Sequence::create({Probe::create(&log, "a", 0.5f), Probe::create(&log, "b", 0.5f)}));
    // Leaves a halfway through its slice and b not yet started, so b must get no stop.
    frames.run(2, 0.25);
    log.clear();
    node->stopAllActions();
    EXPECT_EQ(log, Log{"a:stop"});
}

// The spawn lasts as long as its longest child, and children map the elapsed time to their own
// length: at 0.25 s, long is at 0.25 and short at 0.5. Once stopped, short gets no more updates.
TEST_F(ActionTest, SpawnScalesEachChildToItsOwnDuration) {
    Node* node = runningNode();
    int calls = 0;
    Spawn* spawn = Spawn::create({Probe::create(&log, "long", 1), Probe::create(&log, "short", 0.5f),
                                  CallFunc::create([&] { ++calls; })});
    EXPECT_EQ(spawn->duration(), 1.0f);
    node->runAction(spawn);
    EXPECT_EQ(frame(), (Log{"long:0", "short:0"}));
    EXPECT_EQ(frame(), (Log{"long:0.25", "short:0.5"}));
    EXPECT_EQ(frame(), (Log{"long:0.5", "short:1", "short:stop"}));
    EXPECT_EQ(frame(), (Log{"long:0.75"}));
    EXPECT_EQ(frame(), (Log{"long:1", "long:stop"}));
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RepeatRestartsItsActionAndRepeatForeverCarriesTheOverflow) {
    Node* node = runningNode();
    node->runAction(Repeat::create(Probe::create(&log, "r", 0.5f), 2));
    // The frames reach 0, 0.25, 0.5, 0.75 and 1 s. At 0.5 s one round ends and the next starts in
    // the same frame; after the second there is no further start.
    frames.run(5, 0.25);
    EXPECT_EQ(log, (Log{"r:start", "r:0", "r:0.5", "r:1", "r:stop", "r:start", "r:0", "r:0.5", "r:1", "r:stop"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    log.clear();
    Probe* inner = Probe::create(&log, "f", 0.5f);
    RepeatForever* forever = RepeatForever::create(inner);
    node->runAction(forever);
    EXPECT_EQ(frame(0.375), (Log{"f:0"}));
    EXPECT_EQ(frame(0.375), (Log{"f:0.75"}));
    // Elapsed time is 0.75 s against a length of 0.5 s. The round is closed at 1, the restarted
    // action takes its first tick at 0, and a further step with the 0.25 s left over brings it to
    // 0.25 / 0.5 = 0.5.
    EXPECT_EQ(frame(0.375), (Log{"f:1", "f:stop", "f:start", "f:0", "f:0.5"})) << "0.25 s ran over";
    EXPECT_EQ(inner->elapsed(), 0.25f);
    frames.run(20, 0.375);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    Node* node = runningNode();
    node->runAction(Blink::create(1, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 5; ++i) {
        frames.step(0.125);
        seen.push_back(node->isVisible());
    }
    // t = 0, 0.125, 0.25, 0.375, 0.5: hidden in the first half of each blink.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, false}));
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, InstantActions) {
    Node* node = runningNode();
    node->runAction(Sequence::create({Hide::create(), Place::create({7, 8})}));
    frames.step(0.25);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{7, 8}));
    node->runAction(Show::create());
    frames.step(0.25);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RemovalDuringThePassSilencesAtOnceAndReleasesAfter) {
    Node* node = runningNode();
    Probe* first = Probe::create(&log, "first", 1);
    Probe* second = Probe::create(&log, "second", 1);
    node->runAction(first);
    node->runAction(second);
    frame();
    // Runs inside first's own step, before the pass reaches second. The pool has let go of both,
    // so the manager holds the last count of first; releasing it at once would destroy the action,
    // and this hook with it, while it is running.
    first->hook = [&] {
        node->stopAction(second);
        node->stopAction(first);  // itself
        EXPECT_EQ(first->retainCount(), 1u) << "released only after the pass";
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    };
    EXPECT_EQ(frame(), (Log{"first:0.25", "second:stop", "first:stop"}))
        << "the removed action is not stepped, each stops once";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionAddedDuringThePassStepsNextFrame) {
    Node* node = runningNode();
    Probe* outer = Probe::create(&log, "outer", 10);
    node->runAction(outer);
    Node* other = runningNode();
    bool added = false;
    outer->hook = [&] {
        if (added) return;
        added = true;
        node->runAction(Probe::create(&log, "same", 1));
        other->runAction(Probe::create(&log, "other", 1));
    };
    // runAction starts both at once, in the middle of the pass, but their first tick waits for the
    // next frame, whether the target was already being stepped or is new to the manager.
    EXPECT_EQ(frame(), (Log{"outer:0", "same:start", "other:start"}));
    EXPECT_EQ(frame(), (Log{"outer:0.025", "same:0", "other:0"}));
}

TEST_F(ActionTest, PausedTargetsKeepTheirActions) {
    Node* node = Node::create();
    node->runAction(Probe::create(&log, "p", 1));
    EXPECT_TRUE(Director::shared()->actionManager()->isTargetPaused(node)) << "not running: paused";
    log.clear();
    // These frames drain the pool while the node has no parent, so the manager's count on its
    // target keeps the node alive.
    frames.run(3, 0.25);
    EXPECT_EQ(log, Log{});
    // Entering the running scene resumes the actions. The paused frames do not count and the first
    // tick is still to come, so p begins at 0.
    scene()->addChild(node);
    EXPECT_EQ(frame(), Log{"p:0"});
    node->pauseSchedulerAndActions();
    node->runAction(Probe::create(&log, "q", 1));
    EXPECT_TRUE(Director::shared()->actionManager()->isTargetPaused(node)) << "a known target keeps its state";
    EXPECT_EQ(frame(), (Log{}));
    node->resumeSchedulerAndActions();
    EXPECT_EQ(frame(), (Log{"p:0.25", "q:0"}));
}

TEST_F(ActionTest, RemovingTheTargetWithCleanupInsideItsOwnActionIsSafe) {
    Node* node = runningNode();
    Node* child = Node::create();
    node->addChild(child);
    // Added before the sibling, so in the second frame, at 0.25 s, RemoveSelf fires while the pass
    // still has the sibling ahead. Cleanup stops this sequence and the sibling, and the manager's
    // hold on the child keeps it valid until the pass is over.
    child->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(), Probe::create(&log, "after", 1)}));
    child->runAction(Probe::create(&log, "sibling", 1));
    frames.run(2, 0.25);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after:start"), 0) << "nothing after the removal runs";
    EXPECT_EQ(std::count(log.begin(), log.end(), "sibling:stop"), 1);
    EXPECT_EQ(Director::shared()->actionManager()->targetCount(), 0u) << "the child was released after the pass";
}

TEST_F(ActionTest, TagsFindTheFirstLiveAction) {
    Node* node = runningNode();
    Action* a = node->runAction(DelayTime::create(1));
    Action* b = node->runAction(DelayTime::create(1));
    a->setTag(5);
    b->setTag(5);
    EXPECT_EQ(node->getActionByTag(5), a);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), b);
    EXPECT_EQ(node->getActionByTag(6), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("runAction"));
}

TEST_F(ActionTest, ZeroLengthActionShowsItsEndAtTheFirstTick) {
    Node* node = runningNode();
    // Elapsed time cannot be divided by a length of 0, so t must come out as 1 even though the
    // first tick drops its dt.
    node->runAction(MoveTo::create(0, {5, 6}));
    frames.step(0.25);
    EXPECT_EQ(node->getPosition(), (Vec2{5, 6}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
