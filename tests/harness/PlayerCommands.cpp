// The harness's player mode: the catalogue's real answer classes with the player data's
// handlers, the game tables of a resource folder, the game-state manager in the frame, and
// one command per native operation of the user data, the platform, the login state and
// the player data. Answer classes that have no handler yet print {"msg": id, "class": name}.
// The game server is the user data's (login_info); the "server" command has no effect here.
//
//   {"cmd":"login_info","address":"127.0.0.1","port":"4000","third":""}
//   {"cmd":"user","set":"vocation","value":2}          one setter of the user data
//   {"cmd":"platform","set":"channel","main":"200100300","sub":"","apk":"full"}
//   {"cmd":"platform","set":"account","id":5,"account":"name","ticket":"..."}
//   {"cmd":"game_state","type":1}                      CGameStateManager::ChangeGameState
//   {"cmd":"register"} / {"cmd":"login","fresh":false} the login state's requests
//   {"cmd":"player","call":"AddSaleCard","args":[0]}   one CPlayerData operation
//   {"cmd":"walltime","seconds":1700000000}            the wall clock
//   {"cmd":"app_foreground"}                           CGameStateManager::AppEnterForeground
//   {"cmd":"model"}                                    a snapshot of the player data
//   {"cmd":"social"}                                   friends, mail, quests, instances, arena
#include "PlayerCommands.h"

#include <functional>
#include <map>
#include <string>

#include "app/GameStateLogin.h"
#include "app/GameStateManager.h"
#include "app/NativeInit.h"
#include "engine/base/ByteOrder.h"
#include "engine/core/Director.h"
#include "net/messages/Catalogue.h"
#include "platform/BasePlatform.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "res/GameTableManager.h"

