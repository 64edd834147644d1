#include "app/GameStateCombat.h"

#include "script/ScriptSystem.h"

int CGameStateCombat::Update(float dt) {
    // Combat playback's own per-frame update comes first once it exists.
    CScriptSystem::SharedManager()->Update(dt);
    return 1;
}
void CGameStateCombat::OnActive() {}
void CGameStateCombat::OnShutdown() {}
void CGameStateCombat::AppEnterForeground() {}
void CGameStateCombat::AppEnterBackground() {}
