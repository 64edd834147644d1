// The GameState table: the current state, the state changes and their argument checks.
#include <gtest/gtest.h>

#include "BindingsFixture.h"
#include "app/GameStateManager.h"
#include "events/GameEventSystem.h"
#include "ui/UIWindowManager.h"

namespace {

// Adds a way to see which events a state change has queued.
class GameStateFunctionsTest : public cc::testing::BindingsFixture {
protected:
    // The names of the events queued since the last call.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> names;
        CGameEventSystem* events = CGameEventSystem::SharedManager();
        // The observer holds a reference to the local list, so it has to be removed before the
        // function returns.
        events->SetDeliveryObserver([&](const sCommand& command) { names.push_back(command.data->name); });
        // An update with no elapsed time delivers what is queued, which also empties the queue for
        // the next call.
        events->update(0.0f);
        events->SetDeliveryObserver(nullptr);
        return names;
    }
};

// Walks through the four states. The new state can be read at once, before its event has been
// delivered.
TEST_F(GameStateFunctionsTest, ScriptsChooseTheState) {
    EXPECT_EQ(eval("GameState:GetGameState()"), "-1");
    const struct {
        const char* call;
        const char* state;
        const char* event;
    } changes[] = {
        {"GameState:StateChangeToLogin()", "1", "GED_GAME_STATE_LOGIN"},
        {"GameState:StateChangeToRun()", "2", "GED_GAME_STATE_RUN"},
        {"GameState:StateChangeToCombat()", "3", "GED_GAME_STATE_COMBAT"},
        {"GameState:StateChangeToDownload()", "0", "GED_GAME_STATE_DOWNLOAD"},
    };
    // Each pass must find exactly one event. The last row leaves the game in the download state,
    // which the repeated request below relies on.
    for (const auto& change : changes) {
        EXPECT_EQ(eval(change.call), "none") << change.call;
        EXPECT_EQ(eval("GameState:GetGameState()"), change.state) << change.call;
        EXPECT_EQ(takeEvents(), std::vector<std::string>{change.event}) << change.call;
    }
    // Asking for the state the game is in changes nothing.
    EXPECT_EQ(eval("GameState:StateChangeToDownload()"), "none");
    EXPECT_TRUE(takeEvents().empty());
}

// A dot call passes no table, and Global is a table of the wrong type; both are refused.
TEST_F(GameStateFunctionsTest, TheTableMustBeTheFirstArgument) {
    EXPECT_EQ(eval("GameState.GetGameState()"),
              "error: ToLua Error 'CScriptFuntionGameState::GetGameState' Param 1 is not GameState.");
    EXPECT_EQ(eval("GameState.StateChangeToRun(Global)"),
              "error: ToLua Error 'CScriptFuntionGameState::StateChangeToRun' Param 1 is not GameState.");
    // The refused StateChangeToRun has left the state at -1.
    EXPECT_EQ(eval("GameState:GetGameState()"), "-1");
}

}  // namespace
