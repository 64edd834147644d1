/*
 * Keeps one channel configuration and login state for the process and turns them into request
 * fields and shell calls. The channel number steers the rest: whether setToken is heeded, whether
 * the nickname or the MAC goes into the account request, and whether the shell hears of a new
 * role. Configure the channel before storing a token or filling a message. The platform-info
 * request goes out at once or through a timer, whose flag and target belong to the object. The
 * default shell sits outside the object and so survives a purge.
 */
#include "platform/BasePlatform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/BuildConstants.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "platform/PlatformSettings.h"
#include "platform/VXAccountManager.h"
#include "player/UserData.h"

int PLATFORM_ID = 0;
std::string PACKAGE_TYPE;

namespace {

BasePlatform* g_platform = nullptr;
cc::PlatformShell* g_defaultShell = nullptr;

constexpr const char* kUinTimerKey = "sendReqUinMsg";
constexpr const char* kResPathConfigFile = "ResPath.xml";
constexpr float kUinRetryDelay = 0.3f;

struct ChannelPlatformId {
    int platformType;
    int platformId;
};

// PLATFORM_ID of each channel the core knows; any other channel leaves it unchanged.
constexpr ChannelPlatformId kChannelPlatformIds[] = {
    {200100100, 50}, {200100200, 8},  {200100300, 50}, {200100400, 50}, {200100500, 50},
    {200100600, 50}, {200100700, 50}, {200101000, 50}, {200102200, 50}, {200102600, 50},
    {200102700, 50}, {200102800, 50}, {200102900, 50}, {200180100, 50},
};

// Copies at most `capacity` bytes of the text into a zero-padded fixed field.
template <size_t N>
void copyPadded(char (&field)[N], const std::string& text, size_t capacity) {
    // Zeroing first leaves no old bytes behind a short text. With a capacity of N, a text of N
    // bytes or more fills the field without a terminator: 20 bytes into a 17-byte field copies 17.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min({text.size(), capacity, N}));
}

// On these two channels setToken is ignored, and sendReqUinMsg sends m_token rather than
// m_authCode.
bool tokenFromChannelLogin(int platformType) {
    return platformType == PLATFORM_TYPE_200100500 || platformType == PLATFORM_TYPE_200102700;
}

}  // namespace

BasePlatform* BasePlatform::sharedPlatform() {
    if (!g_platform) g_platform = new BasePlatform();
    return g_platform;
}

// The next sharedPlatform call builds a fresh object with channel number 0, so pointers obtained
// earlier must not be used after this.
void BasePlatform::purgeShared() {
    VXAccountManager::purge();
    delete g_platform;
    g_platform = nullptr;
}

BasePlatform::BasePlatform() : m_timerTarget(new eng::Object()) { SetShell(nullptr); }

BasePlatform::~BasePlatform() {
    // The timer callback captures this object, so a pending one must be cancelled before the
    // object goes.
    if (m_uinTimerScheduled) eng::Director::shared()->scheduler()->unscheduleAllForTarget(m_timerTarget);
    m_timerTarget->release();
}

void BasePlatform::SetDefaultShell(cc::PlatformShell* shell) {
    g_defaultShell = shell;
    // This also replaces a shell that was set on the current object alone.
    if (g_platform) g_platform->SetShell(shell);
}

void BasePlatform::SetShell(cc::PlatformShell* shell) {
    // Falls back from the given shell to the default and then to the desktop one, so m_shell is
    // not null afterwards and the calls through it need no check.
    if (!shell) shell = g_defaultShell;
    m_shell = shell ? shell : &m_desktopShell;
}

void BasePlatform::SetChannelInfo(const std::string& mainChannelId, const std::string& subChannelId,
                                  const std::string& apkType) {
    m_platformId = mainChannelId;
    m_pathNo = subChannelId;
    PACKAGE_TYPE = apkType;
    // Text without leading digits gives 0, while m_platformId keeps the text as it came.
    m_platformType = std::atoi(mainChannelId.c_str());

    const cc::PlatformSettings& settings = cc::platformSettings();
    // Overwrites an address set earlier, so SetPlatformServerAddress has to come after this call
    // to take effect.
    kPLATFORM_SERVER_ADDRESS = settings.platformServerAddress;
    RES_PATH_CONFIG = kResPathConfigFile;
    // Channel 200100200 sets PLATFORM_ID to 8, for example, so its usage-report codes count from
    // 800.
    for (const ChannelPlatformId& channel : kChannelPlatformIds) {
        if (channel.platformType == m_platformType) PLATFORM_ID = channel.platformId;
    }
    auto sdk = settings.channelSdk.find(m_platformType);
    // A channel without an entry gets default settings, so no SDK value of a previous channel
    // stays behind.
    const cc::ChannelSdkSettings channelSdk = sdk == settings.channelSdk.end() ? cc::ChannelSdkSettings{} : sdk->second;
    kPP_AppId = channelSdk.ppAppId;
    kPP_AppKey = channelSdk.ppAppKey;
    UC_GAME_ID = channelSdk.ucGameId;
    UC_SERVER_ID = channelSdk.ucServerId;
    GAME_ID = channelSdk.gameId;
}

