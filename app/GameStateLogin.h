// The Login game state.
#pragma once

#include "app/GameStateBase.h"

class CGameStateLogin : public CGameStateBase {
public:
    int GetType() override { return GameState_Login; }
    int Update(float dt) override;
    void OnActive() override;
    void OnShutdown() override;
    void AppEnterForeground() override;
    void AppEnterBackground() override;
};
