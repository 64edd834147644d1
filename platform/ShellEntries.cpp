// BasePlatform's entry points for the shell, which speak JSON: the channel configuration,
// the channel login result, a mail written in the shell, the data the channel SDK asks for,
// and the mail window the core opens. Every member is checked for its kind before it is
// read; an object that does not read is ignored with result 0 or a log line.
#include "platform/BasePlatform.h"

#include <json/value.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/GameStateBase.h"
#include "app/GameStateManager.h"
#include "common/Method.h"
#include "engine/base/Log.h"
#include "events/GameEventSystem.h"
#include "platform/JsonFields.h"
#include "platform/PlatformSettings.h"
#include "platform/services/WordFilterManager.h"
#include "player/FriendMail.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/WebServices.h"

namespace {

// What each byte of a forbidden word in a mail becomes.
constexpr const char* kMailMask = "*";

// One row of a reading table: the key to look up and the caller's string that receives its text.
struct TextMember {
    const char* key;
    std::string* value;
};

// Reads every listed member as a text; false when the JSON is not an object or a member
// is of another kind.
template <size_t N>
bool readTexts(const std::string& json, const TextMember (&members)[N]) {
    Json::Value root;
    if (!cc::json::parseObject(json, &root)) return false;
    // Members are filled in table order, so a failure part way leaves the earlier ones already
    // written. The callers therefore read into locals and touch their own state only after true.
    for (const TextMember& member : members) {
        if (!cc::json::readText(root, member.key, member.value)) return false;
    }
    return true;
}

// A whole decimal 64-bit number.
bool parseInt64(const std::string& text, long long* value) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and does not reset it on success, so a stale error
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    // "12a" stops at the "a" and fails, as does a number past 64 bits. A leading sign or blanks
    // are accepted, as strtoll accepts them.
    if (errno != 0 || *end != '\0') return false;
    *value = parsed;
    return true;
}

}  // namespace

int BasePlatform::SetPlatformInfo(const std::string& json) {
    std::string mainChannelId, subChannelId, apkType;
    const TextMember members[] = {
        {"MainChannelId", &mainChannelId}, {"SubChannelId", &subChannelId}, {"ApkType", &apkType}};
    if (!readTexts(json, members)) {
        eng::log("platform: SetPlatformInfo: the channel configuration does not read; ignored");
        return 0;
    }
    // A member absent from the JSON arrives here as empty text; it does not stop the
    // configuration.
    SetChannelInfo(mainChannelId, subChannelId, apkType);
    return 1;
}

int BasePlatform::LoginPlatformResultCB(const std::string& json) {
    std::string memberId, userName, nickName, token, authCode;
    const TextMember members[] = {{"memberId", &memberId},
                                  {"userName", &userName},
                                  {"nickName", &nickName},
                                  {"token", &token},
                                  {"authCode", &authCode}};
    if (!readTexts(json, members)) {
        eng::log("platform: LoginPlatformResultCB: the login result does not read; ignored");
        return 0;
    }
    m_logined = true;
    // m_hasMember tells the first login result from later ones, whatever m_uin holds by then. A
    // first result with id "7" is just stored, a second "7" changes nothing, and a following "8"
    // sends the game back to the login state before the new id is kept.
    if (m_hasMember) {
        if (memberId != m_uin) {
            // The player switched accounts inside the channel SDK.
            CGameStateManager::SharedManager()->ChangeGameState(GameState_Login);
            m_uin = memberId;
        }
    } else {
        m_hasMember = true;
        m_uin = memberId;
    }
    // Empty text, which is also how an absent member reads, keeps the earlier value, so a result
    // carrying just a new token leaves the names alone.
    if (!userName.empty()) m_userName = userName;
    if (!nickName.empty()) m_nickName = nickName;
    // Assigned directly because setToken ignores tokens on the channels where this login is the
    // sole source of one.
    if (!token.empty()) m_token = token;
    if (!authCode.empty()) m_authCode = authCode;
    // Pushed last, so whoever handles the event finds the id, names and token in place.
    CGameEventSystem::SharedManager()->PushCommand(GED_COOPERATION_PLATFORM_LOGINED);
    return 1;
}

void BasePlatform::SendMail(const std::string& json) {
    std::string friendText, content;
    const TextMember members[] = {{"friendId", &friendText}, {"emailContent", &content}};
    if (!readTexts(json, members)) {
        eng::log("platform: SendMail: the mail does not read; not sent");
        return;
    }
    if (content.empty()) {
        eng::log("platform: SendMail: the mail is empty; not sent");
        return;
    }
    long long friendId = 0;
    if (!parseInt64(friendText, &friendId)) {
        eng::log("platform: SendMail: the friend id is not a number; not sent");
        return;
    }
    cc::FriendMail* mail = cc::GetFriendMail();
    if (!mail) {
        eng::log("platform: SendMail: no mail service; not sent");
        return;
    }
    std::string text = CMethod::sharedImpl()->utf8_to_mbcs(content.c_str());
    mail->SendMailToFriend(CWordFilterManager::sharedWordFilterManager()->replaceText(text, kMailMask), friendId);
}

std::string BasePlatform::getGameData() {
    CPlayerData* player = CPlayerData::SharedData();
    const UserInfo* info = player->GetUserInfo();
    std::string gameId;
    // The web services' game id wins; the channel's configured GAME_ID fills in when there is no
    // service or its id is empty.
    if (cc::WebServices* services = cc::GetWebServices()) gameId = services->GetGameId();
    if (gameId.empty()) gameId = GAME_ID;
    // The name is a fixed-size array, so the length is bounded by its size in case no terminator
    // fits. Without user info the name is empty and USER_ID below is "0".
    std::string nickname = info ? std::string(info->name, strnlen(info->name, sizeof info->name)) : std::string();

    Json::Value data(Json::objectValue);
    data["UC_GAME_ID"] = UC_GAME_ID;
    data["UC_SERVER_ID"] = UC_SERVER_ID;
    data["APP_ID"] = kPP_AppId;
    data["APP_KEY"] = kPP_AppKey;
    data["TOKEN"] = m_token;
    // The id is narrowed to a signed 32-bit number before it becomes text: 4294967301 goes out as
    // "5" and 3000000000 as "-1294967296".
    data["UIN"] = std::to_string(static_cast<int32_t>(getUin()));
    data["USER_ID"] = std::to_string(info ? info->userId.get() : uint64_t{0});
    data["GAME_ID"] = gameId;
    data["GAME_SERVER_ID"] = std::to_string(player->getLoginServerId());
    data["MAC"] = CUserData::sharedUserData()->GetMac();
    // writeCompact emits text bytes unchanged, so the game-encoded name must become UTF-8 first or
    // the JSON would not be valid.
    data["USER_NAME"] = std::string(CMethod::sharedImpl()->mbcs_to_utf8(nickname.c_str()));
    return cc::json::writeCompact(data);
}

void BasePlatform::ShowSendMailDlg(const std::string& friendId, const std::string& friendName) {
    Json::Value data(Json::objectValue);
    // Kept as a JSON string, the kind SendMail expects for its own friendId: readText refuses a
    // number.
    data["friendId"] = friendId;
    data["friendName"] = std::string(CMethod::sharedImpl()->mbcs_to_utf8(friendName.c_str()));
    m_shell->openMailWindow(cc::json::writeCompact(data));
}
