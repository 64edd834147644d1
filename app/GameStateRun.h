// The Run game state.
#pragma once

#include "app/GameStateBase.h"

class CGameStateRun : public CGameStateBase {
public:
    int GetType() override { return GameState_Run; }
    int Update(float dt) override;
    void OnActive() override;
    void OnShutdown() override;
    void AppEnterForeground() override;
    void AppEnterBackground() override;
};
