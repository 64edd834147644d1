// Handlers of the answers about the player record: the user data, the stamina timer,
// what the player buys with diamonds (stamina, bag space, friend slots), the raffle and
// the peerage.
#include <json/json.h>

#include <cstdio>
#include <string>

#include "common/BuildConstants.h"
#include "engine/base/ByteOrder.h"
#include "engine/base/Saturating.h"
#include "engine/ui/MessageBox.h"
#include "events/GameEventSystem.h"
#include "player/GameStates.h"
#include "player/PlayerData.h"
#include "player/PlayerPlatform.h"
#include "player/UserData.h"
#include "player/WallClock.h"
#include "player/WebServices.h"
#include "player/handlers/AnswerHandlers.h"
#include "player/handlers/Reactions.h"

using namespace cc::answers;

namespace {

// Turns the server's answers about the player record into changes of the shared CPlayerData,
// events for the interface and follow-up requests. A handler either hands the result code to
// RunResult, which runs the matching table row or only logs when there is none, or first treats
// its success result in code. The stamina, friend-limit and rank-prize answers patch single values
// of the kept record, while the stamina purchase, bag and rank-up tables ask the server for the
// record again. Code that reads the record through GetUserInfo tests the pointer first.
CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

// Nothing is booked locally for any result: the new stamina and diamond values come with the user
// data asked for here. Result -1 refreshes as well, before its prompt.
constexpr ResultRow kBuyPhyStrRows[] = {
    {0, {Request(FollowUp::UserInfo)}},
    {1, {Request(FollowUp::UserInfo)}},
    {-1, {Request(FollowUp::UserInfo), Prompt("DiamondsNotEnough")}},
};

// Only result 0 asks for the record again; 1 and 2 show their prompt and leave the model as it is.
constexpr ResultRow kBuyBagRows[] = {
    {0, {Request(FollowUp::UserInfo), Prompt("PP_Buy_Success")}},
    {1, {Prompt("BuyBagCountUsedUp")}},
    {2, {Prompt("DiamondsNotEnough")}},
};

// Result 0 has no row because the handler books that purchase in code and never reaches the table
// with it.
constexpr ResultRow kBuyFriendLimitRows[] = {
    {1, {Prompt("BuyBagCountUsedUp")}},
    {2, {Prompt("DiamondsNotEnough")}},
};

// Result 3, the granted prize, is handled in code. Result 4 fetches the record again, while 5
// leaves the model untouched.
constexpr ResultRow kRankPrizeRows[] = {
    {4, {Request(FollowUp::UserInfo), Event(GED_UPDATE_PEERAGES), Prompt("AlreadyAward")}},
    {5, {Event(GED_SHOW_CARDFULL)}},
};

// Result 3 uses AfterAnswers, so the peerage update waits until the requested user and card data
// have arrived; a plain Event would be raised while the old values are still kept. The refusals
// use Event and update at once. A row holds at most five steps, and result 3 already takes four.
constexpr ResultRow kUpRankRows[] = {
    {3, {Request(FollowUp::UserInfo), Request(FollowUp::CardInfo), AfterAnswers(GED_UPDATE_PEERAGES),
         Prompt("UpSuccess")}},
    {4, {Request(FollowUp::UserInfo), Event(GED_UPDATE_PEERAGES), Prompt("GoldsNotEnough")}},
    {5, {Request(FollowUp::UserInfo), Event(GED_UPDATE_PEERAGES), Prompt("DiamondsNotEnough")}},
    {6, {Request(FollowUp::UserInfo), Event(GED_UPDATE_PEERAGES), Prompt("PopularityNotEnough")}},
    {7, {Request(FollowUp::UserInfo), Event(GED_UPDATE_PEERAGES), Prompt("PeeragesLvMax")}},
};

// The player-record reports after a successful user-data answer.
void reportPlayerRecord(const UserInfo& info) {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    CUserData* user = CUserData::sharedUserData();
    CPlayerData* player = CPlayerData::SharedData();
    const int type = platform->getPlatFormType();
    // Only these two platform types get the SDK report; the web report further down does not
    // depend on the type and just carries it as channelid.
    if (type == PLATFORM_TYPE_200101000 || type == PLATFORM_TYPE_200100500) {
        Json::Value record;
        record["GAME_SERVER_ID"] = player->getLoginServerId();
        record["USER_ID"] = std::to_string(info.userId.get());
        record["ACCOUNT_ID"] = std::to_string(user->GetAccountID());
        record["ACCOUNT_NAME"] = user->GetAccountName();
        Json::StreamWriterBuilder writer;
        // An empty indentation makes JsonCpp write the record on one line, without line breaks.
        writer["indentation"] = "";
        platform->sendDefaultDataToSdk(Json::writeString(writer, record));
    }
    cc::WebServices* web = cc::GetWebServices();
    const std::string base = web ? web->GetGameUrlByKey("DataDefault") : std::string();
    // Covers both a missing service and a missing address. It also protects the call at the end:
    // base can only be non-empty when web is not null.
    if (base.empty()) return;
    std::string url = base + "?language=chs&version=" + cc::clientVersionText();
    url += "&mac=" + user->GetMac();
    url += "&gameid=50&channelid=" + std::to_string(type);
    url += "&userid=" + std::to_string(info.userId.get());
    url += "&type=" + platform->GetPackageType();
    web->SendGet(url);
}

}  // namespace

