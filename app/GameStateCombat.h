// The Combat game state.
#pragma once

#include "app/GameStateBase.h"

// Each frame runs the script system's update; entering, leaving and going to the background do
// nothing.
class CGameStateCombat : public CGameStateBase {
public:
    int GetType() override { return GameState_Combat; }
    int Update(float dt) override;
    void OnActive() override;
    void OnShutdown() override;
    void AppEnterForeground() override;
    void AppEnterBackground() override;
};
