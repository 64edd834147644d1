#include "app/GameStateDownload.h"

// The state's own work arrives with the subsystems it drives; until then it only takes
// part in the manager's state changes.
int CGameStateDownload::Update(float) { return 0; }
void CGameStateDownload::OnActive() {}
void CGameStateDownload::OnShutdown() {}
void CGameStateDownload::AppEnterForeground() {}
void CGameStateDownload::AppEnterBackground() {}
