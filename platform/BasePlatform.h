// The native side of the bridge to the distribution channel's platform shell: the
// channel's configuration and login results, kept process-wide, the own-channel account
// the login messages carry, the channel fields of the login-time messages, and the calls
// into the shell, which go through a PlatformShell (the desktop one until the JNI bridge
// is installed).
#pragma once

#include <string>

#include "engine/base/Object.h"

class PktCS_ReqGetAccount;
class PktCS_ReqRegister;
class PktCS_ReqLogin;

// The channel numbers the core tells apart.
enum PlatformType : int {
    PLATFORM_TYPE_VX = 200100100,  // the maker's own account system
    PLATFORM_TYPE_200100200 = 200100200,
    PLATFORM_TYPE_QIHOO360 = 200100300,
    PLATFORM_TYPE_200100500 = 200100500,
    PLATFORM_TYPE_200100600 = 200100600,
    PLATFORM_TYPE_200101000 = 200101000,
    PLATFORM_TYPE_200102200 = 200102200,
    PLATFORM_TYPE_PPS = 200102600,
    PLATFORM_TYPE_200102700 = 200102700,
};

// The process-wide channel number of the usage-report codes (PLATFORM_ID x 100 + n).
extern int PLATFORM_ID;
// The package type text of the channel configuration ("ApkType").
extern std::string PACKAGE_TYPE;

namespace cc {

// The static methods of the shell's platform handler class that the core calls.
class PlatformShell {
public:
    virtual ~PlatformShell() = default;
    virtual std::string getMacAddress() = 0;
    virtual std::string getPacageInfo() = 0;
    virtual std::string getAndroidDeviceTypeString() = 0;
    virtual void updateAPK(const std::string& address) = 0;
    virtual void loginGame() = 0;
    virtual void createRole() = 0;
    virtual void enterGame() = 0;
    virtual void sendDefaultDataToSdk(const std::string& json) = 0;
};

// The shell of the desktop and of the tests: device facts come from its settings, and
// every call that would reach the channel SDK writes one log line naming the call.
class DesktopPlatformShell : public PlatformShell {
public:
    struct Settings {
        std::string macAddress = "000000000000";
        std::string packageInfo = "cardcore.desktop";
        std::string deviceType = "desktop";
    };

    std::string getMacAddress() override { return settings.macAddress; }
    std::string getPacageInfo() override { return settings.packageInfo; }
    std::string getAndroidDeviceTypeString() override { return settings.deviceType; }
    void updateAPK(const std::string& address) override;
    void loginGame() override;
    void createRole() override;
    void enterGame() override;
    void sendDefaultDataToSdk(const std::string& json) override;

    Settings settings;
};

}  // namespace cc

class BasePlatform {
public:
    static BasePlatform* sharedPlatform();
    static void purgeShared();
    static void purgePlatform() { purgeShared(); }

    // The shell the calls go to; null restores the desktop shell. Stays owned by the caller.
    void SetShell(cc::PlatformShell* shell);
    cc::PlatformShell* GetShell() { return m_shell; }
    cc::DesktopPlatformShell& GetDesktopShell() { return m_desktopShell; }

    // The channel configuration: main channel id, sub-channel id (path number) and package
    // type; also sets PLATFORM_ID for the channel (unchanged for a channel not listed).
    void SetChannelInfo(const std::string& mainChannelId, const std::string& subChannelId,
                        const std::string& apkType);
    // The distribution channel number; 0 until the shell has configured the channel.
    int getPlatFormType() const { return m_platformType; }
    void setPlatFormType(int type);
    const std::string& getPlatFormId() const { return m_platformId; }
    const std::string& getPathNo() const { return m_pathNo; }

    // The address of the platform information server (a setting).
    void SetPlatformServerAddress(const std::string& address) { m_platformServerAddress = address; }
    // The platform information request: the server address, the client version, the
    // channel and, when there is one, the sub-channel.
    std::string GetPlatformServerAddress() const;

    // The channel login result.
    bool isLogined() const { return m_logined; }
    void setLogined(bool logined) { m_logined = logined; }
    // The member id parsed as a 64-bit number (0 when there is none).
    long long getUin() const;
    const std::string& getUinText() const { return m_uin; }
    bool haveUin() const { return !m_uin.empty(); }
    // Stores the member id and raises GED_UIN_GET.
    void setUin(const std::string& uin);
    // Stores the session token, except on the channels whose token comes only from the
    // channel login.
    void setToken(const std::string& token);
    const std::string& getSessonId() const { return m_token; }
    const std::string& getNickName() const { return m_nickName; }
    void setNickName(const std::string& name) { m_nickName = name; }
    const std::string& getUserName() const { return m_userName; }
    void setUserName(const std::string& name) { m_userName = name; }
    const std::string& getAuthCode() const { return m_authCode; }
    void setAuthCode(const std::string& code) { m_authCode = code; }

    // The maker's own account (channel 200100100), as far as the login messages carry it.
    bool IsQuickLoginMode() const { return m_quickLogin; }
    void SetQuickLoginMode(bool quick) { m_quickLogin = quick; }
    long long GetAccountID() const { return m_accountId; }
    const std::string& GetAccountName() const { return m_accountName; }
    const std::string& GetAuthTicket() const { return m_authTicket; }
    void SetAccount(long long id, const std::string& name, const std::string& ticket);

    // The channel fields of the login-time messages.
    void SetGetAccountMsgValue(PktCS_ReqGetAccount& message) const;
    void SetRegisterMsgValue(PktCS_ReqRegister& message) const;
    void SetReqLoginMsgValue(PktCS_ReqLogin& message) const;

    // The platform-info exchange (channels 200100300, 200100500 and 200102700; nothing
    // elsewhere): sends the token and the MAC for the channel's member id.
    void sendReqUinMsg();
    // Runs sendReqUinMsg once, 0.3 seconds from now.
    void reGetSpecialToken();

    // Calls into the shell.
    std::string getMacAddress() { return m_shell->getMacAddress(); }
    std::string getPacageInfo() { return m_shell->getPacageInfo(); }
    std::string getDeviceTypeString() { return m_shell->getAndroidDeviceTypeString(); }
    void updateAPK(const std::string& address) { m_shell->updateAPK(address); }
    void loginGame() { m_shell->loginGame(); }
    void sendDefaultDataToSdk(const std::string& json) { m_shell->sendDefaultDataToSdk(json); }
    // The shell hears of a new role and of entering the game on channel 200102600 only.
    void SendGameRegisterToSDK();
    void SendGameEnterToSDK();

private:
    BasePlatform();
    ~BasePlatform();

    cc::DesktopPlatformShell m_desktopShell;
    cc::PlatformShell* m_shell = &m_desktopShell;
    // The scheduler target of the delayed platform-info request.
    eng::Object* m_timerTarget = nullptr;
    bool m_uinTimerScheduled = false;

    int m_platformType = 0;
    std::string m_platformId;
    std::string m_pathNo;
    std::string m_platformServerAddress;

    bool m_logined = false;
    std::string m_uin;
    std::string m_userName;
    std::string m_nickName;
    std::string m_token;
    std::string m_authCode;

    bool m_quickLogin = true;
    long long m_accountId = -1;
    std::string m_accountName;
    std::string m_authTicket;
};