namespace {

// Turns named JSON commands into calls on the game's shared objects and reads those objects back
// as JSON. InitPlayerMode has to run first: it stores the output function and the clock, and gives
// the answer classes without a handler one that prints. RunPlayerCommand then picks the target by
// name, sending "player" commands through a table of lambdas and filling the reply in place, while
// "model" and "social" replace the reply with a snapshot. Printed server answers take a separate
// path, from printAnswer straight to g_emit, so they are not part of a command's reply.
// PurgePlayerMode ends the session.
void (*g_emit)(Json::Value) = nullptr;
// Borrowed from the caller of InitPlayerMode and null until then; it has to outlive the last
// "walltime" command, which uses it without a check.
eng::testing::VirtualClock* g_clock = nullptr;

// Instantiated once per message class, so the id and the name come from the class's static
// constants. The message pointer and the connector are unnamed because the fields of the message
// are not read; they are there to match the type of s_OpHandler.
template <class Msg>
int printAnswer(Msg*, Connector*) {
    Json::Value line;
    line["msg"] = Msg::kId;
    line["class"] = Msg::kClassName;
    g_emit(line);
    return PKT_HANDLER_CONTINUE;
}

// Reads the id as an unsigned 64-bit number, because card ids can be wider than the int that asInt
// would return. A missing argument is a JSON null and becomes 0.
card_id_t idArg(const Json::Value& value) { return card_id_t::fromValue(value.asUInt64()); }

using PlayerCall = std::function<Json::Value(CPlayerData*, const Json::Value& args)>;

// Maps the "call" name of a player command to a lambda that unpacks "args" by position and wraps
// the outcome. Operations without a return value give a JSON null, the others their own return
// value. Positions past the end of "args" read as null, which converts to 0, false or an empty
// string, so a script that leaves out an argument gets that value and no error.
const std::map<std::string, PlayerCall>& playerCalls() {
    // Built on the first call and kept for the life of the process. The lambdas capture nothing
    // and receive the player data with each call, so the table holds no pointer that could go
    // stale when the shared player data is purged and made again.
    static const std::map<std::string, PlayerCall> calls = {
        {"RequestPlayerData", [](CPlayerData* p, const Json::Value&) { p->RequestPlayerData(); return Json::Value(); }},
        {"RequestUserInfo", [](CPlayerData* p, const Json::Value&) { p->RequestUserInfo(); return Json::Value(); }},
        {"RequestUpdateStaminaValue", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestUpdateStaminaValue()); }},
        {"RequestCardInfo", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestCardInfo()); }},
        {"RequestTeamInfo", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestTeamInfo()); }},
        {"RequestCardChipInfo", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestCardChipInfo()); }},
        {"AddSaleCard", [](CPlayerData* p, const Json::Value& a) { p->AddSaleCard(a[0].asInt()); return Json::Value(); }},
        {"RequestSoldCard", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestSoldCard()); }},
        {"SetFusionMainCardByIndex",
         [](CPlayerData* p, const Json::Value& a) { p->SetFusionMainCardByIndex(a[0].asInt()); return Json::Value(); }},
        {"AddMaterialCard", [](CPlayerData* p, const Json::Value& a) { p->AddMaterialCard(a[0].asInt()); return Json::Value(); }},
        {"RequestCardFusion", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestCardFusion()); }},
        {"AddEvolveMaterial",
         [](CPlayerData* p, const Json::Value& a) { p->AddEvolveMaterial(a[0].asInt(), a[1].asInt()); return Json::Value(); }},
        {"RequestMsgEvolvedCard",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestMsgEvolvedCard(a[0].asInt(), a[1].asInt())); }},
        {"RequestMsgTeamCard",
         [](CPlayerData* p, const Json::Value& a) {
             // The whole "args" array is the team here, not a fixed set of positions: [11,12,13]
             // becomes three ids and a count of 3, and an empty array gives a count of 0.
             std::vector<card_id_t> ids;
             for (const Json::Value& id : a) ids.push_back(idArg(id));
             // The pointer refers to the local vector, so it is valid only until this lambda
             // returns.
             return Json::Value(p->RequestMsgTeamCard(ids.data(), int(ids.size())));
         }},
        {"SetCardLock", [](CPlayerData* p, const Json::Value& a) { p->SetCardLock(idArg(a[0]), a[1].asBool()); return Json::Value(); }},
        {"RequestBuyBag", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestBuyBag()); }},
        {"RequestBuyStamina", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestBuyStamina()); }},
        {"RequestBuyFriendLimit", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestBuyFriendLimit()); }},
        {"RequestRaffleMessage",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestRaffleMessage(RaffleType(a[0].asInt()))); }},
        {"RequestPeeragesAward", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestPeeragesAward()); }},
        {"RequestPeeragesUp", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestPeeragesUp()); }},
        {"RequestChipExchange", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestChipExchange(a[0].asInt())); }},
        {"RequestCardDecompose", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestCardDecompose(a[0].asInt())); }},
        {"RequestCaptainLearnSkill",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestCaptainLearnSkill(a[0].asInt(), a[1].asInt())); }},
        {"AddSellEquipmentInfo",
         [](CPlayerData* p, const Json::Value& a) {
             // The equipment is given as one 64-bit number and written into the byte field lowest
             // byte first, so 258 (0x0102) starts with the bytes 2 and 1.
             saleEquipment item;
             eng::storeLittleEndian(a[0].asUInt64(), item.bytes);
             p->AddSellEquipmentInfo(item);
             return Json::Value();
         }},
        {"RequestSellEquipment", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestSellEquipment()); }},
        {"ReqUserAccount", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->ReqUserAccount()); }},
        // friends, invitations and mail
        {"RequestGetFriendInfo", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestGetFriendInfo()); }},
        {"RequestGetFriendAskList", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestGetFriendAskList()); }},
        {"RequestAddFriend", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestAddFriend(a[0].asInt64())); }},
        {"RequestDelFriend", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestDelFriend(a[0].asInt())); }},
        {"RequsetAskForFriend",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequsetAskForFriend(a[0].asInt(), a[1].asInt())); }},
        {"RequestGiftOrReciveStamina",
         [](CPlayerData* p, const Json::Value& a) {
             // The first argument is read as 64 bits and the second as an int, matching the split
             // between user ids and small codes; reading the id with asInt would fail for values
             // beyond 32 bits.
             return Json::Value(p->RequestGiftOrReciveStamina(a[0].asInt64(), a[1].asInt()));
         }},
        {"RequestInviteFriend", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestInviteFriend()); }},
        {"RequestInviteFriendInfo", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestInviteFriendInfo()); }},
        {"RequestInvitePrizeWithPrizeID",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestInvitePrizeWithPrizeID(a[0].asInt())); }},
        {"SetInviteIndex", [](CPlayerData* p, const Json::Value& a) { p->setInviteIndex(a[0].asInt()); return Json::Value(); }},
        {"RequestGetFriendMail", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestGetFriendMail()); }},
        {"SendMailToFriend",
         [](CPlayerData* p, const Json::Value& a) {
             // The text comes first and the 64-bit id second. The temporary string behind c_str()
             // lives until the end of this full expression, so the pointer holds for the duration
             // of the call.
             return Json::Value(p->SendMailToFriend(a[0].asString().c_str(), a[1].asInt64()));
         }},
        {"ReadMailWithIndex", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->ReadMailWithIndex(a[0].asInt())); }},
        {"ReceiveMailGiftWidthIndex",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->ReceiveMailGiftWidthIndex(a[0].asInt())); }},
        {"SaveReadMail", [](CPlayerData* p, const Json::Value& a) { p->SaveReadMail(a[0].asInt64()); return Json::Value(); }},
        // quests, achievements and instances
        {"RequestQuestInfoAsk", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestQuestInfoAsk()); }},
        {"RequestMsgQuestPrize", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestMsgQuestPrize(a[0].asInt())); }},
        {"RequestAchPrizeWithAchID",
         [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestAchPrizeWithAchID(a[0].asInt())); }},
        {"RequestFbInfoAsk", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestFbInfoAsk()); }},
        {"RequestUpdateActivityFbInfo",
         [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestUpdateActivityFbInfo()); }},
        {"SetFbSelection",
         [](CPlayerData* p, const Json::Value& a) {
             // Three setters share one command, so a script sets the whole selection in one step:
             // index, node type, node index. The last is read as unsigned, and a negative number
             // there is a conversion error in the JSON library.
             p->setFbIndex(a[0].asInt());
             p->setFbNodeType(a[1].asInt());
             p->setFbNodeIndex(a[2].asUInt());
             return Json::Value();
         }},
        {"SetLineupDataItem",
         [](CPlayerData* p, const Json::Value& a) {
             // The arguments are the position, the card id and the ally flag. With [2,700,1], the
             // item gets id 700 and flag 1 and is stored at position 2.
             sTeamCardData item;
             item.id = idArg(a[1]);
             item.allyFlag = a[2].asInt();
             p->SetLineupDataItem(a[0].asInt(), item);
             return Json::Value();
         }},
        {"RequestMsgFbConfirm", [](CPlayerData* p, const Json::Value& a) { return Json::Value(p->RequestMsgFbConfirm(a[0].asBool())); }},
        // arena
        {"RequestArenaInfo", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestArenaInfo()); }},
        {"RequestArenaExit", [](CPlayerData* p, const Json::Value&) { return Json::Value(p->RequestArenaExit()); }},
        {"SetPvPTeamMember",
         [](CPlayerData* p, const Json::Value& a) {
             // The card id comes first, then the arena type and two plain integers handed on in
             // the same order. The arena type is cast straight from the number, so a script has to
             // send a value that the enum knows.
             p->SetPvPTeamMember(idArg(a[0]), eArenaType(a[1].asInt()), a[2].asInt(), a[3].asInt());
             return Json::Value();
         }},
        {"RequestArenaEnter",
         [](CPlayerData* p, const Json::Value& a) {
             // The second argument is narrowed to a signed char, so it has to lie between -128 and
             // 127 to arrive unchanged.
             return Json::Value(p->RequestArenaEnter(eArenaType(a[0].asInt()), static_cast<signed char>(a[1].asInt())));
         }},
    };
    return calls;
}

