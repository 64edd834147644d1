// The answer handlers of the friend, invitation, mail, quest, achievement, instance, arena
// and combat answers: one handler per answer class, named after it with "OpHandler",
// installed into the class's handler slot at start-up (SocialHandlerRegistration.cpp).
// Every one of them continues with the next message.
#pragma once

#include "net/messages/Catalogue.h"

class Connector;

#define CARDCORE_SOCIAL_ANSWER_HANDLERS(X) \
    X(PktSC_AckFriendInfo)                 \
    X(PktSC_AckAddFriendList)              \
    X(PktSC_AckUpdateFriend)               \
    X(PktSC_AckIfAgreeFriend)              \
    X(PktSC_AckEachOtherPhy)               \
    X(PktSC_AckCombatInvite)               \
    X(PktSC_AckInviteFriendInfo)           \
    X(PktSC_AckInvitePrize)                \
    X(PktSC_AckEmailMsgInfo)               \
    X(PktSC_AckSendEmailMsg)               \
    X(PktSC_AckHandlerEmail)               \
    X(PktSC_AckDrawEmailInfo)              \
    X(PktSC_AckQuestInfo)                  \
    X(PktSC_AckObtainQuestPrize)           \
    X(PktSC_AckAchievementInfo)            \
    X(PktSC_AckAchievementPrize)           \
    X(PktSC_Ackfbstatus)                   \
    X(PktSC_AckEventfbState)               \
    X(PktSC_AckEventfbComState)            \
    X(PktSC_AckArenaGetList)               \
    X(PktSC_AckArenaCurStatus)             \
    X(PktSC_AckArenaCurTeam)               \
    X(PktSC_AckArenaGetMarkRewardList)     \
    X(PktSC_AckArenaGetMarkReward)         \
    X(PktSC_AckArenaGetTimeReward)         \
    X(PktSC_AckArenaBuySeizeCount)         \
    X(PktSC_AckArenaEncouragement)         \
    X(PktSC_AckArenaEnter)                 \
    X(PktSC_AckArenaGetRecords)            \
    X(PktSC_AckCombat)                     \
    X(PktSC_CombatStatement)

#define CARDCORE_DECLARE_SOCIAL_OP_HANDLER(Msg)                 \
    struct Msg##OpHandler {                                     \
        static int handler(Msg* message, Connector* connector); \
    };
CARDCORE_SOCIAL_ANSWER_HANDLERS(CARDCORE_DECLARE_SOCIAL_OP_HANDLER)
#undef CARDCORE_DECLARE_SOCIAL_OP_HANDLER
