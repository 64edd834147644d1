/*
 * Offers the platform bridge's channel operations to scripts as a table of their own. Nearly all
 * functions forward straight to the shared BasePlatform; the mail window first looks up the friend
 * in the player data. ScriptRegister installs the table once the script engine has an interpreter.
 */
#include "script/bindings/GlobalScriptFuntion_Platform.h"

#include <tolua++.h>

#include <cinttypes>
#include <cstdio>

#include "platform/BasePlatform.h"
#include "player/PlayerData.h"
#include "script/GameScriptRegister.h"

namespace {

BasePlatform* platform() { return BasePlatform::sharedPlatform(); }

void Loginto() { platform()->login(); }
bool Is_Logined() { return platform()->isLogined(); }
void Check_Version() { platform()->checkVersion(); }
bool Is_VersionMatched() { return platform()->isVersionMatched(); }
void Enter_Center() { platform()->enterCenter(); }
void Enter_Forum() { platform()->enterForum(); }
void SendReqUin() { platform()->sendReqUinMsg(); }
bool IsUinReady() { return platform()->haveUin(); }
void SendGameInfoToSDK(const char* first, const char* second) { platform()->SendGameInfoToSDK(first, second); }

// The shell's mail window for the friend at that index of the friend list.
void ShowSendMailDlg(int index) {
    const sFriendData* pal = CPlayerData::SharedData()->GetFriendInfo(index);
    // An index without a friend opens no window.
    if (!pal) return;
    // Room for the largest unsigned 64-bit id, 20 digits, and its terminator.
    char id[24];
    std::snprintf(id, sizeof id, "%" PRIu64, static_cast<uint64_t>(pal->userId));
    platform()->ShowSendMailDlg(id, pal->name);
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(Loginto),
    CC_SCRIPT_FN(Is_Logined),
    CC_SCRIPT_FN(Check_Version),
    CC_SCRIPT_FN(Is_VersionMatched),
    CC_SCRIPT_FN(Enter_Center),
    CC_SCRIPT_FN(Enter_Forum),
    CC_SCRIPT_FN(SendReqUin),
    CC_SCRIPT_FN(IsUinReady),
    CC_SCRIPT_FN(SendGameInfoToSDK),
    CC_SCRIPT_FN(ShowSendMailDlg),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion_Platform::Functions{kTableName, kClassName, kFunctions};

void CGlobalScriptFuntion_Platform::ScriptRegister() {
    lua_State* L = cc::script::engineLuaState();
    // Without an interpreter the registration is skipped silently.
    if (!L) return;
    // tolua has to be opened before types and tables are registered through it.
    tolua_open(L);
    GameScripPlatformTypeReg(L);
    eng::script::registerTable(L, kTableName, {&Functions});
}
