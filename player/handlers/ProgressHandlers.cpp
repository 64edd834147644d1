// Handlers of the answers about quests, achievements, story instances and event instances.
#include "events/GameEventSystem.h"
#include "player/GameStates.h"
#include "player/PlayerData.h"
#include "player/WallClock.h"
#include "player/handlers/Reactions.h"
#include "player/handlers/SocialAnswerHandlers.h"

using namespace cc::answers;

namespace {

// Replaces the kept quest, achievement and instance lists with those of the server's answers and
// raises the events that redraw them. The four list handlers work alike: return on a non-zero
// result, clear, fill, push the events and store the answer's check code under the id of its
// request. The event-instance state answer instead patches entries of the kept list. The prize
// handlers do not book a reward themselves but request the data its type affects. A successful
// quest list also triggers the request for the achievements.
CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

// Only result 2 raises an event; other failures are logged.
constexpr ResultRow kObtainQuestPrizeRows[] = {
    {2, {Event(GED_MISSION_ERROR)}},
};

// What a quest prize asks for again, by the quest's reward type; then the quest list.
constexpr ResultRow kQuestRewardRows[] = {
    {0, {Request(FollowUp::UserInfo)}},
    {1, {Request(FollowUp::UserInfo)}},
    {2, {Request(FollowUp::UserInfo)}},
    {3, {Request(FollowUp::CardInfo)}},
    {4, {Request(FollowUp::CardInfo)}},
    {5, {Request(FollowUp::UserInfo)}},
    {6, {Request(FollowUp::ChipInfo)}},
};

// The same for an achievement prize, by the answer's reward type.
constexpr ResultRow kAchievementRewardRows[] = {
    {1, {Request(FollowUp::UserInfo)}},
    {2, {Request(FollowUp::UserInfo)}},
    {3, {Request(FollowUp::CardInfo)}},
    {4, {Request(FollowUp::UserInfo)}},
    {5, {Request(FollowUp::UserInfo)}},
    {6, {Request(FollowUp::UserInfo)}},
    {7, {Request(FollowUp::ChipInfo)}},
};

// An achievement whose 8-bit value 4 is 1 is also queued for the achievement animation.
constexpr int kAnimationFlag = 1;

}  // namespace

// ---------------------------------------------------------------------------
// Quests and achievements

// The answer's first list holds the few quests that carry an extra value; they are kept
// with the flag set, before the ordinary quests of the second list.
int PktSC_AckQuestInfoOpHandler::handler(PktSC_AckQuestInfo* message, Connector*) {
    // Must return before the clear: on result 1 the answer means the kept quests are still
    // current, and clearing them would leave the list empty.
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearQuestData();
    for (const ClientQuestDataWithValue& entry : message->firstList) player->InsertQuestData(entry.quest, true);
    for (const ClientQuestData& quest : message->secondList) player->InsertQuestData(quest, false);
    // The check code belongs to the list just stored, so it is written on this path only.
    player->AddMsgRequestCheckCode(PktCS_ReqQuestInfo::kId, int(message->checkCode));
    // The three -1 arguments say that no prize is behind this update; the quest prize handler
    // passes the reward's type, value and count in their place.
    events()->PushCommand(GED_UPDATE_MISSION, -1, -1, -1);
    events()->PushCommand(GED_USER_DATA_CHANGED_QUEST);
    player->RequestAchievementDataList();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckObtainQuestPrizeOpHandler::handler(PktSC_AckObtainQuestPrize* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kObtainQuestPrizeRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // The answer gives the reward's id, and the type is looked up from it. That type picks the
    // request: type 3, for example, asks for the cards. A type without a row sends no such
    // request, but the quest list is still asked for.
    const int rewardType = player->GetRewardTypeByID(static_cast<int>(message->rewardId));
    RunListed(kQuestRewardRows, rewardType);
    player->RequestQuestInfoAsk();
    events()->PushCommand(GED_UPDATE_MISSION, rewardType, int(message->rewardValue), int(message->rewardCount));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckAchievementInfoOpHandler::handler(PktSC_AckAchievementInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearAchievementData();
    for (const ClientAchievementData& achievement : message->achievements) {
        player->AddAchievementData(achievement);
        // A flagged achievement goes into both lists, whatever the game state is at that moment.
        if (achievement.value4 == kAnimationFlag) player->AddAchieveAnimationData(achievement);
    }
    player->SetAchievePointProgress(static_cast<int>(message->value));
    // -1 stands for no single achievement, as the whole list was replaced; the prize handler
    // passes an id here.
    events()->PushCommand(GED_UPDATE_ACHIVEVEMENT, -1);
    // The prompt is held back outside GameState_Run and when there are no game states; the lists
    // are filled either way.
    if (cc::GameStates* states = cc::GetGameStates(); states && states->CurrentState() == GameState_Run) {
        events()->PushCommand(GED_SHOW_ACHIEVEPROMPT);
    }
    player->AddMsgRequestCheckCode(PktCS_ReqAchievementInfo::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckAchievementPrizeOpHandler::handler(PktSC_AckAchievementPrize* message, Connector*) {
    if (message->result != 0) return RunResult(*message, {}, message->result);
    // The reward numbers differ from those of the quests: chips are 7 here but 6 there, so the two
    // tables cannot be merged.
    RunListed(kAchievementRewardRows, message->value1);
    // The achievement list is not requested again; the event carries the id of the one whose prize
    // was taken.
    events()->PushCommand(GED_UPDATE_ACHIVEVEMENT, static_cast<int>(message->achievementId));
    return PKT_HANDLER_CONTINUE;
}

// ---------------------------------------------------------------------------
// Instances

int PktSC_AckfbstatusOpHandler::handler(PktSC_Ackfbstatus* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearFbInfo();
    for (const FbInfo& fb : message->instances) player->AddFbInfo(fb);
    events()->PushCommand(GED_USER_DATA_CHANGED_FB);
    player->AddMsgRequestCheckCode(PktCS_Reqfbstatus::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckEventfbStateOpHandler::handler(PktSC_AckEventfbState* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // Written on success only, so a failed or unchanged answer leaves the earlier time in place.
    player->setRequestActivityFbTime(static_cast<unsigned long long>(cc::WallSeconds()));
    player->ClearActivityFbInfo();
    for (const EventFbInfo& fb : message->instances) player->AddActivityFbInfoItem(fb);
    // Sorting needs the full list, so it comes after the loop and before the event.
    player->ActivityFbOrder();
    events()->PushCommand(GED_ACTIVITYFB_STATUS_UPDATE_SUCCESS);
    player->AddMsgRequestCheckCode(PktCS_ReqEventfbstate::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckEventfbComStateOpHandler::handler(PktSC_AckEventfbComState* message, Connector*) {
    // The table is empty here, so results 1 and -1 are logged, where the list handlers accept them
    // silently.
    if (message->result != 0) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->setRequestActivityFbTime(static_cast<unsigned long long>(cc::WallSeconds()));
    // Only the states of kept event instances are updated: there is no clear and no check code.
    // The list is then put in order again before the event.
    for (const EventFbComState& state : message->entries) player->SetActivityFbInfoStatus(state);
    player->ActivityFbOrder();
    events()->PushCommand(GED_ACTIVITYFB_STATUS_UPDATE_SUCCESS);
    return PKT_HANDLER_CONTINUE;
}
