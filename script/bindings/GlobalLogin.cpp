// Global functions: the login flow, the device-wide user data and the accounts.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GameStateLogin.h"
#include "app/GameStateManager.h"
#include "platform/BasePlatform.h"
#include "platform/VXAccountManager.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Out;
using eng::script::Rest;

// The one user data object that the account, server and newcomer functions here share.
CUserData* user() { return CUserData::sharedUserData(); }

// The login state, whether or not it is the current state.
CGameStateLogin* loginState() {
    // The cast is unchecked: it relies on the GameState_Login entry being a CGameStateLogin.
    // Callers test the result for null and then do nothing.
    return static_cast<CGameStateLogin*>(CGameStateManager::SharedManager()->GetGameState(GameState_Login));
}

// The game server the connection uses (the network manager reads it from the user data),
// and a third text kept for GetConnectData.
void SetLoginInfo(const char* address, const char* port, const char* third) {
    user()->SetLoginInfo(address, port, third);
}

// Keys are compared exactly, including case, so "password" does not match "passWord". An unknown
// key returns no value. "vocation" comes back as a number, the others as text.
void GetUserAccountInfo(Out& out, const char* key) {
    CUserData* data = user();
    if (std::strcmp(key, "uuid") == 0)
        out.text(data->GetAccountUUID());
    else if (std::strcmp(key, "passWord") == 0)
        out.text(data->GetPassword());
    else if (std::strcmp(key, "userName") == 0)
        out.text(data->GetUserName());
    else if (std::strcmp(key, "macAddr") == 0)
        out.text(data->GetMac());
    else if (std::strcmp(key, "vocation") == 0)
        out.number(data->GetVocation());
}

// The value is a text for the texts and a number for "vocation"; a value of the other
// kind changes nothing.
void SetUserAccountInfo(const char* key, Rest value) {
    CUserData* data = user();
    // The position of the first argument after the key. Argument 1 is the script table and 2 the
    // key, so the value is argument 3.
    const int at = value.first();
    // Handled before the text check below, which would turn a number away.
    if (std::strcmp(key, "vocation") == 0) {
        if (value.isNumber(at)) data->SetVocation(value.integer(at));
        return;
    }
    if (!value.isText(at)) return;
    // "macAddr" can be read through GetUserAccountInfo but has no branch here, so setting it
    // changes nothing. This function does not call SaveUserData; scripts have a separate function
    // for that.
    if (std::strcmp(key, "uuid") == 0)
        data->SetAccountUUID(value.text(at));
    else if (std::strcmp(key, "passWord") == 0)
        data->SetPassword(value.text(at));
    else if (std::strcmp(key, "userName") == 0)
        data->SetUserName(value.text(at));
}

void GetUserData() { user()->GetUserData(); }
void SaveUserData() { user()->SaveUserData(); }
void CreateNewUserData() { user()->CreateNewUserData(); }
void InitAccountInfo() { user()->InitAccountInfo(nullptr); }

// Only the unqualified vocation result is raised as a script error; any other result is dropped,
// and a missing login state sends nothing. The message goes through "%s" so that a percent sign in
// it is not read as a format.
void SendRegistData(Out& out) {
    if (CGameStateLogin* state = loginState()) {
        if (state->SendRegistData() == CGameStateLogin::kVocationUnqualified)
            out.fail("%s", CGameStateLogin::kVocationError);
    }
}

// Leaving the argument out means true, so a script has to pass false explicitly.
void SendLoginData(std::optional<bool> fresh) {
    if (CGameStateLogin* state = loginState()) state->SendLoginData(fresh.value_or(true));
}

void RequestLoginScheduling(float seconds) {
    if (CGameStateLogin* state = loginState()) state->RequestLoginScheduling(seconds);
}

void StopLoginScheduling() {
    if (CGameStateLogin* state = loginState()) state->StopLoginScheduling();
}

int GetNewcomerSchedule() { return user()->GetNewcomerSchedule(); }
void SetNewcomerSchedule(int schedule) { user()->SetNewcomerSchedule(schedule); }
int GetMaxNewcomerSchedule() { return user()->GetMaxNewcomerSchedule(); }
void SetMaxNewcomerSchedule(int schedule) { user()->SetMaxNewcomerSchedule(schedule); }
// The comparison is strict: step 3 of 5 gives 1, step 5 of 5 gives 0. The result is a number, and
// Lua treats 0 as true, so scripts must compare it with 0 or 1 instead of testing it directly. The
// same holds for IsOnline.
int IsNewcomer() { return user()->GetNewcomerSchedule() < user()->GetMaxNewcomerSchedule() ? 1 : 0; }

