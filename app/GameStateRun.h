// The Run game state, the main game between combats: the client-side stamina clock that
// recomputes the stamina once per second of game time, the one-second local-time tick, and
// the foreground rule that sends a session left for a day or more back to Login.
#pragma once

#include <cstdint>

#include "app/GameStateBase.h"

class CGameStateRun : public CGameStateBase {
public:
    // A return to the foreground this long after leaving it or later needs a fresh login.
    static constexpr uint32_t kStaleSessionSeconds = 86400;

    CGameStateRun();

    int GetType() override { return GameState_Run; }
    int Update(float dt) override;
    void OnActive() override {}
    void OnShutdown() override {}
    void AppEnterForeground() override;
    void AppEnterBackground() override;

    float getTimeSum() const { return m_timeSum; }
    void setTimeSum(float seconds) { m_timeSum = seconds; }
    float getSurplusTime() const { return m_surplusTime; }
    void setSurplusTime(float seconds) { m_surplusTime = seconds; }
    float getLocalTimeSum() const { return m_localTimeSum; }
    void setLocalTimeSum(float seconds) { m_localTimeSum = seconds; }
    int32_t getLastClock() const { return m_lastClock; }

    // At most once per second of game time: the stamina regained since the last stamina
    // answer, clamped to 0..the limit, stored and raised as GED_USER_DATA_CHANGED_STAMINA.
    void SendUpdateStaminaEvent(float dt);
    // GED_LOCAL_TIME_UPDATE once a second has gathered (the fraction beyond is dropped).
    void LocalTimeUpdata(float dt);

private:
    float m_timeSum = 0;
    float m_surplusTime = 0;
    float m_localTimeSum = 0;
    int32_t m_lastClock = 0;
};
