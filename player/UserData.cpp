/*
 * Loads the settings and account identity from the user defaults on first use, keeps them in one
 * lazily built object and writes them back. The constructor picks between reading stored data and
 * creating a new account; both paths end in InitAccountInfo, which settles the UUID and password
 * and flushes. Identity getters choose their source by channel through the installed platform, so
 * that platform has to be set before the first sharedUserData call. The remaining methods build
 * usage-report lines and stamp a report once it has succeeded.
 */
#include "player/UserData.h"

#include <uuid/uuid.h>

#include <cstdio>
#include <cstdlib>

#include "common/BuildConstants.h"
#include "engine/base/Log.h"
#include "engine/res/UserDefaults.h"
#include "player/PlayerData.h"
#include "player/PlayerPlatform.h"
#include "player/WallClock.h"
#include "res/keys/KeyMaterial.h"

namespace {

CUserData* g_userData = nullptr;

std::string newRandomUUID() {
    uuid_t bytes;
    uuid_generate(bytes);
    // 36 characters of UUID text plus the terminating NUL.
    char text[37] = {};
    uuid_unparse_lower(bytes, text);
    return text;
}

}  // namespace

CUserData* CUserData::sharedUserData() {
    if (!g_userData) g_userData = new CUserData();
    return g_userData;
}

// Nothing is saved here: setter changes not yet written are lost, and pointers or references taken
// from the old object dangle. The next sharedUserData call builds a new one from the user
// defaults.
void CUserData::purgeShared() {
    delete g_userData;
    g_userData = nullptr;
}

CUserData::CUserData() {
    m_accountPlatform = cc::GetPlayerPlatform()->getPlatFormType();
    // Only the value 1, which CreateNewUserData stores, counts as an existing installation; an
    // absent key reads as 0 and leads to a new account.
    if (eng::UserDefaults::shared()->getIntegerForKey(kKeyFirstInit, 0) == 1) {
        GetUserData();
    } else {
        CreateNewUserData();
    }
}

void CUserData::SetLoginInfo(const std::string& address, const std::string& port, const std::string& third) {
    m_serverAddress = address;
    m_serverPort = port;
    m_thirdLoginText = third;
}

std::string CUserData::PlaceholderPassword() {
    if (const cc::KeyMaterial* keys = cc::keyMaterial()) {
        if (const std::string* secret = keys->secret(kPasswordSecret)) return *secret;
    }
    return kDefaultPassword;
}

// A null uuid requests a new random account. The text is written back even when it was just read
// from the store, and a failed flush leaves the new identity usable in memory for this run.
void CUserData::InitAccountInfo(const char* uuid) {
    m_accountUUID = uuid ? uuid : newRandomUUID();
    m_password = PlaceholderPassword();
    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    defaults->setStringForKey(kKeyAccountUUID, m_accountUUID);
    m_accountSaveFailed = !defaults->flush();
    if (m_accountSaveFailed) eng::log("CUserData: cannot save the account in the user defaults");
}

// SaveUserData writes the whole group of settings, so switch changes made earlier through the
// plain setters reach the store here too.
void CUserData::SetNewcomerSchedule(int schedule) {
    m_newcomerSchedule = schedule;
    SaveUserData();
}

const std::string& CUserData::GetMac() {
    // An empty answer leaves the cache empty, so the platform is asked again on the next call.
    if (m_mac.empty()) m_mac = cc::GetPlayerPlatform()->getMacAddress();
    return m_mac;
}

std::string CUserData::GetUinMac() const {
    // A longer id is cut and a shorter one filled on the right: "12345" becomes "123450000000".
    std::string text = cc::GetPlayerPlatform()->getUinText().substr(0, 12);
    text.resize(12, '0');
    return text;
}

long long CUserData::GetAccountID() {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    long long id = 0;
    if (platform->getPlatFormType() == PLATFORM_TYPE_VX) {
        id = platform->IsQuickLoginMode() ? std::atoll(GetMac().c_str()) : platform->GetAccountID();
    } else {
        id = platform->getUin();
    }
    // An id of -1 from either branch means no usable id, and the platform's own account id
    // replaces it.
    return id == -1 ? platform->GetAccountID() : id;
}