// Builds the "model" snapshot from getters alone, so a script can compare the player data before
// and after a command. socialReply is its counterpart for the other lists.
Json::Value modelReply() {
    CPlayerData* player = CPlayerData::SharedData();
    CUserData* user = CUserData::sharedUserData();
    Json::Value reply;
    reply["reply"] = "model";
    // Each list is set to an empty array before its loop. Without that, a player with no cards
    // would give a reply lacking the "cards" key instead of one with [].
    reply["cards"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetCardCount(); ++i) {
        // The pointer is used without a check, which relies on GetCardInfo returning a card for
        // every index below GetCardCount.
        const sCardData* card = player->GetCardInfo(i);
        Json::Value row(Json::arrayValue);
        // A card is a row of eleven positions without keys: the id, then the ten values in the
        // order of the list below. Readers find a value by its position, so a new one belongs at
        // the end.
        row.append(Json::UInt64(card->id.value()));
        // A braced list in a range-for needs one element type, so a field of another integer type
        // has to be cast before it can join this list.
        for (int value : {card->tableId, card->level, card->starLv, card->value32, card->value16, card->combat1,
                          card->combat2, card->captainSkill, card->learnSkill, card->finalValue}) {
            row.append(value);
        }
        reply["cards"].append(row);
    }
    reply["team"] = Json::Value(Json::arrayValue);
    // One entry per slot in slot order, so the position in the array is the slot number.
    for (int slot = 0; slot < player->GetTeamMemberCount(); ++slot) {
        reply["team"].append(Json::UInt64(player->GetTeamMemberId(slot).value()));
    }
    reply["locks"] = Json::Value(Json::arrayValue);
    for (uint64_t id : player->GetLockedCards()) reply["locks"].append(Json::UInt64(id));
    // The "user" key appears only when user information exists. Its absence tells a script that
    // there is none yet, which zeros in the fields could not.
    if (const UserInfo* info = player->GetUserInfo()) {
        Json::Value& u = reply["user"];
        u["id"] = Json::UInt64(info->userId.get());
        // The name is a fixed-size array. strnlen stops at the first NUL or at the end of the
        // array, so a name that fills the array without a terminator is still read within its
        // bounds.
        u["name"] = std::string(info->name, strnlen(info->name, sizeof info->name));
        u["level"] = info->level;
        u["golds"] = info->golds.get();
        u["diamonds"] = info->diamonds.get();
        u["stamina"] = info->stamina.get();
        u["stamina_limit"] = info->staminaLimit.get();
    }
    // No empty array is needed first: append turns a null value into an array, and there are
    // always two entries, the session key and then the uoid.
    reply["session"].append(user->GetSessionKey());
    reply["session"].append(user->GetSessionUoid());
    // The ids become string keys, as in {"24": ...}. Indexing the null value with the integer
    // itself would turn "check" into an array padded with nulls up to that index.
    for (int id : {24, 28, 79}) reply["check"][std::to_string(id)] = player->GetMsgRequestCheckCode(id);
    reply["stamina_count"] = player->getCurrentStaminaCount();
    reply["stamina_recover_time"] = player->getStaminaRecoverTime();
    reply["stamina_time"] = Json::UInt64(player->getRequestStaminaTime());
    reply["login_time"] = player->getLoginTime();
    reply["raffle_count"] = player->getRaffleCount();
    reply["equipment"] = player->GetEquipSuitCount();
    reply["chips"] = player->GetCardChipCount();
    reply["sale"] = player->GetSaleCardAmount();
    reply["game_state"] = CGameStateManager::SharedManager()->GetCurrGameStateType();
    reply["uuid"] = user->GetAccountUUID();
    return reply;
}

