// Handlers of the arena answers and of the combat answers. What a fight itself holds goes
// to the combat dispatcher through its seam (CombatDispatcherInterface.h); the handlers do
// the rest: the player record, the game state and the events.
#include "engine/base/Log.h"
#include "events/GameEventSystem.h"
#include "player/CombatDispatcherInterface.h"
#include "player/GameStates.h"
#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/WallClock.h"
#include "player/handlers/Reactions.h"
#include "player/handlers/SocialAnswerHandlers.h"

using namespace cc::answers;

namespace {

// Applies arena and combat answers to the shared player record, pushes the events that tell the
// screens, and passes fight contents to the combat dispatcher. Values from an answer are written
// before the events or table steps that announce them, so a listener reads the new numbers.
// Results a handler does not treat itself go to RunResult, with a table pairing a result number
// with steps or with no rows at all. The two handlers that start a fight load it into the
// dispatcher first and enter the combat state last.
CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

// Only state 1 replaces the stored arena list. State 3 leaves the record and its check code as
// they are, and other states go to RunResult without rows.
constexpr int kArenaListChanged = 1;
constexpr int kArenaListUnchanged = 3;
constexpr int kMarkRewardSuccess = 1;
// The one enter result that starts a fight. It is tested in the handler and therefore has no row
// in kArenaEnterRows, which covers 7 to 9.
constexpr int kArenaFight = 6;

// Both rows have no steps. The stored list also survives these results, because the handler clears
// it only after seeing result 1.
constexpr ResultRow kMarkRewardListRows[] = {
    {2, {}},  // the list is empty on the server
    {3, {}},  // nothing changed
};

// Refusals only: the handler leaves for this table before it touches the mark balance or any
// currency.
constexpr ResultRow kMarkRewardRows[] = {
    {3, {Prompt("ArenaMarkMarksNotEnough")}},
    {4, {Prompt("AlreadyAward")}},
};

// What a mark reward shows, by its reward type (after the model took the reward).
constexpr Step kRewardShown[] = {Event(GED_UPDATE_SPORTSREWARD), Prompt("ChipExchangeSuccess"),
                                 Event(GED_USER_DATA_CHANGED_USER_INFO)};
// Keyed by reward type, not by result, and run only after a successful exchange. Types 1, 2 and 4
// have their new total in the answer, while types 3 and 5 must ask for the chip or card list
// again, so their GED_UPDATE_SPORTSREWARD is given through AfterAnswers.
constexpr ResultRow kMarkRewardTypeRows[] = {
    {1, {kRewardShown[0], kRewardShown[1], kRewardShown[2]}},
    {2, {kRewardShown[0], kRewardShown[1], kRewardShown[2]}},
    {3, {Request(FollowUp::ChipInfo), AfterAnswers(GED_UPDATE_SPORTSREWARD)}},  // then GED_EXCHANGE_SUCCESS
    {4, {Event(GED_UPDATE_SPORTSREWARD), Prompt("ChipExchangeSuccess")}},
    {5, {Request(FollowUp::CardInfo), AfterAnswers(GED_UPDATE_SPORTSREWARD), Prompt("ChipExchangeSuccess")}},
};

// Success sits in the table here because the handler has no branch of its own beyond storing the
// golds.
constexpr ResultRow kTimeRewardRows[] = {
    {1, {Request(FollowUp::ArenaInfo), AfterAnswers(GED_SHOW_SPORTS), Event(GED_USER_DATA_CHANGED_USER_INFO),
         Prompt("GetSucceed")}},
};

constexpr ResultRow kBuySeizeCountRows[] = {
    {1, {Event(GED_USER_DATA_CHANGED_USER_INFO), Prompt("PP_Buy_Success"), AfterAnswers(GED_UPDATE_SPORTS)}},
    {2, {Prompt("BuyCountIsNotEnough")}},
    {3, {Prompt("DiamondsNotEnough")}},
};

// Each row pushes GED_UPDATE_SPORTS, since the handler stores the golds, counters and time
// whatever the result is.
constexpr ResultRow kEncouragementRows[] = {
    {0, {Event(GED_UPDATE_SPORTS), Prompt("EncouragementFail"), Event(GED_USER_DATA_CHANGED_USER_INFO)}},
    {1, {Event(GED_UPDATE_SPORTS), Prompt("EncouragementSuccess"), Event(GED_USER_DATA_CHANGED_USER_INFO)}},
    {2, {Event(GED_UPDATE_SPORTS), Prompt("EncouragementMax")}},
    {3, {Event(GED_UPDATE_SPORTS)}},
    {4, {Event(GED_UPDATE_SPORTS), Prompt("GoldsNotEnough"), Event(GED_USER_DATA_CHANGED_USER_INFO)}},
};

constexpr ResultRow kArenaEnterRows[] = {
    {7, {Event(GED_SRORT_FIGHT_SUCCESSFUL_IMME)}},
    {8, {Prompt("NotFindOpponent8")}},
    {9, {Prompt("NotFindOpponent9")}},
};

// The dispatcher, or null with a line saying what was not loaded.
cc::CombatDispatcherInterface* dispatcher(const char* what) {
    cc::CombatDispatcherInterface* combat = cc::GetCombatDispatcher();
    // Gives null after logging, so callers must test the pointer. They skip only the dispatcher
    // calls and carry on with the rest of the answer.
    if (!combat) eng::log("%s: no combat dispatcher installed; the fight is not loaded", what);
    return combat;
}

// The combat state, unless the game is in it already; then the fight is ready.
void enterCombat() {
    cc::GameStates* states = cc::GetGameStates();
    // Changing state is skipped when combat is already current or no state object is installed.
    // The event below is pushed in either case, and after the change, so the combat state is
    // current when the data is announced.
    if (states && states->CurrentState() != GameState_Combat) states->ChangeState(GameState_Combat);
    events()->PushCommand(GED_COMABT_DATA_INITED);
}

}  // namespace

