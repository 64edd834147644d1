/*
 * Carries out the reactions that the handlers describe as rows of steps. A result or key is looked
 * up by FindResult, and RunRow then passes the row's steps in order to RunStep, which turns each
 * into a prompt, an event, a request to the player model or an event left with the network
 * manager. No state is kept here.
 */
#include "player/handlers/Reactions.h"

#include "engine/base/Log.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "player/PlayerData.h"

namespace cc::answers {

void ShowPrompt(const char* key) { CGameEventSystem::SharedManager()->PushCommand(GED_SHOW_PROMPT, key); }

void RunStep(const Step& step) {
    CPlayerData* player = CPlayerData::SharedData();
    switch (step.kind) {
    case Step::kNone:
        break;
    case Step::kPrompt:
        ShowPrompt(step.prompt);
        break;
    case Step::kEvent:
        CGameEventSystem::SharedManager()->PushCommand(step.event);
        break;
    case Step::kAfterAnswers:
        // The event is left with the network manager instead of being pushed, so a row can place
        // it after its requests and have it raised once their answers are in.
        CNetworkManager::SharedManager()->SetAckFinishEvent(step.event);
        break;
    case Step::kRequest:
        switch (step.request) {
        case FollowUp::UserInfo: player->RequestUserInfo(); break;
        case FollowUp::TeamInfo: player->RequestTeamInfo(); break;
        case FollowUp::CardInfo: player->RequestCardInfo(); break;
        case FollowUp::EquipInfo: player->RequestEquipInfoAsk(); break;
        case FollowUp::ChipInfo: player->RequestCardChipInfo(); break;
        case FollowUp::AchievementList: player->RequestAchievementDataList(); break;
        case FollowUp::QuestInfo: player->RequestQuestInfoAsk(); break;
        case FollowUp::FriendInfo: player->RequestGetFriendInfo(); break;
        case FollowUp::FriendAskList: player->RequestGetFriendAskList(); break;
        case FollowUp::ArenaInfo: player->RequestArenaInfo(); break;
        }
        break;
    }
}

const ResultRow* FindResult(std::span<const ResultRow> rows, int result) {
    // The first matching row wins, so a second row for the same result would never run. An empty
    // table gives null.
    for (const ResultRow& row : rows) {
        if (row.result == result) return &row;
    }
    return nullptr;
}

int RunRow(const ResultRow& row) {
    // All five slots are walked. Those a row leaves out default to kNone and do nothing, so a row
    // with {} only supplies its return value.
    for (const Step& step : row.steps) RunStep(step);
    return row.handlerResult;
}

void RunListed(std::span<const ResultRow> rows, int key) {
    if (const ResultRow* row = FindResult(rows, key)) RunRow(*row);
}

int RunResult(const char* answer, std::span<const ResultRow> rows, int result) {
    if (const ResultRow* row = FindResult(rows, result)) return RunRow(*row);
    eng::log("%s: result %d ignored", answer, result);
    return PKT_HANDLER_CONTINUE;
}

}  // namespace cc::answers