// One row layout for friends, friend requests, both invitation lists and the friend cache, so a
// change here shows in all five lists of the "social" reply.
Json::Value personReply(const sFriendData& p) {
    Json::Value row;
    row["id"] = Json::Int64(p.userId);
    row["name"] = p.name;
    row["card_name"] = p.cardName;
    row["table_id"] = p.cardTableId;
    row["status"] = p.status;
    row["gift_state"] = p.giftState;
    row["receive_state"] = p.receiveState;
    return row;
}

// Builds the "social" snapshot in the same way as modelReply. Entries are printed by storage
// index, and the display orders for friends, mails and activities are separate lists of what the
// ByOrder getters return.
Json::Value socialReply() {
    CPlayerData* player = CPlayerData::SharedData();
    Json::Value reply;
    reply["reply"] = "social";
    // Takes the getter as a generic parameter because each call passes a different lambda type.
    // The result is dereferenced at once, so the getter has to return a valid entry for every
    // index from 0 to count - 1.
    auto people = [](int count, auto get) {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < count; ++i) list.append(personReply(*get(i)));
        return list;
    };
    reply["friends"] = people(player->GetFriendCount(), [&](int i) { return player->GetFriendInfo(i); });
    // Kept apart from "friends" so that a change of order shows without the rows moving; entry i
    // is the index that belongs at place i.
    reply["friend_order"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetFriendCount(); ++i) reply["friend_order"].append(player->GetFriendIndexByOrder(i));
    reply["friend_asks"] = people(player->GetFriendAskCount(), [&](int i) { return player->GetFriendAskListItem(i); });
    reply["invite_friends"] = people(player->GetInviteFriendListCount(), [&](int i) { return player->GetInviteFriendListItem(i); });
    reply["invite_strangers"] =
        people(player->GetInviteStrangerListCount(), [&](int i) { return player->GetInviteStrangerListItem(i); });
    reply["friend_cache"] = Json::Value(Json::arrayValue);
    // Only the cached person is printed, not the key it is stored under.
    for (const auto& entry : player->GetFriendCache()) reply["friend_cache"].append(personReply(entry.second));
    reply["invite_nums"] = Json::Value(Json::arrayValue);
    for (int type = 0; type < CPlayerData::kInviteTypes; ++type) reply["invite_nums"].append(player->GetInviteFriendNum(type));
    reply["invite_total"] = player->getTotalInvitFriendNum();
    reply["invite_prizes_done"] = Json::Value(Json::arrayValue);
    for (int id = 0; id < CPlayerData::kInvitePrizes; ++id) {
        // Lists the ids whose status is exactly 2 and leaves out the others: statuses 2, 0, 2 for
        // the ids 0 to 2 print as [0,2].
        if (player->GetInvitePrizeStatusWithID(id) == 2) reply["invite_prizes_done"].append(id);
    }
    reply["mails"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetMailListCount(); ++i) {
        const sFriendAndSystemMailData* mail = player->GetMailWithIndex(i);
        Json::Value row;
        row["type"] = mail->type;
        row["id"] = Json::Int64(mail->mailId());
        row["time"] = mail->sendTime();
        // The type decides which of the two bodies holds the text: 0 means the friend mail,
        // anything else the system mail. The view is copied into a string because the JSON value
        // needs text of its own.
        row["text"] = std::string(mail->type == 0 ? mail->friendMail.text.view() : mail->systemMail.text.view());
        row["gift"] = mail->giftFlag();
        reply["mails"].append(row);
    }
    reply["mail_order"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetMailListCount(); ++i) reply["mail_order"].append(player->GetMailIndexByOrder(i));
    reply["mail_version"] = player->getMailVersion();
    reply["unread"] = player->GetUnreadMailCount();
    reply["read"] = Json::Value(Json::arrayValue);
    for (long long id : player->GetReadMailIds()) reply["read"].append(Json::Int64(id));
    reply["quests"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetQuestCount(); ++i) {
        // Goes from index to id and from id to quest. The lookup returns a reference, so there is
        // no null to test for, and it relies on each listed id having a quest.
        const sQuestInfo& quest = player->GetQuestInfoByID(player->GetQuestIDByIndex(i));
        Json::Value row;
        row["id"] = quest.quest.questId;
        row["reward_type"] = quest.quest.value1;
        row["prize"] = quest.quest.value6;
        reply["quests"].append(row);
    }
    reply["achievements"] = Json::Value(Json::arrayValue);
    for (const ClientAchievementData& a : player->GetAchievementDataList()) reply["achievements"].append(a.achievementId);
    reply["achieve_animation"] = player->GetFrontAchieveAnimationID();
    reply["fbs"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetFbCount(); ++i) reply["fbs"].append(player->GetFbInfo(i)->instanceId);
    reply["activity_order"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < player->GetActivityFbCount(); ++i) reply["activity_order"].append(player->GetActivityFbIdIndexByOrder(i));
    reply["battlefields"] = player->GetArenaBattlefieldCount();
    reply["mark_balance"] = player->GetArenaHeader().markBalance;
    reply["arena_locks"] = Json::Value(Json::arrayValue);
    for (uint64_t id : player->GetArenaLockedCards()) reply["arena_locks"].append(Json::UInt64(id));
    reply["invite_friend_id"] = Json::Int64(player->getInviteFriendId());
    for (int id : {26, 32, 37, 39, 51, 119, 125, 147}) reply["check"][std::to_string(id)] = player->GetMsgRequestCheckCode(id);
    return reply;
}