// ---------------------------------------------------------------------------
// Arena

int PktSC_AckArenaGetListOpHandler::handler(PktSC_AckArenaGetList* message, Connector*) {
    const int state = message->stateValue();
    if (state == kArenaListUnchanged) return PKT_HANDLER_CONTINUE;
    if (state != kArenaListChanged) return RunResult(*message, {}, state);
    CPlayerData* player = CPlayerData::SharedData();
    // The record takes the new list before the event is pushed, so a screen redrawing on
    // GED_UPDATE_SPORTS finds it.
    player->SetArenaInfo(*message);
    events()->PushCommand(GED_UPDATE_SPORTS);
    // Filed under the request's id, not the answer's. This is reached only for state 1, which
    // keeps the stored code matched to the list just taken over.
    player->AddMsgRequestCheckCode(PktCS_ReqArenaGetList::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckArenaCurStatusOpHandler::handler(PktSC_AckArenaCurStatus* message, Connector*) {
    // Statuses 3 and 4 are shown, with the status as the event's argument.
    if (message->status != 3 && message->status != 4) return RunResult(*message, {}, message->status);
    events()->PushCommand(GED_SHOW_SPORTSTIPS, int(message->status));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckArenaCurTeamOpHandler::handler(PktSC_AckArenaCurTeam* message, Connector*) {
    CPlayerData* player = CPlayerData::SharedData();
    // The answer is the full set of locked cards, so the old set goes first; otherwise cards that
    // left the arena team would stay locked.
    player->ClearArenaLockCardInfo();
    for (const card_id_t& id : message->cards) player->AddArenaLockCard(id);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckArenaGetMarkRewardListOpHandler::handler(PktSC_AckArenaGetMarkRewardList* message, Connector*) {
    if (message->result != 1) return RunResult(*message, kMarkRewardListRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // Cleared only once result 1 is certain, so results 2 and 3 keep the previous items.
    player->ClearArenaMarkExchangeItemInfo();
    for (const auto& record : message->rewards) {
        player->PushArenaMarkExchangeItemInfo(sArenaMarkExchangeItemInfo::FromRecord(record));
    }
    // Ordering runs once after the last item is in, so it covers the complete list.
    player->ArenaMarkExchangeItemInfoOrder();
    player->AddMsgRequestCheckCode(PktCS_ReqArenaGetMarkRewardList::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

// The answer's values in order: the 32-bit result, the reward type, golds, diamonds,
// perfect chips, the mark balance, the item value.
int PktSC_AckArenaGetMarkRewardOpHandler::handler(PktSC_AckArenaGetMarkReward* message, Connector*) {
    // The result arrives as raw bytes, least significant first: 03 00 00 00 reads as 3 and shows
    // ArenaMarkMarksNotEnough.
    const int result = eng::loadLittleEndian<int32_t>(message->value1);
    if (result != kMarkRewardSuccess) return RunResult(*message, kMarkRewardRows, result);
    CPlayerData* player = CPlayerData::SharedData();
    // The balance is a new total and is stored for every reward type, before the type decides what
    // else changes.
    player->GetArenaHeader().markBalance = static_cast<int32_t>(message->value6);
    const int rewardType = eng::loadLittleEndian<int32_t>(message->value2);
    // Each case overwrites a currency with the answer's new total, not with an amount to add.
    // Types 3 and 5 fall to the default because their goods come with the lists requested by the
    // table.
    switch (rewardType) {
    case 1: player->SetUserGolds(message->value3); break;
    case 2: player->SetUserDiamods(message->value4); break;
    case 4: player->SetUserPerfectChip(static_cast<int>(message->value5)); break;
    default: break;
    }
    RunListed(kMarkRewardTypeRows, rewardType);
    // Pushed after the type's listed steps, so the chip list request has already been made when
    // the item value is announced.
    if (rewardType == 3) events()->PushCommand(GED_EXCHANGE_SUCCESS, static_cast<int>(message->value7));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckArenaGetTimeRewardOpHandler::handler(PktSC_AckArenaGetTimeReward* message, Connector*) {
    // Stored ahead of RunResult, because the row for result 1 pushes the user info event that
    // shows the golds.
    if (message->result == 1) CPlayerData::SharedData()->SetUserGolds(message->value);
    return RunResult(*message, kTimeRewardRows, message->result);
}

// The answer: result, the 8-bit attack count, the two 32-bit purchase values, diamonds.
int PktSC_AckArenaBuySeizeCountOpHandler::handler(PktSC_AckArenaBuySeizeCount* message, Connector*) {
    if (message->value1 == 1) {
        CPlayerData* player = CPlayerData::SharedData();
        // A reference into the player record: the assignments below change the stored header
        // directly, with no write back.
        sArenaHeader& header = player->GetArenaHeader();
        header.attackCount = message->value2;
        header.attackValues[0] = static_cast<int32_t>(message->value3);
        header.attackValues[1] = static_cast<int32_t>(message->value4);
        player->SetUserDiamods(message->value5);
    }
    // Runs for success as well. Result 1 reaches its row with the counts and diamonds already
    // updated, while 2 and 3 only prompt.
    return RunResult(*message, kBuySeizeCountRows, message->value1);
}

// The answer: result, side (2 attacker, 1 defender), golds, the side's value, the two
// encouragement counters, a further value.
int PktSC_AckArenaEncouragementOpHandler::handler(PktSC_AckArenaEncouragement* message, Connector*) {
    CPlayerData* player = CPlayerData::SharedData();
    // Taken before the result is examined, so a failed attempt (result 0) also leaves the golds at
    // the server's figure.
    player->SetUserGolds(message->value3);
    sArenaHeader& header = player->GetArenaHeader();
    // The two counters occupy neighbouring slots starting at kEncouragementCounter, so the layout
    // of the values array must keep them together.
    header.values[sArenaHeader::kEncouragementCounter] = message->value5;
    header.values[sArenaHeader::kEncouragementCounter + 1] = message->value6;
    // The stamp is the client's own wall clock in whole seconds at the time of handling; the
    // answer carries no time.
    header.encouragementTime = static_cast<unsigned long long>(cc::WallSeconds());
    // Only the named side's slot changes. With side 2 and value 30 the attacker slot becomes 30
    // and the defender slot keeps its number; a side other than 1 or 2 changes neither.
    if (message->value2 == 2) header.values[sArenaHeader::kAttackerSlot] = message->value4;
    if (message->value2 == 1) header.values[sArenaHeader::kDefenderSlot] = message->value4;
    return RunResult(*message, kEncouragementRows, message->value1);
}

int PktSC_AckArenaEnterOpHandler::handler(PktSC_AckArenaEnter* message, Connector*) {
    const int result = eng::loadLittleEndian<int32_t>(message->value1);
    if (result != kArenaFight) return RunResult(*message, kArenaEnterRows, result);
    // Loading precedes enterCombat, whose event says the fight data is ready.
    if (cc::CombatDispatcherInterface* combat = dispatcher(PktSC_AckArenaEnter::kClassName)) combat->LoadArenaCombat(*message);
    enterCombat();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckArenaGetRecordsOpHandler::handler(PktSC_AckArenaGetRecords* message, Connector*) {
    // Success is 0 here, unlike the arena list answers, where it is 1. A failure is reported by
    // its own event and does not pass through RunResult.
    if (message->result != 0) {
        events()->PushCommand(GED_SPORT_COMBAT_RECORD_REQ_FAILED);
        return PKT_HANDLER_CONTINUE;
    }
    if (cc::CombatDispatcherInterface* combat = dispatcher(PktSC_AckArenaGetRecords::kClassName)) {
        // Eight raw bytes, low byte first, read unsigned and then converted to the signed type the
        // dispatcher takes.
        const long long id = static_cast<long long>(eng::loadLittleEndian<uint64_t>(message->recordId));
        // The record must be stored under its id before playback, which is asked for by that id
        // alone.
        combat->SetPvPCombatRecord(message->combat, id);
        combat->PlayPvPCombatRecord(id);
    }
    return PKT_HANDLER_CONTINUE;
}

// ---------------------------------------------------------------------------
// Combat

// The golds and diamonds after the fight are the answer's two last 32-bit values.
int PktSC_AckCombatOpHandler::handler(PktSC_AckCombat* message, Connector*) {
    if (cc::CombatDispatcherInterface* combat = dispatcher(PktSC_AckCombat::kClassName)) combat->LoadCombat(*message);
    CPlayerData* player = CPlayerData::SharedData();
    // Both totals are stored whether or not a dispatcher took the fight, and before the combat
    // state is entered.
    player->SetUserGolds(message->valueC);
    player->SetUserDiamods(message->valueD);
    enterCombat();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_CombatStatementOpHandler::handler(PktSC_CombatStatement* message, Connector*) {
    // The statement reaches the dispatcher before the reward event, so a reward screen opened by
    // that event can find it there.
    if (cc::CombatDispatcherInterface* combat = dispatcher(PktSC_CombatStatement::kClassName)) combat->SetCombatStatement(*message);
    events()->PushCommand(GED_COMABT_REWARD);
    return PKT_HANDLER_CONTINUE;
}
