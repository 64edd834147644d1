// Handlers of the answers about cards, the card team, equipment, chips and captain skills.
#include <algorithm>
#include <vector>

#include "events/GameEventSystem.h"
#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/handlers/AnswerHandlers.h"
#include "player/handlers/Reactions.h"

using namespace cc::answers;

namespace {

// Keeps the player's cards, team, equipment, chips and captain skills in step with the server's
// answers and announces the changes through events. List answers replace the whole stored list and
// then file their check code under the matching request's id. Answers to an action either write
// the values they carry or ask for fresh lists through Request steps. Results without a branch in
// the handler go to RunResult with that answer's table. Cards and team depend on each other, so a
// new card list also filters the team.
CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

// Results 1 and 2 fetch the card list again instead of removing anything locally; the others only
// prompt.
constexpr ResultRow kCardSaleRows[] = {
    {1, {Request(FollowUp::CardInfo)}},
    {2, {Request(FollowUp::CardInfo)}},
    {3, {Prompt("UpdateInfoError")}},
    {4, {Prompt("DeleteInfoError")}},
    {5, {Prompt("WriteInfoError")}},
    {6, {Prompt("UserStatusError")}},
};

// Results 1 and 6 fetch the cards again and refresh the fusion screen. The remaining rows only
// prompt, and the record stays as it was.
constexpr ResultRow kEatCardRows[] = {
    {1, {Request(FollowUp::CardInfo), Event(GED_UPDATE_FUSION)}},
    {2, {Prompt("TableInitError")}},
    {3, {Prompt("MaterialCardNumError")}},
    {4, {Prompt("MaterialCardIsTeamCard")}},
    {5, {Prompt("CardsConflict")}},
    {6, {Request(FollowUp::CardInfo), Event(GED_UPDATE_FUSION)}},
    {7, {Prompt("GoldsNotEnough")}},
    {8, {Prompt("UpdateInfoError")}},
    {9, {Prompt("DeleteInfoError")}},
    {10, {Prompt("UserStatusError")}},
};

// Shared by the row for result 1 and by the handler's branch for result 3, so both ask for the
// same four lists in the same order.
constexpr Step kEvolveRefresh[] = {Request(FollowUp::UserInfo), Request(FollowUp::TeamInfo),
                                   Request(FollowUp::CardInfo), Request(FollowUp::EquipInfo)};

// Result 3 has no row because the handler treats it itself. Result 1 sends the same requests but
// leaves the lock state alone.
constexpr ResultRow kEvolutionRows[] = {
    {1, {kEvolveRefresh[0], kEvolveRefresh[1], kEvolveRefresh[2], kEvolveRefresh[3], AfterAnswers(GED_UPDATE_EVOLVE)}},
    {2, {Event(GED_CARDEVOLVE_ERROR)}},
    {4, {Event(GED_CARDEVOLVE_ERROR)}},
    {5, {Event(GED_CARDEVOLVE_SUITINFOERROR)}},
    {6, {Event(GED_PLAYER_OPERATION_ILLEGAL)}},
};

constexpr ResultRow kSaleEquipmentRows[] = {
    {1, {Request(FollowUp::EquipInfo)}},
    {2, {Request(FollowUp::EquipInfo)}},
    {3, {Request(FollowUp::EquipInfo)}},
};

// Includes success: result 0 changes nothing directly and relies on the three requests to bring
// the new golds, cards and chips. Results 1 to 3 fetch again whatever was found short.
constexpr ResultRow kChipComposeRows[] = {
    {0, {Request(FollowUp::UserInfo), Request(FollowUp::CardInfo), Request(FollowUp::ChipInfo),
         Prompt("ChipExchangeSuccess")}},
    {1, {Request(FollowUp::ChipInfo), Prompt("ChipNotEnough")}},
    {2, {Request(FollowUp::UserInfo), Prompt("GoldsNotEnough")}},
    {3, {Request(FollowUp::UserInfo), Prompt("DiamondsNotEnough")}},
    {4, {Event(GED_SHOW_CARDFULL)}},
};

constexpr ResultRow kChipDecomposeRows[] = {
    {0, {Request(FollowUp::CardInfo), Request(FollowUp::UserInfo)}},
    {1, {Prompt("CardNotFound")}},
    {2, {Prompt("MaterialCardIsTeamCard")}},
    {3, {Prompt("MaterialCardIsTeamCard")}},
    {4, {Prompt("InfoError")}},
};

constexpr ResultRow kLearnSkillRows[] = {
    {1, {Prompt("CardNotFound")}},
    {2, {Prompt("InfoError")}},
    {-1, {Prompt("TableInitError")}},
};

constexpr ResultRow kResetSkillRows[] = {
    {1, {Prompt("DiamondsNotEnough")}},
    {2, {Prompt("ResetCaptainSkillFailed")}},
    {3, {Prompt("InfoError")}},
    {-1, {Prompt("TableInitError")}},
};

}  // namespace