int PktSC_AckUserDataOpHandler::handler(PktSC_AckUserData* message, Connector*) {
    // With an empty table, every other result is just logged and the kept record stays.
    if (message->result != 0) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    UserInfo info = message->userInfo;
    // The clamp works on the local copy, before it is stored: stamina 130 with a limit of 100
    // enters the model as 100.
    if (info.stamina.get() > info.staminaLimit.get()) info.stamina.set(info.staminaLimit.get());
    player->SetUserInfo(info);
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    reportPlayerRecord(info);
    return PKT_HANDLER_CONTINUE;
}

// Value 1 is the number of seconds until the next stamina point and value 2 the minutes one point
// takes. Both are turned into seconds for the recovery timer, together with the time at which the
// answer was handled.
int PktSC_AckIncreasePhysicalOpHandler::handler(PktSC_AckIncreasePhysical* message, Connector*) {
    if (message->result != 0) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    const unsigned int secondsToNext = message->value1;
    const unsigned int minutesPerPoint = message->value2;
    player->setRequestStaminaTime(static_cast<unsigned long long>(cc::WallSeconds()));
    // The same clamp as for the user data, so the model, the counter and the event all get a
    // stamina no higher than the limit.
    const unsigned short stamina = message->stamina <= message->staminaLimit ? message->stamina : message->staminaLimit;
    player->SetCurrentStamina(stamina);
    player->setCurrentStaminaCount(stamina);
    events()->PushCommand(GED_USER_DATA_CHANGED_STAMINA, secondsToNext, stamina, message->staminaLimit);
    if (UserInfo* info = player->GetUserInfo()) info->staminaLimit.set(message->staminaLimit);
    const float period = static_cast<float>(minutesPerPoint) * 60.0f;
    // The surplus is the part of the running period that has already passed. With 5 minutes per
    // point and 120 seconds to go, the period is 300 and the surplus 180.
    if (cc::GameStates* states = cc::GetGameStates()) states->SetStaminaSurplusTime(period - static_cast<float>(secondsToNext));
    player->setStaminaRecoverTime(period);
    player->setStaminaRecoverCount(static_cast<int>(message->value3));
    if (minutesPerPoint == 0) {
        char text[96] = {};
        std::snprintf(text, sizeof text, "PktSC_AckIncreasePhysical incre_physical_time = %d", int(minutesPerPoint));
        eng::messageBox(text, "Error");
    }
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckBuyPhyStrOpHandler::handler(PktSC_AckBuyPhyStr* message, Connector*) {
    return RunResult(*message, kBuyPhyStrRows, message->result);
}

int PktSC_AckBuyBagOpHandler::handler(PktSC_AckBuyBag* message, Connector*) {
    return RunResult(*message, kBuyBagRows, message->result);
}

int PktSC_AckBuyFriendUplimitOpHandler::handler(PktSC_AckBuyFriendUplimit* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kBuyFriendLimitRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    if (UserInfo* info = player->GetUserInfo()) {
        // The price is the last friend-limit counter of the record before the update.
        const int price = info->friendLimitPurchases[3].get();
        // The balance is worked out locally from the kept record; without a record the deduction
        // is skipped, but the counters below are still updated.
        player->SetUserDiamods(eng::saturatingSub<int32_t>(info->diamonds.get(), price));
    }
    // Has to stay behind the deduction: moved above it, the price would be read from the new
    // counters instead of those the purchase was made under.
    player->SetUserBuyFriendLimitInfo(message->counters[0], message->counters[1], message->counters[2],
                                      message->counters[3], message->value);
    ShowPrompt("PP_Buy_Success");
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckGetAwardOpHandler::handler(PktSC_AckGetAward* message, Connector*) {
    // Results 0 and 1 both carry drawn cards and share the path below.
    if (message->result != 0 && message->result != 1) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    CUserData* user = CUserData::sharedUserData();
    player->RequestUserInfo();
    player->RequestCardInfo();
    // The team is only asked for while the newcomer schedule has not reached its maximum.
    if (user->GetNewcomerSchedule() != user->GetMaxNewcomerSchedule()) player->RequestTeamInfo();
    player->RequestCardChipInfo();
    // Set before the loop, so the full count is already known when the success event is raised
    // after the first card.
    player->setRaffleCount(int(message->awards.size()));
    bool first = true;
    for (const auto& record : message->awards) {
        sRaffleData card = sRaffleData::FromRecord(record);
        // The star level is not taken from the answer's record; it is looked up by the card's
        // table id.
        card.starLv = CPlayerData::CardStarLevel(card.tableId);
        player->AddRaffleCardInfo(card);
        // Raised once, after the first card is stored: of ten cards, nine are added after the
        // event. An empty list raises nothing.
        if (first) events()->PushCommand(GED_SHOW_RAFFLESUCCESS);
        first = false;
    }
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckMilitaryRankPrizeOpHandler::handler(PktSC_AckMilitaryRankPrize* message, Connector*) {
    // Success is 3 for this answer, not 0; 0 has no row and would only be logged.
    if (message->result != 3) return RunResult(*message, kRankPrizeRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    sPeeragesAward award;
    award.golds = int32_t(message->golds);
    award.diamonds = int32_t(message->diamonds);
    award.awardType = message->awardType;
    // The value arrives as two bytes, low byte first, whatever the host's byte order: 0x34 0x12
    // gives 0x1234.
    award.value1 = eng::loadLittleEndian<uint16_t>(message->awardValue1);
    award.value2 = message->awardValue2;
    player->SetPeeragesAward(award);
    // Award type 0 needs the card list again and type 2 the chip list; other types send no
    // request.
    if (award.awardType == 0) player->RequestCardInfo();
    if (award.awardType == 2) player->RequestCardChipInfo();
    if (UserInfo* info = player->GetUserInfo()) {
        // Golds and diamonds are amounts to add to the kept balance: 500 golds and a prize of 200
        // give 700. The sums saturate instead of wrapping round.
        player->SetUserGolds(eng::saturatingAdd<int32_t>(info->golds.get(), award.golds));
        player->SetUserDiamods(eng::saturatingAdd<int32_t>(info->diamonds.get(), award.diamonds));
    }
    // Marked as taken before the events go out, so whoever reacts to them finds the prize already
    // used up.
    player->SetUserIsGetPeeragesAward(PER_PRIZE_TAKEN);
    events()->PushCommand(GED_UPDATE_PEERAGES);
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    events()->PushCommand(GED_SHOW_AWARDPROMPT, "GetPeeragesAward");
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckUpMilitaryRankOpHandler::handler(PktSC_AckUpMilitaryRank* message, Connector*) {
    return RunResult(*message, kUpRankRows, message->result);
}
