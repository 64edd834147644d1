// The player model's view of the platform (player/PlayerPlatform.h): the process-wide
// platform bridge and the game's audio manager, each created on first use as before.
// Installed when the program starts.
#include "platform/BasePlatform.h"
#include "platform/services/GameAudioManager.h"
#include "player/PlayerPlatform.h"

namespace {

// Asked again on each call, so the adapter keeps no platform pointer, and constructing it during
// static initialization does not touch the platform object.
BasePlatform* bridge() { return BasePlatform::sharedPlatform(); }

// Stateless adapter: the player model calls the interface, and nearly every method hands its
// arguments straight to the platform object and returns the answer unchanged.
class BridgePlayerPlatform final : public cc::PlayerPlatform {
public:
    int getPlatFormType() override { return bridge()->getPlatFormType(); }
    // This and the package type come from PLATFORM_ID and PACKAGE_TYPE directly, without going
    // through bridge().
    int GetReportChannel() override { return PLATFORM_ID; }
    std::string GetPackageType() override { return PACKAGE_TYPE; }
    std::string GetPlatformServerAddress() override { return bridge()->GetPlatformServerAddress(); }

    bool IsQuickLoginMode() override { return bridge()->IsQuickLoginMode(); }
    long long GetAccountID() override { return bridge()->GetAccountID(); }
    std::string GetAccountName() override { return bridge()->GetAccountName(); }
    std::string GetAuthTicket() override { return bridge()->GetAuthTicket(); }
    void SetGetAccountMsgValue(PktCS_ReqGetAccount& message) override { bridge()->SetGetAccountMsgValue(message); }

    long long getUin() override { return bridge()->getUin(); }
    std::string getUinText() override { return bridge()->getUinText(); }
    std::string getNickName() override { return bridge()->getNickName(); }
    void setUin(const std::string& uin) override { bridge()->setUin(uin); }
    void setToken(const std::string& token) override { bridge()->setToken(token); }
    void reGetSpecialToken() override { bridge()->reGetSpecialToken(); }

    std::string getMacAddress() override { return bridge()->getMacAddress(); }
    std::string getPacageInfo() override { return bridge()->getPacageInfo(); }
    std::string getDeviceTypeString() override { return bridge()->getDeviceTypeString(); }

    void updateAPK(const std::string& address) override { bridge()->updateAPK(address); }
    void loginGame() override { bridge()->loginGame(); }
    void sendDefaultDataToSdk(const std::string& json) override { bridge()->sendDefaultDataToSdk(json); }
    void SendGameRegisterToSDK() override { bridge()->SendGameRegisterToSDK(); }

    void SetBackgroundMusicEnable(bool on) override { CGameAudioManager::SharedManager()->SetBackgroundMusicEnable(on); }
    void SetEffectEnable(bool on) override { CGameAudioManager::SharedManager()->SetEffectEnable(on); }
};

// Must stay above the flag below: globals of one source file are initialized in order of
// declaration, so the object exists before its address is handed out.
BridgePlayerPlatform g_bridgePlayerPlatform;
// The comma expression makes the call and then yields true; the flag exists to run it during
// static initialization. The order between source files is not fixed, so another file's static
// initializer cannot count on the adapter being installed.
const bool g_playerPlatformInstalled = (cc::SetPlayerPlatform(&g_bridgePlayerPlatform), true);

}  // namespace