// Fetches the login state by its type rather than taking the current state. The cast is unchecked
// and relies on the manager keeping a CGameStateLogin under GameState_Login.
CGameStateLogin* loginState() {
    return static_cast<CGameStateLogin*>(CGameStateManager::SharedManager()->GetGameState(GameState_Login));
}

// Runs the one setter named by "set". The result is true even for an unknown field, because the
// command itself was recognised; the error travels in the reply. A missing "value" reads as null
// and so sets 0 or an empty string.
bool userCommand(const Json::Value& command, Json::Value& reply) {
    CUserData* user = CUserData::sharedUserData();
    const std::string field = command["set"].asString();
    const Json::Value& value = command["value"];
    if (field == "uuid") {
        user->InitAccountInfo(value.asString().c_str());
    } else if (field == "userName") {
        user->SetUserName(value.asString());
    } else if (field == "vocation") {
        user->SetVocation(value.asInt());
    } else if (field == "accountPlatform") {
        user->SetAccountPlatform(value.asInt());
    } else if (field == "maxNewcomer") {
        user->SetMaxNewcomerSchedule(value.asInt());
    } else {
        reply["reply"] = "error";
        reply["error"] = "unknown user field " + field;
    }
    return true;
}

// Follows the same contract as userCommand. The simple fields take "value", while "channel" and
// "account" need several values at once and read them from keys of their own; a key that is left
// out arrives as an empty string or 0.
bool platformCommand(const Json::Value& command, Json::Value& reply) {
    BasePlatform* platform = BasePlatform::sharedPlatform();
    const std::string field = command["set"].asString();
    if (field == "channel") {
        platform->SetChannelInfo(command["main"].asString(), command["sub"].asString(), command["apk"].asString());
    } else if (field == "uin") {
        platform->setUin(command["value"].asString());
    } else if (field == "token") {
        platform->setToken(command["value"].asString());
    } else if (field == "mac") {
        platform->GetDesktopShell().settings.macAddress = command["value"].asString();
    } else if (field == "quick") {
        platform->SetQuickLoginMode(command["value"].asBool());
    } else if (field == "account") {
        platform->SetAccount(command["id"].asInt64(), command["account"].asString(), command["ticket"].asString());
    } else {
        reply["reply"] = "error";
        reply["error"] = "unknown platform field " + field;
    }
    return true;
}

}  // namespace

