// The native side of the bridge to the distribution channel's platform shell: the
// channel's configuration and login results, kept process-wide, the channel fields of the
// login-time messages, the shell's JSON entry points, and the calls into the shell, which go
// through a PlatformShell (the desktop one unless the JNI bridge is installed).
#pragma once

#include <string>

#include "common/PlatformTypes.h"
#include "engine/base/Object.h"
#include "platform/PlatformShell.h"

class PktCS_ReqGetAccount;
class PktCS_ReqRegister;
class PktCS_ReqLogin;

// The process-wide channel number of the usage-report codes (PLATFORM_ID x 100 + n).
extern int PLATFORM_ID;
// The package type text of the channel configuration ("ApkType").
extern std::string PACKAGE_TYPE;

class BasePlatform {
public:
    static BasePlatform* sharedPlatform();
    // Drops the bridge and, with it, the own-channel account (VXAccountManager).
    static void purgeShared();
    static void purgePlatform() { purgeShared(); }

    // The shell every BasePlatform starts with, now and after a purge (the JNI bridge
    // installs itself here when Java loads the library); null restores the desktop shell.
    // Also installed on the current one. Stays owned by the caller.
    static void SetDefaultShell(cc::PlatformShell* shell);
    // The shell this object's calls go to; null restores the default shell. Stays owned by
    // the caller.
    void SetShell(cc::PlatformShell* shell);
    cc::PlatformShell* GetShell() { return m_shell; }
    cc::DesktopPlatformShell& GetDesktopShell() { return m_desktopShell; }

    // The shell's entry points; each takes the JSON object the shell sends.
    // "MainChannelId", "SubChannelId", "ApkType": 1 when the JSON was read, 0 otherwise
    // (nothing changes then).
    int SetPlatformInfo(const std::string& json);
    // The channel login result: 1 when the JSON was read, 0 otherwise.
    int LoginPlatformResultCB(const std::string& json);
    // A mail the player wrote in the shell: "friendId", "emailContent" (UTF-8).
    void SendMail(const std::string& json);
    // The JSON object the channel's SDK asks for.
    std::string getGameData();

    // The channel configuration: main channel id, sub-channel id (path number) and package
    // type; also sets the platform server address and the resource path configuration
    // from the settings, PLATFORM_ID for the channel (unchanged for a channel not listed)
    // and the channel's SDK settings.
    void SetChannelInfo(const std::string& mainChannelId, const std::string& subChannelId,
                        const std::string& apkType);
    // The distribution channel number; 0 until the shell has configured the channel.
    int getPlatFormType() const { return m_platformType; }
    void setPlatFormType(int type);
    const std::string& getPlatFormId() const { return m_platformId; }
    const std::string& getPathNo() const { return m_pathNo; }

    // The address of the platform information server (kPLATFORM_SERVER_ADDRESS).
    void SetPlatformServerAddress(const std::string& address);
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

    // The maker's own account (channel 200100100), kept by VXAccountManager.
    bool IsQuickLoginMode() const;
    void SetQuickLoginMode(bool quick);
    long long GetAccountID() const;
    const std::string& GetAccountName() const;
    const std::string& GetAuthTicket() const;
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
    void login() { m_shell->loginPlatform(); }
    void checkVersion() { m_shell->checkVersion(); }
    bool isVersionMatched() { return m_shell->isVersionMatched() != 0; }
    void enterCenter() { m_shell->enterPlatformUserInfPage(); }
    void enterForum() { m_shell->enterPlatformForum(); }
    // Opens the shell's mail window for the friend: {"friendId": id, "friendName": the name
    // (game encoding) in UTF-8}.
    void ShowSendMailDlg(const std::string& friendId, const std::string& friendName);
    std::string getMacAddress() { return m_shell->getMacAddress(); }
    std::string getPacageInfo() { return m_shell->getPacageInfo(); }
    std::string getDeviceTypeString() { return m_shell->getAndroidDeviceTypeString(); }
    std::string getSystemVersionString() { return m_shell->getAndroidSystemVersionString(); }
    std::string getVersionString() { return m_shell->getVersion(); }
    void updateAPK(const std::string& address) { m_shell->updateAPK(address); }
    void loginGame() { m_shell->loginGame(); }
    void openURL(const std::string& address) { m_shell->openURL(address); }
    void sendDefaultDataToSdk(const std::string& json) { m_shell->sendDefaultDataToSdk(json); }
    // The shell hears of a new role and of entering the game on channel 200102600 only.
    void SendGameRegisterToSDK();
    void SendGameEnterToSDK();
    // No channel takes these.
    void SendGameInfoToSDK(const std::string& /*first*/, const std::string& /*second*/) {}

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

    bool m_logined = false;
    bool m_hasMember = false;
    std::string m_uin;
    std::string m_userName;
    std::string m_nickName;
    std::string m_token;
    std::string m_authCode;
};
