// The Login game state: clears the model and the session when entered, raises the login
// scheduling signal after a requested delay, and sends the register and login requests.
#pragma once

#include "app/GameStateBase.h"

class CGameStateLogin : public CGameStateBase {
public:
    // What SendRegistData returns when the chosen vocation is outside 0..4 (nothing sent),
    // and the text the calling script function raises then.
    static constexpr int kVocationUnqualified = -1;
    static constexpr const char* kVocationError = "PktCS_ReqRegister::set_actorcast(value unqualified)!";

    int GetType() override { return GameState_Login; }
    int Update(float dt) override;
    void OnActive() override;
    void OnShutdown() override {}
    void AppEnterForeground() override;
    void AppEnterBackground() override {}

    // GED_LOGIN_SCHEDULING once, `delay` seconds from now (never for a delay <= 0).
    void RequestLoginScheduling(float delay);
    void StopLoginScheduling() { m_loginDelay = 0; }
    float GetLoginDelay() const { return m_loginDelay; }

    // The register request from the user data: 1 when handed to the network manager, 0
    // when it could not be, kVocationUnqualified for a vocation outside 0..4.
    int SendRegistData();
    // The login request; `fresh` starts a new own-account session instead of resuming.
    void SendLoginData(bool fresh);

private:
    float m_loginDelay = 0;
    float m_loginElapsed = 0;
};
