#include "app/GameStateLogin.h"

// The state's own work arrives with the subsystems it drives; until then it only takes
// part in the manager's state changes.
int CGameStateLogin::Update(float) { return 0; }
void CGameStateLogin::OnActive() {}
void CGameStateLogin::OnShutdown() {}
void CGameStateLogin::AppEnterForeground() {}
void CGameStateLogin::AppEnterBackground() {}
