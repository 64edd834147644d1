#include "app/GameStateRun.h"

// The state's own work arrives with the subsystems it drives; until then it only takes
// part in the manager's state changes.
int CGameStateRun::Update(float) { return 0; }
void CGameStateRun::OnActive() {}
void CGameStateRun::OnShutdown() {}
void CGameStateRun::AppEnterForeground() {}
void CGameStateRun::AppEnterBackground() {}
