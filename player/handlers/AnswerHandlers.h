// The answer handlers of the session, account, player record, card, team, equipment, chip,
// captain-skill, peerage, stamina and diamond-purchase answers: one handler per answer
// class, named after it with "OpHandler", installed into the class's handler slot at
// start-up (AnswerHandlerRegistration.cpp).
#pragma once

#include "net/messages/Catalogue.h"

class Connector;

// Every answer class handled here.
#define CARDCORE_PLAYER_ANSWER_HANDLERS(X) \
    X(PktSC_AckCheckVersion)               \
    X(PktSC_AckNotice)                     \
    X(PktSC_OpResult)                      \
    X(PktSC_AckGetAccount)                 \
    X(PktSC_AckRegister)                   \
    X(PktSC_AckLogin)                      \
    X(PktSC_AckPlatformInfo)               \
    X(PktSC_AckBindPlatAccount)            \
    X(PktSC_AckUserData)                   \
    X(PktSC_AckCardInfo)                   \
    X(PktSC_AckCardSale)                   \
    X(PktSC_AckEatCard)                    \
    X(PktSC_AckCardEvolution)              \
    X(PktSC_AckTeamInfo)                   \
    X(PktSC_AckTeamCard)                   \
    X(PktSC_AckEquipmentInfo)              \
    X(PktSC_AckSaleEquipment)              \
    X(PktSC_AckChipInfo)                   \
    X(PktSC_AckChipComPose)                \
    X(PktSC_AckChipDeComPose)              \
    X(PktSC_AckLearnCaptainSkill)          \
    X(PktSC_AckReSetCaptainSkill)          \
    X(PktSC_AckMilitaryRankPrize)          \
    X(PktSC_AckUpMilitaryRank)             \
    X(PktSC_AckIncreasePhysical)           \
    X(PktSC_AckBuyPhyStr)                  \
    X(PktSC_AckBuyBag)                     \
    X(PktSC_AckBuyFriendUplimit)           \
    X(PktSC_AckGetAward)

#define CARDCORE_DECLARE_OP_HANDLER(Msg) \
    struct Msg##OpHandler {              \
        static int handler(Msg* message, Connector* connector); \
    };
CARDCORE_PLAYER_ANSWER_HANDLERS(CARDCORE_DECLARE_OP_HANDLER)
#undef CARDCORE_DECLARE_OP_HANDLER

// The inner layouts of the two records the catalogue keeps as raw runs.
namespace cc::answers {

// The card-team record of the team-change answer: a count, up to five card ids in slot
// order, and two bytes the client does not read.
struct TeamRecordView {
    static constexpr int kMaxMembers = 5;
    int count = 0;
    card_id_t members[kMaxMembers];
};
TeamRecordView ReadTeamRecord(const CardTeamInfo& record);

// The fusion result: the main card's id; its new state (table id, level, 32-bit value,
// 16-bit value, two combat values, one byte the client does not read); the consumed
// cards (the entries that are not all 0xFF); the player's new golds in the first four of
// the nine further bytes.
struct FusionResultView {
    card_id_t card;
    int tableId = 0;
    int level = 0;
    int value32 = 0;
    int value16 = 0;
    int combat1 = 0;
    int combat2 = 0;
    int consumedCount = 0;
    card_id_t consumed[BasicCardInfo::kCardIdCount];
    int golds = 0;
};
FusionResultView ReadFusionResult(const BasicCardInfo& record);

}  // namespace cc::answers
