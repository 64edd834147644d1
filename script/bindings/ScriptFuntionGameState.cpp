#include "script/bindings/ScriptFuntionGameState.h"

#include "app/GameStateBase.h"
#include "app/GameStateManager.h"

namespace {

CGameStateManager* states() { return CGameStateManager::SharedManager(); }

// -1 until a script has chosen the first state.
int GetGameState() { return states()->GetCurrGameStateType(); }

void StateChangeToDownload() { states()->ChangeGameState(GameState_Download); }
void StateChangeToLogin() { states()->ChangeGameState(GameState_Login); }
void StateChangeToRun() { states()->ChangeGameState(GameState_Run); }
void StateChangeToCombat() { states()->ChangeGameState(GameState_Combat); }

constexpr cc::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetGameState),
    CC_SCRIPT_FN(StateChangeToDownload),
    CC_SCRIPT_FN(StateChangeToLogin),
    CC_SCRIPT_FN(StateChangeToRun),
    CC_SCRIPT_FN(StateChangeToCombat),
};

}  // namespace

const cc::script::BindingClass CScriptFuntionGameState::Functions{kTableName, kClassName, kFunctions};
