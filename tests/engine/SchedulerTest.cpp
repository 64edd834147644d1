/*
 * Checks the order, lifetime and timing of the scheduler's callbacks by stepping it by hand with
 * fixed frame times. Probes append their name and frame time to a shared log, and a hook lets them
 * change the schedule in the middle of a pass. Retain counts show who holds a target: the fixture
 * keeps one count per probe, and the scheduler adds a single one while the target has entries.
 * Frame times such as 0.25 and 0.125 are exact in binary, so the sums and comparisons need no
 * tolerance.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Scheduler;

// A target that records "name:dt" and may run a hook during its update.
struct Probe : eng::Object {
    Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void update(float dt) override {
        // Five characters keep three decimals: 0.25 prints as "0.250000" and is cut to "0.250".
        log_->push_back(name_ + ":" + std::to_string(dt).substr(0, 5));
        // The hook runs after the entry is logged, so a probe that unschedules things still shows
        // its own call.
        if (hook) hook();
    }
    std::vector<std::string>* log_;
    std::string name_;
    std::function<void()> hook;
};

class SchedulerTest : public ::testing::Test {
protected:
    // The scheduler goes first, while the probes it may still hold are alive through the fixture's
    // own count. The log outlives both, since members are destroyed after this body.
    ~SchedulerTest() override {
        scheduler->release();
        for (Probe* p : probes) p->release();
    }
    // The count from new belongs to the fixture, so a retain count of 1 in the tests means that
    // the scheduler no longer holds the probe.
    Probe* probe(const std::string& name) {
        probes.push_back(new Probe(&calls, name));
        return probes.back();
    }
    Scheduler* scheduler = new Scheduler();
    std::vector<Probe*> probes;
    std::vector<std::string> calls;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInsertionThenTimers) {
    Probe* actions = probe("actions");
    Probe* net = probe("net");
    Probe* state = probe("state");
    Probe* ui = probe("ui");
    Probe* plain = probe("plain");
    scheduler->scheduleUpdate(plain, 0, false);
    // An interval of 0 fires on each update. Although this timer is added second, it runs after
    // the updates of all priorities.
    scheduler->schedule(plain, [&](float) { calls.push_back("timer"); }, 0);
    scheduler->scheduleUpdate(net, -1024, false);
    scheduler->scheduleUpdate(state, -1023, false);
    scheduler->scheduleUpdate(ui, -1023, false);  // a tie: after state
    scheduler->scheduleUpdate(actions, INT_MIN, false);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"actions:0.250", "net:0.250", "state:0.250", "ui:0.250",
                                               "plain:0.250", "timer"}));
}

TEST_F(SchedulerTest, HoldsOneRetainPerTargetUntilAfterThePass) {
    Probe* a = probe("a");
    scheduler->scheduleUpdate(a, 0, false);
    scheduler->schedule(a, [](float) {}, 1.0f);
    // The two counts are the fixture's and the scheduler's; the update and the timer share the
    // latter.
    EXPECT_EQ(a->retainCount(), 2u) << "one count for the target, whatever its entries";
    scheduler->scheduleUpdate(a, 5, false);  // already scheduled: ignored
    EXPECT_EQ(a->retainCount(), 2u);
    a->hook = [&] {
        scheduler->unscheduleAllForTarget(a);
        EXPECT_EQ(a->retainCount(), 2u) << "released only after the pass";
    };
    scheduler->update(0.5f);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(scheduler->targetCount(), 0u);
}

// An object that, when it dies, unschedules another target.
struct DropsOnDeath : eng::Object {
    DropsOnDeath(Scheduler* scheduler, eng::Object* other) : scheduler_(scheduler), other_(other) {}
    ~DropsOnDeath() override { scheduler_->unscheduleUpdate(other_); }
    Scheduler* scheduler_;
    eng::Object* other_;
};

TEST_F(SchedulerTest, TargetsThatComeAndGoKeepTheirOwnStateAndCounts) {
    Probe* a = probe("a");
    Probe* b = probe("b");
    // Each target arrives with its own paused state, however often targets came and went
    // before it.
    for (int round = 0; round < 3; ++round) {
        // Pausing ends with the entry: once a is unscheduled it reads as not paused, and b,
        // arriving next, must not inherit the state.
        scheduler->scheduleUpdate(a, 0, true);
        EXPECT_TRUE(scheduler->isTargetPaused(a));
        scheduler->unscheduleUpdate(a);
        EXPECT_FALSE(scheduler->isTargetPaused(a));
        EXPECT_EQ(a->retainCount(), 1u);
        scheduler->scheduleUpdate(b, 0, false);
        EXPECT_FALSE(scheduler->isTargetPaused(b));
        EXPECT_EQ(b->retainCount(), 2u);
        scheduler->update(0.25f);
        scheduler->unscheduleUpdate(b);
        EXPECT_EQ(b->retainCount(), 1u);
    }
    // Only b was unpaused and scheduled when update ran, which gives one call in each of the three
    // rounds.
    EXPECT_EQ(calls, (std::vector<std::string>(3, "b:0.250")));
    EXPECT_EQ(scheduler->targetCount(), 0u);

    // A target whose release drops another one: both go, each once.
    auto* dying = new DropsOnDeath(scheduler, b);
    scheduler->scheduleUpdate(b, 0, false);
    scheduler->scheduleUpdate(dying, 0, false);
    // This gives up the test's count and leaves the scheduler's as the last one. The next
    // unscheduleUpdate therefore destroys the object, whose destructor calls unscheduleUpdate
    // again for b while the first call is still at work.
    dying->release();
    scheduler->unscheduleUpdate(dying);
    EXPECT_EQ(b->retainCount(), 1u);
    EXPECT_EQ(scheduler->targetCount(), 0u);
}

TEST_F(SchedulerTest, EntryUnscheduledDuringPassIsNeverCalledAgain) {
    Probe* first = probe("first");
    Probe* second = probe("second");
    scheduler->scheduleUpdate(first, 0, false);
    scheduler->scheduleUpdate(second, 1, false);
    int timerCalls = 0;
    Scheduler::TimerId timer = scheduler->schedule(second, [&](float) { ++timerCalls; }, 0);
    // The first update removes the later update and the timer of the same pass.
    first->hook = [&] {
        // Both entries are due later in the same pass, so the scheduler has to notice the removal
        // before it reaches them.
        scheduler->unscheduleUpdate(second);
        scheduler->unschedule(timer);
    };
    scheduler->update(0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"first:0.250"});
    EXPECT_EQ(timerCalls, 0);
    EXPECT_FALSE(scheduler->isUpdateScheduled(second));
    EXPECT_EQ(second->retainCount(), 1u);
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfRunsOnce) {
    Probe* bridge = probe("bridge");
    int runs = 0;
    Scheduler::TimerId id = 0;
    // The callback takes id by reference, because the value is assigned only after schedule has
    // returned. The elapsed time first passes 0.3 on the third frame, at 0.375; the eight frames
    // cover 1.0 s, long enough for a second firing if the removal failed.
    id = scheduler->schedule(bridge, [&](float) {
        ++runs;
        scheduler->unschedule(id);
    }, 0.3f);
    for (int i = 0; i < 8; ++i) scheduler->update(0.125f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(bridge->retainCount(), 1u);
}

TEST_F(SchedulerTest, AdditionsDuringPassStartNextFrame) {
    Probe* a = probe("a");
    Probe* late = probe("late");
    int timerCalls = 0;
    a->hook = [&] {
        // On the second frame late is already scheduled, so the hook adds nothing and the timer
        // count stays at 1.
        if (scheduler->isUpdateScheduled(late)) return;
        scheduler->scheduleUpdate(late, -5, false);  // would sort first, but waits a frame
        scheduler->schedule(late, [&](float) { ++timerCalls; }, 0);
    };
    scheduler->scheduleUpdate(a, 0, false);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"a:0.250"});
    EXPECT_EQ(timerCalls, 0);
    calls.clear();
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late:0.250", "a:0.250"}));
    EXPECT_EQ(timerCalls, 1);
}

TEST_F(SchedulerTest, PausedTargetsKeepEntriesButGetNoCalls) {
    Probe* a = probe("a");
    int timerCalls = 0;
    scheduler->scheduleUpdate(a, 0, true);
    // The last argument asks for an unpaused timer, but the target is already known as paused and
    // that state wins for its new entry as well.
    scheduler->schedule(a, [&](float) { ++timerCalls; }, 0, Scheduler::kRepeatForever, 0, false);
    EXPECT_TRUE(scheduler->isTargetPaused(a)) << "a known target keeps its paused state";
    scheduler->update(0.25f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(timerCalls, 0);
    scheduler->resumeTarget(a);
    scheduler->update(0.25f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(timerCalls, 1);
}

TEST_F(SchedulerTest, TimeScaleMultipliesEveryCallbackOnceAndZeroStopsTime) {
    Probe* a = probe("a");
    std::vector<float> timerDts;
    scheduler->scheduleUpdate(a, 0, false);
    scheduler->schedule(a, [&](float dt) { timerDts.push_back(dt); }, 0);
    scheduler->setTimeScale(2.0f);
    scheduler->update(0.125f);
    // A scale of 0 does not suppress the calls: update and timer still run, with a frame time of
    // 0.
    scheduler->setTimeScale(0.0f);
    scheduler->update(0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0.250", "a:0.000"}));
    EXPECT_EQ(timerDts, (std::vector<float>{0.25f, 0.0f}));
}

TEST_F(SchedulerTest, TimedCallbacksHonourIntervalDelayAndRepeat) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> firingFrames;  // 1-based frames of 0.25 s
    };
    // The repeat count is the number of firings after the first, so 0 means one call and 2 means
    // three. With a delay the first firing comes when the delay ends: 0.25 s is frame 1, then each
    // 0.5 s adds two frames, giving 1, 3 and 5. Without a delay the first firing waits one
    // interval, so 0.5 s starts at frame 2.
    const Case cases[] = {
        {"every frame", 0, Scheduler::kRepeatForever, 0, {1, 2, 3, 4, 5, 6}},
        {"every 0.5 s", 0.5f, Scheduler::kRepeatForever, 0, {2, 4, 6}},
        {"once after 0.75 s", 0, 0, 0.75f, {3}},
        {"delay then two more", 0.5f, 2, 0.25f, {1, 3, 5}},
        {"one repeat", 0.25f, 1, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        Probe* target = probe(c.what);
        std::vector<int> fired;
        int frame = 0;
        scheduler->schedule(target, [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 6; ++frame) scheduler->update(0.25f);
        EXPECT_EQ(fired, c.firingFrames) << c.what;
        // The callback refers to fired and frame, which end with this loop round, so an endless
        // timer must be gone before the next case steps the scheduler.
        scheduler->unscheduleAllForTarget(target);
        EXPECT_EQ(target->retainCount(), 1u) << c.what;
    }
}

TEST_F(SchedulerTest, KeyedTimerReplacesTheTargetsTimerOfThatKey) {
    Probe* a = probe("a");
    int old = 0, replacement = 0;
    scheduler->schedule(a, [&](float) { ++old; }, 0, Scheduler::kRepeatForever, 0, false, "tick");
    scheduler->schedule(a, [&](float) { ++replacement; }, 0, Scheduler::kRepeatForever, 0, false, "tick");
    scheduler->update(0.25f);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(replacement, 1);
    // Replacing the timer neither adds a count nor drops the target; unscheduling the key later
    // removes the last entry and gives the count back.
    EXPECT_EQ(a->retainCount(), 2u);
    scheduler->unschedule(a, "tick");
    EXPECT_FALSE(scheduler->isScheduled(a, "tick"));
    EXPECT_EQ(a->retainCount(), 1u);
}

}  // namespace
