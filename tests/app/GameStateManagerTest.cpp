/*
 * Drives a CGameStateManager with states that only record their calls, and compares the record
 * with the exact sequence expected. State hooks and event handlers append to one global list, so
 * their relative order is checked too. Events join the list when the event system processes its
 * commands, which the change helper does after each state change.
 */
#include "app/GameStateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NativeInit.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "ui/UIWindowManager.h"

namespace {

std::vector<std::string> g_calls;

class RecordingState : public CGameStateBase {
public:
    explicit RecordingState(int type) : type_(type) {}
    int GetType() override { return type_; }
    int Update(float) override {
        g_calls.push_back("update " + std::to_string(type_));
        return 0;
    }
    void OnActive() override { g_calls.push_back("active " + std::to_string(type_)); }
    void OnShutdown() override { g_calls.push_back("shutdown " + std::to_string(type_)); }
    void AppEnterForeground() override { g_calls.push_back("foreground " + std::to_string(type_)); }
    void AppEnterBackground() override { g_calls.push_back("background " + std::to_string(type_)); }

private:
    int type_;
};

// Records the event name followed by its arguments, for example "event GED_GAME_STATE_LOGIN
// Enter".
void recordEvent(const sCommand* command, int) {
    std::string text = std::string("event ") + command->data->name;
    for (const std::string& arg : command->args) text += " " + arg;
    g_calls.push_back(text);
}

class GameStateManagerTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and outlives each test, so it has to be emptied before the next one
        // records.
        g_calls.clear();
        CGameEventSystem::SharedManager()->Init();
        for (const char* name : {"GED_GAME_STATE_DOWNLOAD", "GED_GAME_STATE_LOGIN", "GED_GAME_STATE_RUN",
                                 "GED_GAME_STATE_COMBAT"}) {
            // Only events with a handler here reach the list. The combat event needs one as well,
            // because it is expected even though no combat state is registered.
            CGameEventSystem::SharedManager()->CommandHandleRegister(name, recordEvent, 0);
        }
        manager = new CGameStateManager();
        // Download, Login and Run only: the combat slot stays empty.
        for (int type = 0; type < 3; ++type) {
            states[type] = new RecordingState(type);
            EXPECT_TRUE(manager->RegisterGameState(states[type]));
        }
    }
    void TearDown() override {
        manager->release();
        cardcore_reset();
        EngineFixture::TearDown();
    }

    // Changes the state and delivers the events it raised.
    std::vector<std::string> change(int type) {
        // Clearing first limits the result to this one change, so a change to the current type
        // returns an empty list.
        g_calls.clear();
        manager->ChangeGameState(type);
        CGameEventSystem::SharedManager()->ProcessAllCommand();
        return g_calls;
    }

    CGameStateManager* manager = nullptr;
    RecordingState* states[3] = {};
};

using Calls = std::vector<std::string>;

TEST_F(GameStateManagerTest, RegistrationTakesOneStatePerValidType) {
    // Type 1 is already taken, while -1 and 4 lie just outside the valid range 0..3. The objects
    // are locals, so a manager that kept one would hold a pointer that dies with the test.
    RecordingState duplicate(1), negative(-1), tooLarge(4);
    EXPECT_FALSE(manager->RegisterGameState(&duplicate));
    EXPECT_FALSE(manager->RegisterGameState(&negative));
    EXPECT_FALSE(manager->RegisterGameState(&tooLarge));
    EXPECT_FALSE(manager->RegisterGameState(nullptr));
    EXPECT_EQ(manager->GetGameState(1), states[1]);
    // Null has two causes here: slot 3 is valid but empty, while -1 and 4 are no slots at all.
    EXPECT_EQ(manager->GetGameState(3), nullptr);
    EXPECT_EQ(manager->GetGameState(-1), nullptr);
    EXPECT_EQ(manager->GetGameState(4), nullptr);
    // Registering a state does not make it current; until the first change the type is -1.
    EXPECT_EQ(manager->GetCurrGameState(), nullptr);
    EXPECT_EQ(manager->GetCurrGameStateType(), -1);
}

TEST_F(GameStateManagerTest, ChangeGameStateSequence) {
    eng::Scheduler* scheduler = eng::Director::shared()->scheduler();
    struct Step {
        int type;
        float timeScaleBefore;
        Calls expected;
        int currentAfter;
        float timeScaleAfter;
    };
    // The steps run on one manager, so each starts from the state the previous one left and their
    // order matters. The time scale returns to 1 exactly in the steps that shut a state object
    // down: going from 1 to 2 turns 2.0 into 1.0, while going from the empty slot 3 to 0 leaves
    // 0.5.
    const Step steps[] = {
        {1, 2.0f, {"active 1", "event GED_GAME_STATE_LOGIN Enter"}, 1, 2.0f},
        // Already current: nothing at all, the time scale stays.
        {1, 2.0f, {}, 1, 2.0f},
        {2, 2.0f, {"shutdown 1", "active 2", "event GED_GAME_STATE_RUN Enter"}, 2, 1.0f},
        // A registered type without a state object: the event is still raised.
        {3, 0.5f, {"shutdown 2", "event GED_GAME_STATE_COMBAT Enter"}, 3, 1.0f},
        {0, 0.5f, {"active 0", "event GED_GAME_STATE_DOWNLOAD Enter"}, 0, 0.5f},
        // Outside 0..3: the current state is shut down and none is left, no event.
        {7, 2.0f, {"shutdown 0"}, 7, 1.0f},
        {-1, 2.0f, {}, -1, 2.0f},
        {0, 2.0f, {"active 0", "event GED_GAME_STATE_DOWNLOAD Enter"}, 0, 2.0f},
    };
    int index = 0;
    for (const Step& step : steps) {
        // Set anew for each step to a value other than 1, so that a reset can be told from a scale
        // left alone.
        scheduler->setTimeScale(step.timeScaleBefore);
        EXPECT_EQ(change(step.type), step.expected) << "step " << index;
        EXPECT_EQ(manager->GetCurrGameStateType(), step.currentAfter) << "step " << index;
        EXPECT_FLOAT_EQ(scheduler->timeScale(), step.timeScaleAfter) << "step " << index;
        ++index;
    }
}

TEST_F(GameStateManagerTest, UpdateRunsTheCurrentStateAndForegroundForwardsToIt) {
    CUIWindowManager::SharedManager();  // no root layer: initialisation is not delayed
    manager->update(0.1f);
    // The message is evaluated only when the check fails, and then the list has an entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(g_calls.empty()) << g_calls.front();
    change(2);
    // Drops the activation and the event recorded by the change, leaving only the three forwarded
    // calls to compare.
    g_calls.clear();
    manager->update(0.1f);
    manager->AppEnterForeground();
    manager->AppEnterBackground();
    EXPECT_EQ(g_calls, (Calls{"update 2", "foreground 2", "background 2"}));
    // The flag is static and outlives the manager, so it is set back to false for the tests that
    // follow.
    CGameStateManager::m_bGameInited = false;
}

}  // namespace
