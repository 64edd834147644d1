#include "script/bindings/GlobalScriptFuntion_Platform.h"

#include <tolua++.h>

#include "platform/BasePlatform.h"
#include "script/GameScriptRegister.h"

namespace {

BasePlatform* platform() { return BasePlatform::sharedPlatform(); }

bool Is_Logined() { return platform()->isLogined(); }
void SendReqUin() { platform()->sendReqUinMsg(); }
bool IsUinReady() { return platform()->haveUin(); }
// The channel bridge takes these two texts on no channel: the arguments are checked and
// nothing else happens.
void SendGameInfoToSDK(const char* /*first*/, const char* /*second*/) {}

constexpr cc::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(Is_Logined),
    CC_SCRIPT_FN(SendReqUin),
    CC_SCRIPT_FN(IsUinReady),
    CC_SCRIPT_FN(SendGameInfoToSDK),
};

}  // namespace

const cc::script::BindingClass CGlobalScriptFuntion_Platform::Functions{kTableName, kClassName, kFunctions};

void CGlobalScriptFuntion_Platform::ScriptRegister() {
    lua_State* L = cc::script::engineLuaState();
    if (!L) return;
    tolua_open(L);
    GameScripPlatformTypeReg(L);
    cc::script::registerTable(L, kTableName, {&Functions});
}
