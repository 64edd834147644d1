// Handlers of the session and account answers and of the server's operation result.
#include <uuid/uuid.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/Method.h"
#include "engine/ui/MessageBox.h"
#include "events/GameEventSystem.h"
#include "player/PlayerData.h"
#include "player/PlayerPlatform.h"
#include "player/UserData.h"
#include "player/WallClock.h"
#include "player/WebServices.h"
#include "player/handlers/AnswerHandlers.h"
#include "player/handlers/Reactions.h"

using namespace cc::answers;

namespace {

// Acts on the answers that open, refuse or end a session: version check, notices, account lookup,
// registration, login, platform token and account binding, along with the general operation
// result. Session and account values go into CUserData and the login's game values into
// CPlayerData, while the interface learns the outcome from events, many with a short text naming
// the case. A handler's return value decides whether the connection is kept. Here a version state
// of -1 and the operation results of all rows but 17 end it.
CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

// Row 1 has no steps but must exist: without it, result 1 would be shown as an unknown number and
// the connection kept. Rows 10 and 17 raise the same event and differ only in whether they
// disconnect.
constexpr ResultRow kOpResultRows[] = {
    {1, {}, PKT_HANDLER_DISCONNECT},  // GED_NEED_LOGIN carries an argument: raised in code
    {2, {Event(GED_NEED_REGISTER)}, PKT_HANDLER_DISCONNECT},
    {10, {Event(GED_SHOW_CARDFULL)}, PKT_HANDLER_DISCONNECT},
    {11, {Prompt("LeadershipMoreThanMaxNum")}, PKT_HANDLER_DISCONNECT},
    {12, {Event(GED_SHOW_BUYPHYSICAL)}, PKT_HANDLER_DISCONNECT},
    {13, {Prompt("LvNotEnough")}, PKT_HANDLER_DISCONNECT},
    {14, {Event(GED_SHOW_INSTANCE)}, PKT_HANDLER_DISCONNECT},
    {16, {Event(GED_NEECOMER_OVER), Prompt("DiamondsNotEnough")}, PKT_HANDLER_DISCONNECT},
    {17, {Event(GED_SHOW_CARDFULL)}, PKT_HANDLER_CONTINUE},
};

// The local date of a ban's end as the scripts show it.
std::string banEndText(uint32_t until) {
    const std::tm local = cc::LocalTime(until);
    char text[64] = {};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The date is not padded but
    // the time is: year 124, month 2, day 5 at 7:09 reads "2024-3-5 07:09".
    std::snprintf(text, sizeof text, "%d-%d-%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

// Clears the session before raising the event, so whoever reacts to it finds no leftover session
// values. A detail of -1 means that there is no error number to show.
void registerBreakOff(const char* reason, int detail) {
    CUserData::sharedUserData()->ClearSession();
    events()->PushCommand(GED_REGISTER_BREAK_OFF, reason, detail);
}

}  // namespace

int PktSC_AckCheckVersionOpHandler::handler(PktSC_AckCheckVersion* message, Connector*) {
    // Only state -1 stops the client; any other value lets the session go on.
    if (message->state != -1) return PKT_HANDLER_CONTINUE;
    // The client is too old: the platform is handed the update address, when one is known.
    cc::WebServices* web = cc::GetWebServices();
    const std::string update = web ? web->GetGameUrlByKey("Update") : std::string();
    // A non-empty address also implies that web is not null. Without an address the update is
    // skipped, but the client still disconnects.
    if (!update.empty()) {
        std::string address = update + "?gameid=" + web->GetGameId();
        address += "&serverid=" + std::to_string(CPlayerData::SharedData()->getLoginServerId());
        address += "&mac=" + CUserData::sharedUserData()->GetMac();
        cc::GetPlayerPlatform()->updateAPK(address);
    }
    return PKT_HANDLER_DISCONNECT;
}

int PktSC_AckNoticeOpHandler::handler(PktSC_AckNotice* message, Connector*) {
    CMethod* method = CMethod::sharedImpl();
    // Both texts arrive in a multibyte encoding and are converted to UTF-8 for the message box.
    // The std::string copies supply the terminated text that c_str() hands to the converter.
    const std::string title = method->mbcs_to_utf8(std::string(message->title.view()).c_str());
    const std::string text = method->mbcs_to_utf8(std::string(message->text.view()).c_str());
    eng::messageBox(text, title);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_OpResultOpHandler::handler(PktSC_OpResult* message, Connector*) {
    const int result = message->result;
    // Handled ahead of the table because it answers with a request, which needs the connection
    // kept open.
    if (result == 9) {
        // The server wants the instance entry confirmed.
        CPlayerData::SharedData()->RequestMsgFbConfirm(true);
        return PKT_HANDLER_CONTINUE;
    }
    // Looks the row up itself instead of calling RunResult: results 1 and 2 need code of their
    // own, and a result without a row is shown to the player rather than just logged.
    if (const ResultRow* row = FindResult(kOpResultRows, result)) {
        if (result == 1) events()->PushCommand(GED_NEED_LOGIN, 1);
        // The session is cleared before RunRow raises GED_NEED_REGISTER, the same order as in
        // registerBreakOff.
        if (result == 2) CUserData::sharedUserData()->ClearSession();
        return RunRow(*row);
    }
    char text[128] = {};
    // An unlisted result is shown as raw text; 20 gives "PktSC_OpResult Ret = 20".
    std::snprintf(text, sizeof text, "PktSC_OpResult Ret = %d", result);
    ShowPrompt(text);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckGetAccountOpHandler::handler(PktSC_AckGetAccount* message, Connector*) {
    CUserData* user = CUserData::sharedUserData();
    switch (message->result) {
    case 0:
        // A null id sets up the account data without an account.
        user->InitAccountInfo(nullptr);
        events()->PushCommand(GED_USER_ACCOUNT_STATE, "GetAccount_NoExist");
        break;
    case 1: {
        // A UUID in text form has 36 characters, plus one for the terminating zero that
        // uuid_unparse_lower writes.
        char text[37] = {};
        uuid_unparse_lower(message->uuid, text);
        user->InitAccountInfo(text);
        events()->PushCommand(GED_USER_ACCOUNT_STATE, "GetAccount_Success");
        break;
    }
    case -1:
        // An error leaves the stored account data as it is, unlike result 0.
        events()->PushCommand(GED_USER_ACCOUNT_STATE, "GetAccount_Error");
        break;
    default:
        RunResult(*message, {}, message->result);
        break;
    }
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckRegisterOpHandler::handler(PktSC_AckRegister* message, Connector*) {
    switch (message->result) {
    // Results 0 and 2 both count as a finished registration, and the platform's SDK is told as
    // well.
    case 0:
    case 2:
        events()->PushCommand(GED_REGISTER_SUCCEED);
        cc::GetPlayerPlatform()->SendGameRegisterToSDK();
        break;
    // Only stores the session values; no event is raised, so the interface does not take this for
    // the end of the registration.
    case 1:
        CUserData::sharedUserData()->SetSessionValues(int(message->key), int(message->uoid));
        break;
    case 3:
        registerBreakOff("abusy", -1);
        break;
    case 4:
        registerBreakOff("username", -1);
        break;
    case 5:
        // From here on the server's own error number is passed along; the two cases above have
        // none and send -1.
        registerBreakOff("account", message->error);
        break;
    default:
        registerBreakOff("error", message->error);
        break;
    }
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckLoginOpHandler::handler(PktSC_AckLogin* message, Connector*) {
    CUserData* user = CUserData::sharedUserData();
    CPlayerData* player = CPlayerData::SharedData();
    switch (message->result) {
    case 0:
        user->SetSessionValues(int(message->key), int(message->uoid));
        player->setLoginTime(message->loginTime);
        player->setRaffleNeedDiamonds(message->raffleDiamonds);
        player->setRaffleTenthNeedDiamonds(message->tenRaffleDiamonds);
        player->setRaffleNeedFriendCount(message->raffleFriendCount);
        player->setDiamondForResetCaptainSkill(message->captainSkillResetDiamonds);
        player->setGiftStaminaCount(int(message->giftStamina));
        player->setMaxFreeTimesToResetCapSkill(int(message->freeCaptainSkillResets));
        player->setInvitNeedUserLvl(int(message->inviteLevel));
        player->InitPlayerDocument();
        // The first byte of inCombat decides where the player goes: non-zero leads back into a
        // combat, zero into the normal game.
        events()->PushCommand(GED_LOGIN_SCCEED, message->inCombat[0] ? "EnterCombat" : "EnterGame");
        break;
    case 6: {
        // The reason is a fixed-size field that may be filled to its last byte without a
        // terminator, so strnlen limits the read to the field.
        const std::string reason(reinterpret_cast<const char*>(message->text),
                                 strnlen(reinterpret_cast<const char*>(message->text), sizeof message->text));
        // Keeps the low 32 bits of the account: 0x100000005 becomes 5.
        const int userId = int(uint32_t(uint64_t(message->account)));
        // This value marks a ban without an end date. The event then carries the number -1 where
        // it otherwise carries the date text, so its receiver has to accept both.
        if (message->until == 0xFFFFFFFFu) {
            events()->PushCommand(GED_SHOW_ACCOUNTERROE, userId, int(message->reason), -1, reason.c_str());
        } else {
            events()->PushCommand(GED_SHOW_ACCOUNTERROE, userId, int(message->reason),
                                  banEndText(message->until).c_str(), reason.c_str());
        }
        // Follows the ban details in both cases, so the login is also reported as broken off.
        events()->PushCommand(GED_LOGIN_BREAK_OFF, "forbid", -1);
        break;
    }
    // Stores just the session key; no event is raised and the login is not finished by this
    // result.
    case 7:
        user->SetSessionKey(int(message->vxKey));
        break;
    default:
        events()->PushCommand(GED_LOGIN_BREAK_OFF, "error", message->error);
        break;
    }
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckPlatformInfoOpHandler::handler(PktSC_AckPlatformInfo* message, Connector*) {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    if (message->result == 1) {
        char uin[32] = {};
        // 32 characters are enough for any 64-bit number, which takes at most 20 with its sign,
        // plus the terminator.
        std::snprintf(uin, sizeof uin, "%lld", static_cast<long long>(message->uin));
        platform->setUin(uin);
        platform->setToken(std::string(message->token.view()));
        // Only this platform starts its login from here, and only after the uin and token have
        // been set.
        if (platform->getPlatFormType() == PLATFORM_TYPE_QIHOO360) platform->loginGame();
    } else if (message->result == 0) {
        // Result 0 makes the platform fetch its token again instead of reporting a failure.
        platform->reGetSpecialToken();
    } else {
        RunResult(*message, {}, message->result);
    }
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckBindPlatAccountOpHandler::handler(PktSC_AckBindPlatAccount* message, Connector*) {
    switch (message->result) {
    case 0:
        events()->PushCommand(GED_VX_ACCOUNT_BIND_SCCEED);
        break;
    // Deliberately silent: without this case, result 1 would be reported as an error by the
    // default.
    case 1:
        break;
    case 2:
        events()->PushCommand(GED_VX_ACCOUNT_BIND_BREAK_OFF, "identical", -1);
        break;
    case 3:
    case 4:
        events()->PushCommand(GED_VX_ACCOUNT_BIND_BREAK_OFF, "different", -1);
        break;
    default:
        events()->PushCommand(GED_VX_ACCOUNT_BIND_BREAK_OFF, "error", message->value);
        break;
    }
    return PKT_HANDLER_CONTINUE;
}
