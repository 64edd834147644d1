// The custom actions on the virtual clock, dt 0.25: an action run between frames has its
// first tick (t = 0) in the next frame, then t grows by 0.25 / duration a frame.
#include "ui/CustomActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "UITestSupport.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/script/ScriptEngine.h"
#include "app/GameWindowServices.h"
#include "script/ScriptSystem.h"
#include "ui/UIWidgets.h"
#include "ui/UIWindowManager.h"

namespace {

// 0.25 is exact in binary, so sums of frames carry no rounding error and many positions can be
// compared with plain equality.
constexpr double kDt = 0.25;

class CustomActionsTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        frames.step(kDt);  // the first frame after launch has no time
    }
    eng::Node* node() {
        eng::Node* n = eng::Node::create();
        scene()->addChild(n);
        return n;
    }
    // The action keeps a reference to the counter, so the int has to outlive the action.
    eng::CallFunc* counter(int& count) {
        return eng::CallFunc::create([&count] { ++count; });
    }
};

TEST_F(CustomActionsTest, SequenceExRunsItsActionsInTurnAndGrows) {
    eng::Node* target = node();
    int fired = 0;
    CCSequenceEx* sequence = CCSequenceEx::create();
    sequence->addAction(eng::MoveBy::create(0.5f, {10, 0}));
    sequence->addAction(counter(fired));
    sequence->addAction(eng::MoveBy::create(1.0f, {0, 10}));
    // The instant action adds nothing: 0.5 + 0 + 1.0.
    EXPECT_FLOAT_EQ(sequence->duration(), 1.5f);
    target->runAction(sequence);

    frames.run(3, kDt);  // t = 0, 0.5, 1 of the first move
    EXPECT_EQ(target->getPosition(), (eng::Vec2{10, 0}));
    EXPECT_EQ(fired, 1) << "the instant action fires as the move ends";
    // Added while the sequence runs: played after the others.
    sequence->addAction(eng::MoveBy::create(0.5f, {5, 0}));
    EXPECT_FLOAT_EQ(sequence->duration(), 2.0f);
    // Seven frames have run, and the first had no time, so 1.5 s have passed. Both early moves are
    // complete, but the action added late keeps the sequence running.
    frames.run(4, kDt);  // the second move ends 1.5 s after the start
    EXPECT_EQ(target->getPosition(), (eng::Vec2{10, 10}));
    EXPECT_EQ(target->numberOfRunningActions(), 1u);
    // Two more frames reach 2.0 s, the grown duration: the late move adds its 5 and the sequence
    // ends.
    frames.run(2, kDt);
    EXPECT_EQ(target->getPosition(), (eng::Vec2{15, 10}));
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    EXPECT_EQ(fired, 1);

    // An empty sequence is over at once.
    target->runAction(CCSequenceEx::create());
    frames.step(kDt);
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, SequenceExCarriesTheOvershootIntoTheNextAction) {
    eng::Node* target = node();
    CCSequenceEx* sequence = CCSequenceEx::create();
    sequence->addAction(eng::MoveBy::create(0.3f, {10, 0}));
    sequence->addAction(eng::MoveBy::create(1.0f, {0, 100}));
    target->runAction(sequence);
    frames.run(3, kDt);  // the first move has run 0.5 s: 0.2 s into the second
    // 0.2 s of a 1 s move over 100 gives 20. If the second action started only when the frame
    // noticed the first had ended, y would still be 0.
    EXPECT_FLOAT_EQ(target->getPosition().y, 20);
}

TEST_F(CustomActionsTest, RepeatForeverExFiresEachInterval) {
    struct Case {
        float interval;
        double dt;
        int frames;
        int fired;
    };
    // The count is the time run divided by the interval. In the third case 4 frames of 0.25 s make
    // 1 s, and 1 / 0.2 = 5, so one of the four frames has to fire twice.
    const Case cases[] = {
        {0.25f, 0.25, 4, 4},   // four times a second
        {0.2f, 0.05, 20, 5},   // five times in a second
        {0.2f, 0.25, 4, 5},    // a frame longer than the interval: the remainder is kept
        {0.0f, 0.25, 3, 3},    // no interval: once a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", dt " << c.dt);
        eng::Node* target = node();
        int fired = 0;
        target->runAction(CCRepeatForeverEx::create(counter(fired), c.interval));
        frames.run(c.frames, c.dt);
        EXPECT_EQ(fired, c.fired);
        frames.run(40, 0.25);
        EXPECT_EQ(target->numberOfRunningActions(), 1u) << "never done";
        // Stops the action before fired, which it refers to, goes out of scope at the end of this
        // round.
        target->removeFromParentAndCleanup();
    }
    // With no action to repeat there is nothing to create.
    EXPECT_EQ(CCRepeatForeverEx::create(nullptr, 1), nullptr);
}

