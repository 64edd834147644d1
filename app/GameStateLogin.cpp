/*
 * Register and login messages are filled from the user data, adjusted by the platform object and
 * handed to the network manager; a one-shot timer separately raises the login scheduling command.
 * Both senders keep the same order: common fields, the platform's hook, then the own-account
 * fields, so the last group overrides whatever the hook put there. Text is cut to fixed lengths
 * before it enters a message.
 */
#include "app/GameStateLogin.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "platform/BasePlatform.h"
#include "player/PlayerData.h"
#include "player/UserData.h"

namespace {

constexpr size_t kPasswordChars = 32;
constexpr size_t kMacChars = 12;
constexpr size_t kUserNameChars = 16;
constexpr size_t kTicketChars = 36;
constexpr size_t kAccountNameChars = 35;
constexpr int kOwnAccountPlatform = 5;

// The account UUID in its 16-byte form; all zero when the text is not a UUID.
void parseUUID(const std::string& text, uint8_t (&out)[16]) {
    if (uuid_parse(text.c_str(), out) != 0) std::memset(out, 0, sizeof out);
}

// The field is zeroed first, so the bytes after a short text are 0. The copy length is the
// smallest of text, capacity and field: a 40-character ticket with capacity 36 copies at most 36.
// A terminating zero remains only if the field is longer than the copy.
template <size_t N>
void copyPadded(char (&field)[N], const std::string& text, size_t capacity) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min({text.size(), capacity, N}));
}

}  // namespace

void CGameStateLogin::OnActive() {
    CPlayerData::SharedData()->ResetData();
    CUserData::sharedUserData()->ClearSession();
}

void CGameStateLogin::AppEnterForeground() { CUserData::sharedUserData()->AddCollectDataItem(PLATFORM_ID * 100 + 1); }

int CGameStateLogin::Update(float dt) {
    // Both 0 (stopped) and -1 (already raised) mean idle. With a delay of 2 and frames of 0.5
    // seconds the command goes out on the fourth update.
    if (m_loginDelay > 0) {
        m_loginElapsed += dt;
        if (m_loginElapsed >= m_loginDelay) {
            m_loginElapsed = 0;
            // Disarmed before the push, so a new delay requested while the command is being
            // handled would not be overwritten.
            m_loginDelay = -1;
            CGameEventSystem::SharedManager()->PushCommand(GED_LOGIN_SCHEDULING);
        }
    }
    return 0;
}

void CGameStateLogin::RequestLoginScheduling(float delay) {
    m_loginDelay = delay;
    m_loginElapsed = 0;
}

int CGameStateLogin::SendRegistData() {
    CUserData* user = CUserData::sharedUserData();
    BasePlatform* platform = BasePlatform::sharedPlatform();
    const int vocation = user->GetVocation();
    if (vocation < 0 || vocation > 4) {
        eng::log("%s", kVocationError);
        return kVocationUnqualified;
    }
    PktCS_ReqRegister message;
    parseUUID(user->GetAccountUUID(), message.uuid);
    // The view is used up within this statement, so it stays valid even if the getter returns a
    // temporary. Shorter texts pass through whole.
    message.passWord.assign(std::string_view(user->GetPassword()).substr(0, kPasswordChars));
    message.mac.assign(std::string_view(user->GetMac()).substr(0, kMacChars));
    message.userName.assign(std::string_view(user->GetUserName()).substr(0, kUserNameChars));
    message.vocation = vocation;
    message.key = static_cast<uint32_t>(user->GetSessionKey());
    message.uoid = static_cast<uint32_t>(user->GetSessionUoid());
    platform->SetRegisterMsgValue(message);
    // For other account platforms the login flag, ticket and account name stay as the message and
    // the hook left them.
    if (user->GetAccountPlatform() == kOwnAccountPlatform) {
        if (platform->IsQuickLoginMode()) {
            message.accountLogin = 0;
        } else {
            message.accountLogin = 1;
            copyPadded(message.authTicket, platform->GetAuthTicket(), kTicketChars);
            copyPadded(message.accountName, platform->GetAccountName(), kAccountNameChars);
        }
    }
    return CNetworkManager::SharedManager()->SendMessage(&message, false) ? 1 : 0;
}

void CGameStateLogin::SendLoginData(bool fresh) {
    CUserData* user = CUserData::sharedUserData();
    BasePlatform* platform = BasePlatform::sharedPlatform();
    PktCS_ReqLogin message;
    parseUUID(user->GetAccountUUID(), message.uuid);
    message.passWord.assign(std::string_view(user->GetPassword()).substr(0, kPasswordChars));
    platform->SetReqLoginMsgValue(message);
    // The choice here rests on the platform type, whereas SendRegistData looks at the user's
    // account platform.
    if (platform->getPlatFormType() == PLATFORM_TYPE_VX && !platform->IsQuickLoginMode()) {
        // A fresh login sends type 1 and resets the stored session key to -1 without putting a key
        // in the message. Resuming sends type 2 with the stored key; a key of -1 would go out as
        // 4294967295.
        if (fresh) {
            message.loginType = 1;
            user->SetSessionKey(-1);
        } else {
            message.loginType = 2;
            message.key = static_cast<uint32_t>(user->GetSessionKey());
        }
        copyPadded(message.authTicket, platform->GetAuthTicket(), kTicketChars);
    } else {
        message.loginType = 0;
    }
    CNetworkManager::SharedManager()->SendMessage(&message, false);
    CGameEventSystem::SharedManager()->PushCommand(GED_CONNECT_SHOW, "Login");
}