std::string CUserData::GetAccountName() {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    std::string name;
    if (platform->getPlatFormType() == PLATFORM_TYPE_VX) {
        name = platform->IsQuickLoginMode() ? GetMac() : platform->GetAccountName();
    } else {
        name = platform->getNickName();
    }
    // Every source empty: the account id in decimal stands in for the name.
    return name.empty() ? std::to_string(GetAccountID()) : name;
}

std::string CUserData::GetCurrentTime() const {
    // tm counts years from 1900 and months from 0, hence the two additions below. Nothing is
    // zero-padded: 5 March 2024, 09:07 gives "2024-3-5 9:7".
    const std::tm local = cc::LocalTime(cc::WallSeconds());
    char text[64] = {};
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

// The returned reference is to the stored last line, so the next call overwrites what it shows;
// copy it to keep it.
const std::string& CUserData::AddCollectDataItem(int kind) {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    const std::string& version = cc::clientVersionText();
    const std::string appId = platform->getPacageInfo();
    const std::string deviceType = platform->getDeviceTypeString();
    const std::string mac = GetMac();
    const std::string now = GetCurrentTime();
    const int server = CPlayerData::SharedData()->getLoginServerId();
    // This first pass only measures. The second needs the same format and arguments, and one byte
    // more for the NUL, which the final resize drops again. A negative size, meaning a formatting
    // error, ends as an empty line.
    const int size = std::snprintf(nullptr, 0, "%s,%s,%s,%d,%s,%s,%s,%d", appId.c_str(), mac.c_str(),
                                   deviceType.c_str(), kind, now.c_str(), version.c_str(), "zh", server);
    std::string line(size > 0 ? size_t(size) + 1 : 1, '\0');
    std::snprintf(line.data(), line.size(), "%s,%s,%s,%d,%s,%s,%s,%d", appId.c_str(), mac.c_str(),
                  deviceType.c_str(), kind, now.c_str(), version.c_str(), "zh", server);
    line.resize(size > 0 ? size_t(size) : 0);
    m_lastCollectData = line;
    return m_lastCollectData;
}

void CUserData::SendSuccess() {
    CPlayerData* player = CPlayerData::SharedData();
    const int pending = player->GetCollectDataType();
    const int channel = cc::GetPlayerPlatform()->GetReportChannel();
    // Report kinds are the channel number times 100 plus a step. With channel 7, a pending 701
    // stamps the game opening and 702 the login; other kinds stamp nothing.
    if (pending == channel * 100 + 1) {
        player->WriteCollecDataOpenGameToFile();
    } else if (pending == channel * 100 + 2) {
        player->WriteCollecDataLoginSuccessToFile();
    }
}

void CUserData::SaveUserData() {
    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    defaults->setIntegerForKey(kKeyNewcomer, m_newcomerSchedule);
    defaults->setBoolForKey(kKeyBgMusic, m_bgMusicEnable);
    defaults->setBoolForKey(kKeySoundEffect, m_soundEffectEnable);
    defaults->setIntegerForKey(kKeyPerfectChip, m_perfectChipPrefered);
    defaults->setBoolForKey(kKeyIdleTimer, m_idleTimer);
    if (!defaults->flush()) eng::log("CUserData: cannot save the user defaults");
}

// The switches must be read before they are passed to the platform. A store without an account
// UUID gets a new random one, which InitAccountInfo saves at once.
void CUserData::GetUserData() {
    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    m_newcomerSchedule = defaults->getIntegerForKey(kKeyNewcomer, 0);
    m_bgMusicEnable = defaults->getBoolForKey(kKeyBgMusic, true);
    m_soundEffectEnable = defaults->getBoolForKey(kKeySoundEffect, true);
    m_perfectChipPrefered = defaults->getIntegerForKey(kKeyPerfectChip, 0);
    m_idleTimer = defaults->getBoolForKey(kKeyIdleTimer, false);
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    platform->SetBackgroundMusicEnable(m_bgMusicEnable);
    platform->SetEffectEnable(m_soundEffectEnable);
    const std::string uuid = defaults->getStringForKey(kKeyAccountUUID, "");
    InitAccountInfo(uuid.empty() ? nullptr : uuid.c_str());
}

// The first-start mark is set before InitAccountInfo so that its flush covers both mark and UUID;
// SaveUserData then stores the current member values as the initial settings.
void CUserData::CreateNewUserData() {
    eng::UserDefaults::shared()->setIntegerForKey(kKeyFirstInit, 1);
    InitAccountInfo(nullptr);
    SaveUserData();
}