namespace cc::answers {

TeamRecordView ReadTeamRecord(const CardTeamInfo& record) {
    TeamRecordView view;
    // The first byte is the count. Limiting it to 5 keeps the loop inside the members array, so a
    // count of 7 reads five ids; a count of 0 gives an empty team.
    view.count = std::min<int>(record.bytes[0], TeamRecordView::kMaxMembers);
    for (int i = 0; i < view.count; ++i) {
        // Ids lie back to back after the count byte: slot 0 starts at byte 1 and slot 2 at 1 + 2 *
        // kImageSize. The bytes go straight into the object, which requires card_id_t to have the
        // same layout in memory as in the message.
        std::copy_n(record.bytes + 1 + i * card_id_t::kImageSize, card_id_t::kImageSize,
                    reinterpret_cast<uint8_t*>(&view.members[i]));
    }
    return view;
}

FusionResultView ReadFusionResult(const BasicCardInfo& record) {
    const uint8_t* state = record.cardState;
    FusionResultView view;
    view.card = record.card;
    // Fields are packed without padding, at offsets 0, 2, 4, 8, 10 and 14, so they are read by
    // offset and not through a struct. The two bytes 2C 01 at offset 2, for example, give level
    // 300.
    view.tableId = eng::loadLittleEndian<uint16_t>(state);
    view.level = eng::loadLittleEndian<uint16_t>(state + 2);
    view.value32 = eng::loadLittleEndian<int32_t>(state + 4);
    view.value16 = eng::loadLittleEndian<uint16_t>(state + 8);
    view.combat1 = eng::loadLittleEndian<int32_t>(state + 10);
    view.combat2 = eng::loadLittleEndian<int32_t>(state + 14);
    for (const card_id_t& id : record.cards) {
        // Closes the gaps: the entries A, none, B become consumed A, B with a count of 2. Entries
        // past the count are not part of the result.
        if (!id.isNone()) view.consumed[view.consumedCount++] = id;
    }
    view.golds = eng::loadLittleEndian<int32_t>(record.further);
    return view;
}

}  // namespace cc::answers

