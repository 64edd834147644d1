/*
 * Keeps two clocks going in the Run state: a stamina estimate worked out from the last server
 * answer, and a one-second tick. Both gather frame time in Update. The background and foreground
 * calls share m_lastClock to choose between carrying on and returning to Login.
 */
#include "app/GameStateRun.h"

#include <algorithm>
#include <cmath>

#include "app/GameStateManager.h"
#include "engine/base/Saturating.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/WallClock.h"

CGameStateRun::CGameStateRun() : m_lastClock(static_cast<int32_t>(cc::WallSeconds())) {}

int CGameStateRun::Update(float dt) {
    SendUpdateStaminaEvent(dt);
    LocalTimeUpdata(dt);
    return 1;
}

void CGameStateRun::AppEnterBackground() { m_lastClock = static_cast<int32_t>(cc::WallSeconds()); }

void CGameStateRun::AppEnterForeground() {
    const int32_t now = static_cast<int32_t>(cc::WallSeconds());
    // Unsigned, so a wall clock set back counts as a long absence: 5 seconds back gives
    // 4294967291, which leads to Login.
    const uint32_t away = static_cast<uint32_t>(now) - static_cast<uint32_t>(m_lastClock);
    m_lastClock = now;
    if (away < kStaleSessionSeconds) {
        CUserData::sharedUserData()->AddCollectDataItem(PLATFORM_ID * 100 + 1);
        CPlayerData::SharedData()->RequestUpdateStaminaValue();
    } else {
        CGameStateManager::SharedManager()->ChangeGameState(GameState_Login);
    }
}

void CGameStateRun::LocalTimeUpdata(float dt) {
    m_localTimeSum += dt;
    if (m_localTimeSum >= 1.0f) {
        m_localTimeSum = 0;
        CGameEventSystem::SharedManager()->PushCommand(GED_LOCAL_TIME_UPDATE);
    }
}

void CGameStateRun::SendUpdateStaminaEvent(float dt) {
    CPlayerData* player = CPlayerData::SharedData();
    const UserInfo* info = player->GetUserInfo();
    const float period = player->getStaminaRecoverTime();
    // Also keeps a zero period out of the division below.
    if (!info || period <= 0) return;
    m_timeSum += dt;
    if (m_timeSum < 0) m_timeSum = 0;
    if (m_timeSum < 1.0f) return;
    // Keeps the fraction: 1.25 leaves 0.25 for the next second.
    m_timeSum -= 1.0f;

    // The request time and the recovery period come from the server: the sums saturate.
    const long long since = eng::saturatingSub<long long>(cc::WallSeconds(),
                                                          static_cast<long long>(player->getRequestStaminaTime()));
    // With stamina 10, limit 50, a period of 300, 640 seconds since the request and a surplus of
    // 20, elapsed is 660, gained 2 and the remainder 60. The event then carries 240 seconds to the
    // next point and a count of 12.
    const long long elapsed = eng::saturatingCast<long long>(static_cast<double>(since) + m_surplusTime);
    const long long gained = eng::saturatingCast<long long>(std::floor(static_cast<double>(elapsed) / period));
    const long long remainder =
        eng::saturatingCast<long long>(static_cast<double>(elapsed) - static_cast<double>(gained) * period);
    const unsigned short limit = info->staminaLimit.get();
    const long long count = std::clamp<long long>(eng::saturatingAdd<long long>(info->stamina.get(), gained), 0, limit);
    player->setCurrentStaminaCount(static_cast<int>(count));
    CGameEventSystem::SharedManager()->PushCommand(GED_USER_DATA_CHANGED_STAMINA, period - static_cast<float>(remainder),
                                                   static_cast<int>(count), limit);
}
