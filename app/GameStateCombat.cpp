/*
 * Advances the combat dispatcher and then the scripts by the same frame time.
 */
#include "app/GameStateCombat.h"

#include "combat/CombatDispatcher.h"
#include "platform/BasePlatform.h"
#include "player/UserData.h"
#include "script/ScriptSystem.h"

int CGameStateCombat::Update(float dt) {
    CCombatDispatcher::SharedDispatcher()->update(dt);
    CScriptSystem::SharedManager()->Update(dt);
    return 1;
}

void CGameStateCombat::OnActive() {}
void CGameStateCombat::OnShutdown() {}

// Records the same item as the run state does after a short absence.
void CGameStateCombat::AppEnterForeground() { CUserData::sharedUserData()->AddCollectDataItem(PLATFORM_ID * 100 + 1); }

void CGameStateCombat::AppEnterBackground() {}
