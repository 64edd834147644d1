/*
 * Gives scripts the game state and the downloader through plain functions listed in one binding
 * table. Each call goes to the shared CGameStateManager, so nothing is kept here between calls.
 * The downloader functions fetch the download state anew each time and do nothing, or return no
 * value, when the manager has none.
 */
#include "script/bindings/ScriptFuntionGameState.h"

#include "app/GameStateBase.h"
#include "app/GameStateDownload.h"
#include "app/GameStateManager.h"

namespace {

CGameStateManager* states() { return CGameStateManager::SharedManager(); }

// -1 until a script has chosen the first state.
int GetGameState() { return states()->GetCurrGameStateType(); }

void StateChangeToDownload() { states()->ChangeGameState(GameState_Download); }
void StateChangeToLogin() { states()->ChangeGameState(GameState_Login); }
void StateChangeToRun() { states()->ChangeGameState(GameState_Run); }
void StateChangeToCombat() { states()->ChangeGameState(GameState_Combat); }

// The download state, whether or not it is the current state.
CGameStateDownload* download() { return static_cast<CGameStateDownload*>(states()->GetGameState(GameState_Download)); }

// Works in any current state, since download() looks the state up by type. The cast there relies
// on the manager holding a CGameStateDownload under GameState_Download.
void StartDownloader() {
    if (CGameStateDownload* state = download()) state->StartDownloader();
}
void StopDownloader() {
    if (CGameStateDownload* state = download()) state->StopDownloader();
}
// An empty optional means that there is no download state, which a script could not tell from a
// real state number such as 0.
std::optional<int> GetDownloaderState() {
    if (CGameStateDownload* state = download()) return state->GetDownloaderState();
    return std::nullopt;
}
std::optional<int> GetDownloadResTotalNum() {
    if (CGameStateDownload* state = download()) return state->GetDownloadResTotalNum();
    return std::nullopt;
}
std::optional<int> GetDownloadResNum() {
    if (CGameStateDownload* state = download()) return state->GetDownloadResNum();
    return std::nullopt;
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetGameState),
    CC_SCRIPT_FN(StateChangeToDownload),
    CC_SCRIPT_FN(StateChangeToLogin),
    CC_SCRIPT_FN(StateChangeToRun),
    CC_SCRIPT_FN(StateChangeToCombat),
    CC_SCRIPT_FN(StartDownloader),
    CC_SCRIPT_FN(StopDownloader),
    CC_SCRIPT_FN(GetDownloaderState),
    CC_SCRIPT_FN(GetDownloadResTotalNum),
    CC_SCRIPT_FN(GetDownloadResNum),
};

}  // namespace

const eng::script::BindingClass CScriptFuntionGameState::Functions{kTableName, kClassName, kFunctions};
