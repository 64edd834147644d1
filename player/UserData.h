// The device-wide user data: the settings and account identity kept in the engine's
// user-default store (sound switches, tutorial progress, the chip preference, the idle
// timer, the quick-login account), the game server address, and the two session values
// of the current login.
#pragma once

#include <cstdint>
#include <string>

class CUserData {
public:
    // The user-default keys.
    static constexpr const char* kKeyFirstInit = "IsFirstInit";
    static constexpr const char* kKeyBgMusic = "BgMusicEnable";
    static constexpr const char* kKeySoundEffect = "SoundEffectEnable";
    static constexpr const char* kKeyNewcomer = "Newcomer";
    static constexpr const char* kKeyPerfectChip = "PerfectChipPrefered";
    static constexpr const char* kKeyIdleTimer = "IdleTimer";
    static constexpr const char* kKeyEverLoginedServer = "EverLoginedServer";
    // The quick-login account's UUID text, kept so that a restart logs in to the same
    // account instead of creating a new one.
    static constexpr const char* kKeyAccountUUID = "AccountUUID";

    // The account platform before the platform layer has been asked.
    static constexpr int kDefaultAccountPlatform = 200100200;
    // The secret that holds the password of the quick-login account, and its value when the
    // key material does not name one.
    static constexpr const char* kPasswordSecret = "account.placeholder-password";
    static constexpr const char* kDefaultPassword = "&%&%&%";

    static CUserData* sharedUserData();
    static void purgeShared();

    // Where the game server is (the script function SetLoginInfo sets all three).
    void SetLoginInfo(const std::string& address, const std::string& port, const std::string& third);
    const std::string& GetServerAddress() const { return m_serverAddress; }
    const std::string& GetServerPort() const { return m_serverPort; }
    const std::string& GetThirdLoginText() const { return m_thirdLoginText; }

    // The account identity the register and login messages carry.
    const std::string& GetAccountUUID() const { return m_accountUUID; }
    void SetAccountUUID(const std::string& uuid) { m_accountUUID = uuid; }
    const std::string& GetPassword() const { return m_password; }
    void SetPassword(const std::string& password) { m_password = password; }
    const std::string& GetUserName() const { return m_userName; }
    void SetUserName(const std::string& name) { m_userName = name; }
    int GetVocation() const { return m_vocation; }
    void SetVocation(int vocation) { m_vocation = vocation; }

    // The account becomes the given UUID text, or a new random one when none is given; the
    // password becomes the quick-login password. The UUID is saved in the user defaults.
    void InitAccountInfo(const char* uuid);
    static std::string PlaceholderPassword();
    // True when the last InitAccountInfo could not save the account: a restart would not
    // find it and would make a new one.
    bool AccountSaveFailed() const { return m_accountSaveFailed; }

    // The session of the current login; -1 when there is none.
    int GetSessionKey() const { return m_sessionKey; }
    int GetSessionUoid() const { return m_sessionUoid; }
    void SetSessionKey(int key) { m_sessionKey = key; }
    void SetSessionValues(int key, int uoid) {
        m_sessionKey = key;
        m_sessionUoid = uoid;
    }
    void ClearSession() { SetSessionValues(-1, -1); }

    int GetNewcomerSchedule() const { return m_newcomerSchedule; }
    // Stores the tutorial step and saves the user data.
    void SetNewcomerSchedule(int schedule);
    int GetMaxNewcomerSchedule() const { return m_maxNewcomerSchedule; }
    void SetMaxNewcomerSchedule(int schedule) { m_maxNewcomerSchedule = schedule; }

    bool IsBgMusicEnable() const { return m_bgMusicEnable; }
    void SetBgMusicEnable(bool on) { m_bgMusicEnable = on; }
    bool IsSoundEffectEnable() const { return m_soundEffectEnable; }
    void SetSoundEffectEnable(bool on) { m_soundEffectEnable = on; }
    int GetPerfectChipPrefered() const { return m_perfectChipPrefered; }
    void SetPerfectChipPrefered(int value) { m_perfectChipPrefered = value; }
    bool IsIdleTimer() const { return m_idleTimer; }
    // Whether the scripts have marked the player online; kept for this run only.
    void SetOnline(bool online) { m_online = online; }
    bool IsOnline() const { return m_online; }
    void SetIdleTimer(bool on) { m_idleTimer = on; }

    int GetAccountPlatform() const { return m_accountPlatform; }
    void SetAccountPlatform(int platform) { m_accountPlatform = platform; }

    // The device MAC text: the cached one, else the platform shell's (asked once).
    const std::string& GetMac();
    // The first 12 characters of the channel member id, padded with '0' to 12.
    std::string GetUinMac() const;
    long long GetAccountID();
    std::string GetAccountName();
    // Local time as "%d-%d-%d %d:%d" (year, month 1-12, day, hour, minute).
    std::string GetCurrentTime() const;

    // Builds the usage-report line of a report kind and keeps it as the last line.
    const std::string& AddCollectDataItem(int kind);
    const std::string& GetLastCollectData() const { return m_lastCollectData; }
    // A usage report succeeded: the stamp of the pending report kind is written.
    void SendSuccess();

    // Writes the switches and the tutorial step to the user defaults and flushes.
    void SaveUserData();
    // Reads the user defaults and applies the two sound switches to the audio manager.
    void GetUserData();
    void CreateNewUserData();

private:
    CUserData();

    std::string m_serverAddress;
    std::string m_serverPort;
    std::string m_accountUUID;
    std::string m_password;
    bool m_accountSaveFailed = false;
    std::string m_userName;
    std::string m_reservedText;
    std::string m_thirdLoginText;
    std::string m_mac;
    int m_vocation = 0;
    int m_sessionKey = -1;
    int m_sessionUoid = -1;
    int m_newcomerSchedule = 0;
    int m_maxNewcomerSchedule = 0;
    bool m_bgMusicEnable = true;
    bool m_soundEffectEnable = true;
    int m_perfectChipPrefered = 0;
    bool m_idleTimer = false;
    bool m_online = false;
    int m_accountPlatform = kDefaultAccountPlatform;
    std::string m_lastCollectData;
};
