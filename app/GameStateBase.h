// The game states: the four kinds and the interface every state implements. The game is
// in at most one state at a time; the game-state manager switches between them.
#pragma once

#include "player/GameStates.h"  // the state kinds, GameStateType

class CGameStateBase {
public:
    // Virtual, so that the manager can delete the states it owns through this interface.
    virtual ~CGameStateBase() = default;

    virtual int GetType() = 0;
    virtual int Update(float dt) = 0;
    virtual void OnActive() = 0;
    virtual void OnShutdown() = 0;
    virtual void AppEnterForeground() = 0;
    virtual void AppEnterBackground() = 0;
};