TEST_F(CustomActionsTest, RepeatRollWrapsAroundAtTheLimit) {
    struct Case {
        int direction;
        eng::Vec2 start;
        float distance, limit, reset;
        eng::Vec2 quarter, half, end;
    };
    // A roll past the limit goes on from reset with the overshoot kept. Rolling down from 100 by
    // 300, half way is -50, which is 50 past limit 0, so it shows 200 - 50 = 150. At the end it
    // lands exactly on 0 and wraps to 200, whereas the second case, rolling up, stays at its limit
    // 50 half way and wraps only beyond it.
    const Case cases[] = {
        {RollDir_DecreaseX, {100, 5}, 300, 0, 200, {25, 5}, {150, 5}, {200, 5}},
        {RollDir_IncreaseX, {0, 5}, 100, 50, -50, {25, 5}, {50, 5}, {0, 5}},
        {RollDir_IncreaseY, {5, 10}, 40, 100, 0, {5, 20}, {5, 30}, {5, 50}},
        {RollDir_DecreaseY, {5, 0}, 30, -20, 20, {5, -7.5f}, {5, -15}, {5, 10}},
        {7, {1, 2}, 30, 0, 0, {1, 2}, {1, 2}, {1, 2}},  // not a direction: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        eng::Node* target = node();
        target->setPosition(c.start);
        target->runAction(CCRepeatRoll::create(c.direction, c.distance, 1.0f, c.limit, c.reset));
        // The first tick is t = 0, so two frames reach a quarter, three a half and five the end.
        frames.run(2, kDt);
        EXPECT_EQ(target->getPosition(), c.quarter);
        frames.step(kDt);
        EXPECT_EQ(target->getPosition(), c.half);
        frames.run(2, kDt);
        EXPECT_EQ(target->getPosition(), c.end);
        // The action with the unknown direction must also end after its duration, not only leave
        // the node in place.
        EXPECT_EQ(target->numberOfRunningActions(), 0u);
        target->removeFromParentAndCleanup();
    }
}

TEST_F(CustomActionsTest, TimeRollingCountsOnATextOnly) {
    CUIText* text = CUIText::create();
    scene()->addChild(text);
    text->runAction(CCTimeRolling::create(1.0f, 0, 100));
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        frames.step(kDt);
        shown.push_back(text->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "25", "50", "75", "100"}));
    // The span from -3.4e38 to 3.4e38 is 6.8e38, more than a float can hold, so a difference kept
    // in a float would become infinite and spoil the final value.
    text->runAction(CCTimeRolling::create(1.0f, -3.4e38f, 3.4e38f));
    frames.run(5, kDt);
    EXPECT_EQ(text->GetText().size(), 39u) << "the largest float fits the text";
    EXPECT_EQ(text->GetText().substr(0, 4), "3399");  // 3.4e38 as a float

    eng::Node* plain = node();
    plain->runAction(CCTimeRolling::create(1.0f, 0, 100));
    // The box appears as soon as the action is run on a node that is not a text, before any frame;
    // the action is then over after the next frame.
    EXPECT_EQ(boxes.count("Assert error"), 1);
    frames.step(kDt);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, TextureProgressTimerRunsTheProgress) {
    CUITexture* texture = CUITexture::create();
    scene()->addChild(texture);
    texture->runAction(CCUITextureProgressTimer::create(1.0f, 0.5f, 1.5f));
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        frames.step(kDt);
        progress.push_back(texture->GetProgress());
    }
    // Values above 1 are ignored by the texture.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.75f, 1.0f, 1.0f, 1.0f}));
    eng::Node* plain = node();
    plain->runAction(CCUITextureProgressTimer::create(1.0f, 0, 1));
    frames.run(5, kDt);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    // Unlike the rolling number, this action runs out quietly on a node of another kind.
    EXPECT_EQ(boxes.boxes.size(), 0u);
}