void BasePlatform::setPlatFormType(int type) {
    // Changes only the number and its text; PLATFORM_ID, the sub-channel and the SDK settings stay
    // as they were.
    m_platformType = type;
    m_platformId = std::to_string(type);
}

void BasePlatform::SetPlatformServerAddress(const std::string& address) { kPLATFORM_SERVER_ADDRESS = address; }

std::string BasePlatform::GetPlatformServerAddress() const {
    // The added parts begin with an ampersand, so the stored address must already hold the start
    // of its query.
    std::string address = kPLATFORM_SERVER_ADDRESS + "&version=" + cc::clientVersionText() +
                          "&channelid=" + std::to_string(m_platformType);
    if (!m_pathNo.empty()) address += "&childchannelid=" + m_pathNo;
    return address;
}

// Parsing stops at the first non-digit: 12ab gives 12. Text without leading digits gives 0, so
// haveUin can be true while this returns 0.
long long BasePlatform::getUin() const { return std::atoll(m_uin.c_str()); }

void BasePlatform::setUin(const std::string& uin) {
    // Stored before the event is pushed, so that its handlers read the new id.
    m_uin = uin;
    CGameEventSystem::SharedManager()->PushCommand(GED_UIN_GET);
}

void BasePlatform::setToken(const std::string& token) {
    if (tokenFromChannelLogin(m_platformType)) return;
    m_token = token;
}

bool BasePlatform::IsQuickLoginMode() const { return VXAccountManager::shared()->IsQuickLoginMode(); }
void BasePlatform::SetQuickLoginMode(bool quick) { VXAccountManager::shared()->SetQuickLoginMode(quick); }
long long BasePlatform::GetAccountID() const { return VXAccountManager::shared()->GetAccountID(); }
const std::string& BasePlatform::GetAccountName() const { return VXAccountManager::shared()->GetAccountName(); }
const std::string& BasePlatform::GetAuthTicket() const { return VXAccountManager::shared()->GetAuthTicket(); }

void BasePlatform::SetAccount(long long id, const std::string& name, const std::string& ticket) {
    VXAccountManager::shared()->SetAccount(id, name, ticket);
}

void BasePlatform::SetGetAccountMsgValue(PktCS_ReqGetAccount& message) const {
    message.uin = getUin();
    message.platformType = static_cast<uint32_t>(m_platformType);
    // These three channels send the nickname in the name field, the others the MAC address.
    const bool nickname = m_platformType == PLATFORM_TYPE_200100200 || m_platformType == PLATFORM_TYPE_200100600 ||
                          m_platformType == PLATFORM_TYPE_200102200;
    copyPadded(message.name, nickname ? m_nickName : CUserData::sharedUserData()->GetMac(), sizeof message.name);
}

void BasePlatform::SetRegisterMsgValue(PktCS_ReqRegister& message) const {
    message.uin = getUin();
    message.platformType = static_cast<uint32_t>(m_platformType);
    // Longer texts are cut to 65 and 9 bytes; shorter ones, even empty, pass whole, since substr
    // from 0 is valid at any length.
    message.session.assign(std::string_view(m_token).substr(0, 65), false);
    message.pathNumber.assign(std::string_view(m_pathNo).substr(0, 9), false);
}

void BasePlatform::SetReqLoginMsgValue(PktCS_ReqLogin& message) const {
    message.session.assign(std::string_view(m_token).substr(0, 65), false);
    message.pathNumber.assign(std::string_view(m_pathNo).substr(0, 9), false);
}

void BasePlatform::sendReqUinMsg() {
    // The timer is scheduled to repeat forever, so cancelling it here makes it run once. This
    // comes before the channel check, which may return early. A direct call also drops a pending
    // delayed one.
    if (m_uinTimerScheduled) {
        m_uinTimerScheduled = false;
        eng::Director::shared()->scheduler()->unschedule(m_timerTarget, kUinTimerKey);
    }
    std::string token;
    if (tokenFromChannelLogin(m_platformType)) {
        token = m_token;
    } else if (m_platformType == PLATFORM_TYPE_QIHOO360) {
        token = m_authCode;
    } else {
        return;
    }
    PktCS_ReqPlatformInfo message;
    message.platformType = static_cast<uint32_t>(m_platformType);
    message.token.assign(std::string_view(token).substr(0, 64), false);
    message.mac.assign(std::string_view(CUserData::sharedUserData()->GetMac()).substr(0, 12), false);
    CNetworkManager::SharedManager()->SendMessage(&message, true);
}

void BasePlatform::reGetSpecialToken() {
    eng::Director::shared()->scheduler()->schedule(
        m_timerTarget, [this](float) { sendReqUinMsg(); }, kUinRetryDelay, eng::Scheduler::kRepeatForever, 0, false,
        kUinTimerKey);
    // Without this flag neither sendReqUinMsg nor the destructor would cancel the timer, and it
    // would fire again every 0.3 seconds.
    m_uinTimerScheduled = true;
}

void BasePlatform::SendGameRegisterToSDK() {
    if (m_platformType == PLATFORM_TYPE_PPS) m_shell->createRole();
}

void BasePlatform::SendGameEnterToSDK() {
    if (m_platformType == PLATFORM_TYPE_PPS) m_shell->enterGame();
}
