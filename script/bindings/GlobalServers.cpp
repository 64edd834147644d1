// Global functions: game server addresses, web addresses and opening an address.
#include "platform/BasePlatform.h"
#include "player/UserData.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Out;

// The game server the scripts offer when nothing else is known (a build setting), and its
// port.
constexpr const char* kDefaultServerAddress = "127.0.0.1";
constexpr const char* kDefaultServerPort = "6379";

// The address and port set by SetLoginInfo, and its third text.
void GetConnectData(Out& out) {
    CUserData* user = CUserData::sharedUserData();
    out.values(user->GetServerAddress(), user->GetServerPort(), user->GetThirdLoginText());
}

void GetConnectDefaultData(Out& out) { out.values(kDefaultServerAddress, kDefaultServerPort); }

// Scripts cannot change the web addresses: the arguments are checked and nothing changes.
void SetGameUrlByKey(const char* /*key*/, const char* /*address*/) {}

// The platform shell opens the address (the desktop one writes a log line).
void OpenURL(const char* address) { BasePlatform::sharedPlatform()->openURL(address); }

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetConnectData),
    CC_SCRIPT_FN(GetConnectDefaultData),
    CC_SCRIPT_FN(SetGameUrlByKey),
    CC_SCRIPT_FN(OpenURL),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Servers{kTableName, kClassName, kFunctions};