// A child that tells when it is destroyed.
struct WatchedChild : eng::Node {
    explicit WatchedChild(bool& destroyed) : destroyed_(destroyed) {}
    ~WatchedChild() override { destroyed_ = true; }
    // Refers to the test's flag, which therefore has to outlive the node.
    bool& destroyed_;
};

TEST_F(CustomActionsTest, RemoveChildRemovesAndKeepsAlive) {
    struct Case {
        float removeTime, keepTime;
        int removedIn, destroyedIn, doneIn;  // frames after the run, the first tick being 1
    };
    // Frame f sees (f - 1) * 0.25 s. Both times count from the start of the action: with 1 and 2
    // the child leaves in frame 5 and dies in frame 9. With 0.5 and 0.2 the keep time has already
    // passed at removal, so both happen in frame 3.
    const Case cases[] = {
        {1, 0, 5, 5, 5},
        {1, 2, 5, 9, 9},
        {0.5f, 0.2f, 3, 3, 3},
        {0.2f, 0.5f, 2, 3, 3},
        {0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remove at " << c.removeTime << ", keep until " << c.keepTime);
        eng::Node* parent = node();
        bool destroyed = false;
        auto* child = new WatchedChild(destroyed);
        parent->addChild(child, 0, 7);
        // Gives up the test's own count, leaving the parent, and later the action, to keep the
        // child alive. Otherwise destroyed could not turn true.
        child->release();
        parent->runAction(CCRemoveChild::create(7, c.removeTime, c.keepTime));
        int removedIn = 0, destroyedIn = 0, doneIn = 0;
        for (int frame = 1; frame <= 12; ++frame) {
            frames.step(kDt);
            // Each event is noted in the first frame that shows it, and 0 would mean that it did
            // not happen. Twelve frames go past the latest one expected, 9.
            if (!removedIn && !parent->getChildByTag(7)) removedIn = frame;
            if (!destroyedIn && destroyed) destroyedIn = frame;
            if (!doneIn && parent->numberOfRunningActions() == 0) doneIn = frame;
        }
        EXPECT_EQ(removedIn, c.removedIn);
        EXPECT_EQ(destroyedIn, c.destroyedIn);
        EXPECT_EQ(doneIn, c.doneIn);
        parent->removeFromParentAndCleanup();
    }
}

TEST_F(CustomActionsTest, RemoveChildStoppedEarlyReleasesTheKeptChild) {
    eng::Node* parent = node();
    bool destroyed = false;
    auto* child = new WatchedChild(destroyed);
    parent->addChild(child, 0, 7);
    child->release();
    parent->runAction(CCRemoveChild::create(7, 0.25f, 5));
    // The second frame, at 0.25 s, takes the child from its parent. With a keep time of 5 s, only
    // the action still holds it.
    frames.run(2, kDt);
    EXPECT_FALSE(destroyed);
    // Stopping must give the child up at once rather than leave it held until a keep time that
    // will not come.
    parent->stopAllActions();
    EXPECT_TRUE(destroyed);
}

TEST_F(CustomActionsTest, ExecuteScriptFunctionCallsANamedFunctionOnly) {
    CScriptSystem* scripts = CScriptSystem::SharedManager();
    scripts->Init();
    CUIWindowManager::SharedManager()->Init(cc::GameWindowServices());
    // The two functions add different amounts, so the final number tells which of them ran: 11 is
    // one call of each.
    ASSERT_EQ(scripts->DoString("calls = 0 function Main_Tick() calls = calls + 1 end "
                                "Ui = {} function Ui.Tick() calls = calls + 10 end"),
              1);
    eng::Node* target = node();
    // A plain name and a dotted one are called. The rest must run nothing: executing "calls = 99"
    // as code would spoil the sum.
    for (const char* name : {"Main_Tick", "Ui.Tick", "", "Main_Tick() os.exit", "calls = 99"})
        target->runAction(CCExecuteScriptFunction::create(name));
    frames.step(kDt);
    lua_State* L = eng::ScriptEngineManager::shared()->engine()->luaState();
    lua_getglobal(L, "calls");
    EXPECT_EQ(lua_tonumber(L, -1), 11);
    // Takes the pushed value off again, so the shared Lua stack is left as it was found.
    lua_pop(L, 1);
    EXPECT_TRUE(logs.contains("\"Main_Tick() os.exit\" is not a script function name"));
    EXPECT_TRUE(logs.contains("\"calls = 99\" is not a script function name"));
    // Refused names must finish their actions too, not leave them running on the node.
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
}

}  // namespace
