// The Download game state.
#pragma once

#include "app/GameStateBase.h"

class CGameStateDownload : public CGameStateBase {
public:
    int GetType() override { return GameState_Download; }
    int Update(float dt) override;
    void OnActive() override;
    void OnShutdown() override;
    void AppEnterForeground() override;
    void AppEnterBackground() override;
};