int PktSC_AckCardInfoOpHandler::handler(PktSC_AckCardInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // Reached only for result 0, so a refused request leaves the stored cards untouched.
    player->ClearCard();
    for (const CardInfo& record : message->cards) {
        sCardData card = sCardData::FromRecord(record);
        // The star level is worked out from the table id, and is set before the card is handed to
        // the player record.
        card.starLv = CPlayerData::CardStarLevel(card.tableId);
        player->AddCardInfo(card);
    }
    // Team members whose card is gone leave the team.
    std::vector<card_id_t> keep;
    // Surviving ids are collected first, because SetTeamMembers replaces the very team being read.
    // Order is kept and gaps close, so A, none, B becomes A, B. This has to follow the loop that
    // adds the cards.
    for (int slot = 0; slot < player->GetTeamMemberCount(); ++slot) {
        if (!player->GetTeamMemberId(slot).isNone()) keep.push_back(player->GetTeamMemberId(slot));
    }
    // When nobody is left the count is 0 and data() may be null, so the count alone decides how
    // much is read.
    player->SetTeamMembers(keep.data(), int(keep.size()));
    // Pushed once cards and team agree again, so a listener does not meet a team from the old
    // list.
    events()->PushCommand(GED_USER_DATA_CHANGED_CARD);
    player->AddMsgRequestCheckCode(PktCS_ReqCardInfo::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckCardSaleOpHandler::handler(PktSC_AckCardSale* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kCardSaleRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // The answer names the cards that were sold, so they are taken out locally without fetching
    // the whole list.
    player->RemoveCard(message->cards.items, int(message->cards.size()));
    player->SetUserGolds(int(message->golds));
    // The orderings and the sale list may still refer to sold cards, so they are emptied before
    // the events make screens redraw.
    player->ClearCardOrder();
    player->ClearCardTeamOrder();
    player->ClearSaleCardList();
    events()->PushCommand(GED_UPDATE_CARDSALE_BOTTOM);
    events()->PushCommand(GED_USER_DATA_CHANGED_CARD);
    events()->PushCommand(GED_CARDSALE_SUCCESS);
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    ShowPrompt("CardSellSuccess");
    // Selling cards may move achievement progress, which this answer does not carry, so the list
    // is asked for again.
    player->RequestAchievementDataList();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckEatCardOpHandler::handler(PktSC_AckEatCard* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kEatCardRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    const FusionResultView result = ReadFusionResult(message->fusion);
    // Consumed cards leave before the main card is looked up: an index found earlier could point
    // to a different card after the removal.
    player->RemoveCard(result.consumed, result.consumedCount);
    // When the main card is not in the record this block is skipped, and the golds, events and
    // requests below still follow.
    if (sCardData* card = player->GetCardInfo(player->GetCardIndexById(result.card))) {
        // The strengthened card keeps its table id, star level and skills.
        card->level = result.level;
        card->value32 = result.value32;
        card->value16 = result.value16;
        card->combat1 = result.combat1;
        card->combat2 = result.combat2;
        // The answer has no such value, so it is zeroed instead of being left at the figure from
        // before the fusion.
        card->finalValue = 0;
    }
    // Only the golds change in the player record; the rest stays until the user data
    // requested below arrives.
    player->SetUserGolds(result.golds);
    events()->PushCommand(GED_FINISH_FUSION);
    events()->PushCommand(GED_USER_DATA_CHANGED_CARD);
    player->RequestUserInfo();
    player->ClearCardOrder();
    player->ClearCardTeamOrder();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckCardEvolutionOpHandler::handler(PktSC_AckCardEvolution* message, Connector*) {
    // Success is 3 for this answer, not 0 as elsewhere among these handlers.
    if (message->result != 3) return RunResult(*message, kEvolutionRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    for (const Step& step : kEvolveRefresh) RunStep(step);
    // The lock must move from the old card's id to the new one before the file is written; in the
    // reverse order the disk would keep the lock state from before the evolution.
    player->InheritLockStateAfterEvolve(message->oldCard, message->newCard.id);
    player->WriteCardLockToFile();
    events()->PushCommand(GED_CARDEVOLVE_SUCCEEDED);
    events()->PushCommand(GED_TEAMCHANGE_SUCCESS);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckTeamInfoOpHandler::handler(PktSC_AckTeamInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, {}, message->result);
    // Replaces the whole team with the ids in the answer, and the event follows once they are in
    // place.
    CPlayerData::SharedData()->SetTeamMembers(message->members.items, int(message->members.size()));
    events()->PushCommand(GED_USER_DATA_CHANGED_TEAM_INFO);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckTeamCardOpHandler::handler(PktSC_AckTeamCard* message, Connector*) {
    if (message->result != 0) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    const TeamRecordView team = ReadTeamRecord(message->team);
    // Only the first count entries of the view are passed on, which is why the limit applied in
    // ReadTeamRecord matters here too.
    player->SetTeamMembers(team.members, team.count);
    player->ClearCardTeamOrder();
    // The answer holds only the team, so values of the player record that depend on it are fetched
    // from the server.
    player->RequestUserInfo();
    events()->PushCommand(GED_USER_DATA_CHANGED_TEAM_INFO);
    events()->PushCommand(GED_TEAMCHANGE_SUCCESS);
    events()->PushCommand(GED_USER_DATA_CHANGED_CARD);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckEquipmentInfoOpHandler::handler(PktSC_AckEquipmentInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->EquipInfoInit(message->equipment);
    events()->PushCommand(GED_USER_DATA_CHANGED_EQUIP);
    player->AddMsgRequestCheckCode(PktCS_ReqEquipmentInfo::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckSaleEquipmentOpHandler::handler(PktSC_AckSaleEquipment* message, Connector*) {
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearSellRquipmentInfo();
    events()->PushCommand(GED_CARDSALE_SUCCESS);
    if (message->result != 0) return RunResult(*message, kSaleEquipmentRows, message->result);
    // The answer brings the complete remaining equipment and both new totals, so everything is
    // replaced and no follow-up request is needed. All three are stored before the two change
    // events.
    player->EquipInfoInit(message->equipment);
    player->SetUserGolds(message->golds);
    player->SetUserDiamods(message->diamonds);
    events()->PushCommand(GED_USER_DATA_CHANGED_EQUIP);
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    ShowPrompt("SellEquipmentSuccess");
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckChipInfoOpHandler::handler(PktSC_AckChipInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // Chips are added one by one, so without this the new list would be appended to the old one.
    player->ClearCardChipInfo();
    for (const ChipInfo& chip : message->chips) player->AddCardChipInfoItem(chip);
    // Ordering waits until every chip is in and comes before the event, so the screen shows the
    // sorted list.
    player->CardChipOrder();
    events()->PushCommand(GED_UPDATE_CARDCHIP);
    player->AddMsgRequestCheckCode(PktCS_ReqChipInfo::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckChipComPoseOpHandler::handler(PktSC_AckChipComPose* message, Connector*) {
    // There is no success branch: result 0 is an ordinary row, and the changed lists arrive as
    // answers to its requests.
    return RunResult(*message, kChipComposeRows, message->result);
}

int PktSC_AckChipDeComPoseOpHandler::handler(PktSC_AckChipDeComPose* message, Connector*) {
    return RunResult(*message, kChipDecomposeRows, message->result);
}

int PktSC_AckLearnCaptainSkillOpHandler::handler(PktSC_AckLearnCaptainSkill* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kLearnSkillRows, message->result);
    // The answer's value travels only as the event's argument; this handler does not store it in
    // the player record.
    events()->PushCommand(GED_LEARN_COLLEGE_SKILL, message->value1);
    CPlayerData::SharedData()->RequestAchievementDataList();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckReSetCaptainSkillOpHandler::handler(PktSC_AckReSetCaptainSkill* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kResetSkillRows, message->result);
    // Stored before the event, so a screen handling the reset already sees the updated number of
    // used free resets.
    CPlayerData::SharedData()->SetUsedFreeResetTimes(int(message->usedFreeResets));
    events()->PushCommand(GED_RESET_COLLEGE_SKILL_ID, message->value1, message->value2);
    return PKT_HANDLER_CONTINUE;
}
