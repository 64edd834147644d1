// What the player model asks of the platform bridge: the channel and its report number,
// the account the player logs in with, the channel member, the device texts of the usage
// reports, the few calls into the shell the answers make, and the sound switches of the
// user settings. The platform bridge installs its own when the program starts.
#pragma once

#include <string>

#include "common/PlatformTypes.h"

class PktCS_ReqGetAccount;

namespace cc {

class PlayerPlatform {
public:
    virtual ~PlayerPlatform() = default;

    // The channel: its number (a PlatformType; 0 until the shell has configured it), the
    // channel number of the usage-report codes and the package type text.
    virtual int getPlatFormType() = 0;
    virtual int GetReportChannel() = 0;
    virtual std::string GetPackageType() = 0;
    // The platform information request address.
    virtual std::string GetPlatformServerAddress() = 0;

    // The maker's own account.
    virtual bool IsQuickLoginMode() = 0;
    virtual long long GetAccountID() = 0;
    virtual std::string GetAccountName() = 0;
    virtual std::string GetAuthTicket() = 0;
    // The channel fields of the account request.
    virtual void SetGetAccountMsgValue(PktCS_ReqGetAccount& message) = 0;

    // The channel member: its id as a number and as text, its nickname; the answers store
    // the id and the session token, and ask for the platform-info exchange again.
    virtual long long getUin() = 0;
    virtual std::string getUinText() = 0;
    virtual std::string getNickName() = 0;
    virtual void setUin(const std::string& uin) = 0;
    virtual void setToken(const std::string& token) = 0;
    virtual void reGetSpecialToken() = 0;

    // The device, as the shell reports it.
    virtual std::string getMacAddress() = 0;
    virtual std::string getPacageInfo() = 0;
    virtual std::string getDeviceTypeString() = 0;

    // Calls into the shell.
    virtual void updateAPK(const std::string& address) = 0;
    virtual void loginGame() = 0;
    virtual void sendDefaultDataToSdk(const std::string& json) = 0;
    virtual void SendGameRegisterToSDK() = 0;

    // The sound switches of the user settings.
    virtual void SetBackgroundMusicEnable(bool on) = 0;
    virtual void SetEffectEnable(bool on) = 0;
};

// The installed platform (the platform bridge's, from the program's start); stays owned by
// the caller.
void SetPlayerPlatform(PlayerPlatform* platform);
PlayerPlatform* GetPlayerPlatform();

}  // namespace cc