int IsPerfectChipPrefered() { return user()->GetPerfectChipPrefered(); }
// Saves the user data at once, whereas the newcomer setters above only pass the value on.
void SetPerfectChipPrefered(int value) {
    user()->SetPerfectChipPrefered(value);
    user()->SaveUserData();
}

bool GetIdleTimerEnable() { return user()->IsIdleTimer(); }
// Any number other than 0 means online, negative ones included.
void SetOnline(int online) { user()->SetOnline(online != 0); }
int IsOnline() { return user()->IsOnline() ? 1 : 0; }

VXAccountManager* accounts() { return VXAccountManager::shared(); }

// The own-channel account: name, password, the account service's base address.
void RequestAccountData(const char* name, const char* password, const char* baseAddress) {
    accounts()->RequestAccountData(name, password, baseAddress);
}

bool IsQuickLoginMode() { return accounts()->IsQuickLoginMode(); }
void SetQuickLoginMode(bool quick) { accounts()->SetQuickLoginMode(quick); }
void SaveAccountData() { accounts()->SaveAccountData(); }
void LoadAccountData() { accounts()->LoadAccountData(); }
void ClearAccountData() { accounts()->ClearAccountData(); }
bool IsAccountValid() { return accounts()->IsAccountValid(); }

// Returns the name, then the id as text. A Lua number held as a double is exact only up to 2^53,
// so a larger id could change its last digits: 9007199254740993 would become 9007199254740992.
void GetAccountData(Out& out) {
    // The longest 64-bit value takes 20 characters with its sign, plus the terminator, so 24 bytes
    // are enough.
    char id[24];
    std::snprintf(id, sizeof id, "%lld", accounts()->GetAccountID());
    out.values(accounts()->GetAccountName(), id);
}

// Any number other than 0 asks to bind, and 0 passes false.
void ReqBindPlatAccount(int bind) { CPlayerData::SharedData()->ReqBindPlatAccount(bind != 0); }
void AccountBindSuccessSetDocument() { CPlayerData::SharedData()->AccountBindSuccessSetDocument(); }

// Scripts reach only the functions listed here; user, loginState and accounts are helpers and stay
// out.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(SetLoginInfo),
    CC_SCRIPT_FN(GetUserAccountInfo),
    CC_SCRIPT_FN(SetUserAccountInfo),
    CC_SCRIPT_FN(GetUserData),
    CC_SCRIPT_FN(SaveUserData),
    CC_SCRIPT_FN(CreateNewUserData),
    CC_SCRIPT_FN(InitAccountInfo),
    CC_SCRIPT_FN(SendRegistData),
    CC_SCRIPT_FN(SendLoginData),
    CC_SCRIPT_FN(RequestLoginScheduling),
    CC_SCRIPT_FN(StopLoginScheduling),
    CC_SCRIPT_FN(GetNewcomerSchedule),
    CC_SCRIPT_FN(SetNewcomerSchedule),
    CC_SCRIPT_FN(GetMaxNewcomerSchedule),
    CC_SCRIPT_FN(SetMaxNewcomerSchedule),
    CC_SCRIPT_FN(IsNewcomer),
    CC_SCRIPT_FN(IsPerfectChipPrefered),
    CC_SCRIPT_FN(SetPerfectChipPrefered),
    CC_SCRIPT_FN(GetIdleTimerEnable),
    CC_SCRIPT_FN(SetOnline),
    CC_SCRIPT_FN(IsOnline),
    CC_SCRIPT_FN(RequestAccountData),
    CC_SCRIPT_FN(IsQuickLoginMode),
    CC_SCRIPT_FN(SetQuickLoginMode),
    CC_SCRIPT_FN(SaveAccountData),
    CC_SCRIPT_FN(LoadAccountData),
    CC_SCRIPT_FN(ClearAccountData),
    CC_SCRIPT_FN(IsAccountValid),
    CC_SCRIPT_FN(GetAccountData),
    CC_SCRIPT_FN(ReqBindPlatAccount),
    CC_SCRIPT_FN(AccountBindSuccessSetDocument),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Login{kTableName, kClassName, kFunctions};