namespace harness {

// Both pointers are kept, not copied, so they have to stay valid while commands run. They are
// stored before anything else because the handlers installed below call g_emit without testing it.
void InitPlayerMode(void (*emit)(Json::Value), eng::testing::VirtualClock* clock) {
    g_emit = emit;
    g_clock = clock;
    // The lambda has no parameters, only a template parameter, and is called once for each message
    // class of the catalogue.
    cc::msg::Catalogue::forEach([]<class Msg>() {
        // For a class that cannot be received the condition is false at compile time, so neither
        // the body nor its printAnswer is instantiated.
        if constexpr (cc::msg::kReceivable<Msg>) {
            // A handler that is already set wins, so the player data's own handlers keep working.
            // For the same reason a second call of InitPlayerMode changes nothing here.
            if (!Msg::s_OpHandler) Msg::s_OpHandler = &printAnswer<Msg>;
        }
    });
    CGameTableManager::SharedManager()->Init();
    // The states run every frame; the start-up's one-time initialisation is not wanted.
    CGameStateManager::m_bGameInited = true;
    // Both flags are set before the manager is scheduled, so its first update already sees them.
    CGameStateManager::m_bLogoShowFlag = false;
    CGameStateManager* states = CGameStateManager::SharedManager();
    // From here on the scheduler holds a pointer to the manager, which PurgePlayerMode has to take
    // back.
    eng::Director::shared()->scheduler()->scheduleUpdate(states, -1023, false);
    CPlayerData::SharedData()->Init();
}

// The manager leaves the scheduler before the reset, so that no frame update can reach it while
// the shared objects are torn down. g_emit and g_clock are not cleared here.
void PurgePlayerMode() {
    eng::Director::shared()->scheduler()->unscheduleUpdate(CGameStateManager::SharedManager());
    cardcore_reset();
}

// A false result leaves the reply untouched, so the caller can try the name elsewhere. True means
// only that the name was known: a wrong field or call name also returns true, with "error" in the
// reply. Commands that merely act leave the reply as the caller passed it.
bool RunPlayerCommand(const std::string& name, const Json::Value& command, Json::Value& reply) {
    if (name == "login_info") {
        CUserData::sharedUserData()->SetLoginInfo(command["address"].asString(), command["port"].asString(),
                                                  command["third"].asString());
    } else if (name == "user") {
        return userCommand(command, reply);
    } else if (name == "platform") {
        return platformCommand(command, reply);
    } else if (name == "game_state") {
        CGameStateManager::SharedManager()->ChangeGameState(command["type"].asInt());
    } else if (name == "register") {
        reply["result"] = loginState()->SendRegistData();
    } else if (name == "login") {
        // Unlike "register", this adds no result to the reply.
        loginState()->SendLoginData(command["fresh"].asBool());
    } else if (name == "player") {
        const auto& calls = playerCalls();
        auto call = calls.find(command["call"].asString());
        if (call == calls.end()) {
            reply["reply"] = "error";
            reply["error"] = "unknown player call " + command["call"].asString();
        } else {
            // For {"call":"AddSaleCard","args":[0]} the lambda runs AddSaleCard(0) and "result"
            // becomes null; for a request it is the request's own return value.
            reply["result"] = call->second(CPlayerData::SharedData(), command["args"]);
        }
    } else if (name == "walltime") {
        // Moves the virtual clock, not the machine's. The seconds are read as a double, so
        // fractions are kept.
        g_clock->setTimeOfDay(command["seconds"].asDouble());
    } else if (name == "app_foreground") {
        CGameStateManager::SharedManager()->AppEnterForeground();
    } else if (name == "model") {
        // Assigns the whole reply, so anything the caller had put into it is gone.
        reply = modelReply();
    } else if (name == "social") {
        reply = socialReply();
    } else {
        return false;
    }
    return true;
}

}  // namespace harness
