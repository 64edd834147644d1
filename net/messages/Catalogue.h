// The whole message catalogue as one list of classes in id order, from which the registry,
// the inspector's table and the tests are derived.
#pragma once

#include <cstddef>

#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/CardMessages.h"
#include "net/messages/CombatMessages.h"
#include "net/messages/SocialMessages.h"

namespace cc::msg {

// Gathers the message classes in a type list and derives counts and visits from it at compile
// time. MessageList holds no data: forEach calls a visitor once per class, and countIf passes each
// class's id, direction and maximum size to a predicate. The Catalogue alias supplies the classes,
// and the assertions at the end compare its counts with fixed numbers. The list's own order is the
// order of visits, because a comma fold runs from left to right, so a new class has to be inserted
// at the place its id demands.
template <class... Messages>
struct MessageList {
    // Counts list entries, so a class entered twice would be counted twice.
    static constexpr size_t kCount = sizeof...(Messages);

    // Calls visit.template operator()<Msg>() for every class, in id order.
    template <class Visitor>
    static void forEach(Visitor&& visit) {
        (visit.template operator()<Messages>(), ...);
    }

    // The predicate is a plain function pointer, so a lambda passed here must not capture
    // anything. Being constexpr, the whole count can be used in static_assert.
    static constexpr size_t countIf(bool (*predicate)(int id, Direction direction, int maxSize)) {
        // Each bool becomes 0 or 1 and the fold adds them up. A fold over + has no value for an
        // empty pack, so the list needs at least one class.
        return (size_t(predicate(Messages::kId, directionOf<Messages>(), Messages::kMaxSize)) + ...);
    }
};

using Catalogue = MessageList<
    PktCS_ReqCheckVersion,
    PktSC_AckCheckVersion,
    PktSC_AckNotice,
    PktSC_OpResult,
    PktCS_ReqGetAccount,
    PktSC_AckGetAccount,
    PktCS_ReqRegister,
    PktSC_AckRegister,
    PktCS_ReqLogin,
    PktSC_AckLogin,
    PktCS_ReqPlatformInfo,
    PktSC_AckPlatformInfo,
    PktCS_ReqUserData,
    PktSC_AckUserData,
    PktCS_ReqCardInfo,
    PktSC_AckCardInfo,
    PktCS_ReqQuestInfo,
    PktSC_AckQuestInfo,
    PktCS_ReqEquipmentInfo,
    PktSC_AckEquipmentInfo,
    PktCS_ReqTeamInfo,
    PktSC_AckTeamInfo,
    PktCS_ReqFriendInfo,
    PktSC_AckFriendInfo,
    PktCS_EnterScene,
    PktCS_ReqCombat,
    PktSC_AckCombat,
    PktCS_Reqfbstatus,
    PktSC_Ackfbstatus,
    PktCS_ReqEventfbstate,
    PktSC_AckEventfbState,
    PktCS_ReqEventfbcomstate,
    PktSC_AckEventfbComState,
    PktCS_ReqCardSale,
    PktSC_AckCardSale,
    PktCS_ReqEatCard,
    PktSC_AckEatCard,
    PktCS_ReqTeamCard,
    PktSC_AckTeamCard,
    PktCS_ReqCombatStatement,
    PktSC_CombatStatement,
    PktCS_ReqAddFriendList,
    PktSC_AckAddFriendList,
    PktCS_ReqUpdateFriend,
    PktSC_AckUpdateFriend,
    PktCS_ReqIfAgreeFriend,
    PktSC_AckIfAgreeFriend,
    PktCS_ReqObtainQuestPrize,
    PktSC_AckObtainQuestPrize,
    PktCS_ReqCombatInvite,
    PktSC_AckCombatInvite,
    PktCS_ReqCardEvolution,
    PktSC_AckCardEvolution,
    PktCS_ReqGetAward,
    PktSC_AckGetAward,
    PktCS_ReqIncreasePhysical,
    PktSC_AckIncreasePhysical,
    PktCS_ReqBuyPhyStr,
    PktSC_AckBuyPhyStr,
    PktCS_ReqChipInfo,
    PktSC_AckChipInfo,
    PktCS_ReqChipComPose,
    PktSC_AckChipComPose,
    PktCS_ReqLearnCaptainSkill,
    PktSC_AckLearnCaptainSkill,
    PktCS_ReqReSetCaptainSkill,
    PktSC_AckReSetCaptainSkill,
    PktCS_ReqBuyBag,
    PktSC_AckBuyBag,
    PktCS_ReqUpMilitaryRank,
    PktSC_AckUpMilitaryRank,
    PktCS_ReqMilitaryRankPrize,
    PktSC_AckMilitaryRankPrize,
    PktCS_ReqLootCount,
    PktSC_AckLootCount,
    PktCS_ReqBuyLootCount,
    PktSC_AckBuyLootCount,
    PktCS_ReqSelectLootAim,
    PktSC_AckSelectLootAim,
    PktCS_ReqLoot,
    PktSC_AckLoot,
    PktCS_ReqCompareLootTeam,
    PktSC_AckCompareLootTeam,
    PktCS_ReqLootLineUp,
    PktSC_AckLootLineUp,
    PktCS_ReqEachOtherPhysical,
    PktSC_AckEachOtherPhy,
    PktCS_ReqInviteFriendInfo,
    PktSC_AckInviteFriendInfo,
    PktCS_ReqInvitePrize,
    PktSC_AckInvitePrize,
    PktCS_ReqEmailMsgInfo,
    PktSC_AckEmailMsgInfo,
    PktCS_ReqSendEmailMsg,
    PktSC_AckSendEmailMsg,
    PktCS_ReqHandlerEmail,
    PktSC_AckHandlerEmail,
    PktCS_ReqDrawEmailInfo,
    PktSC_AckDrawEmailInfo,
    PktCS_ReqArenaGetList,
    PktSC_AckArenaGetList,
    PktCS_ReqArenaGetRecords,
    PktSC_AckArenaGetRecords,
    PktCS_ReqArenaGetTimeReward,
    PktSC_AckArenaGetTimeReward,
    PktCS_ReqArenaGetMarkRewardList,
    PktSC_AckArenaGetMarkRewardList,
    PktCS_ReqArenaGetMarkReward,
    PktSC_AckArenaGetMarkReward,
    PktCS_ReqArenaEnter,
    PktSC_AckArenaEnter,
    PktCS_ReqArenaEncouragement,
    PktSC_AckArenaEncouragement,
    PktCS_ReqArenaBuySeizeCount,
    PktSC_AckArenaBuySeizeCount,
    PktCS_ReqArenaCurStatus,
    PktSC_AckArenaCurStatus,
    PktCS_ReqArenaCurTeam,
    PktSC_AckArenaCurTeam,
    PktCS_ReqChipDeComPose,
    PktSC_AckChipDeComPose,
    PktCS_ReqBuyFriendUplimit,
    PktSC_AckBuyFriendUplimit,
    PktCS_ReqSaleEquipment,
    PktSC_AckSaleEquipment,
    PktCS_ReqBindPlatAccount,
    PktSC_AckBindPlatAccount,
    PktCS_ReqAchievementInfo,
    PktSC_AckAchievementInfo,
    PktCS_ReqAchievementPrize,
    PktSC_AckAchievementPrize>;

// A receivable answer is one the registry holds: an answer class with a maximum.
template <class Msg>
constexpr bool kReceivable = directionOf<Msg>() == Direction::kAnswer && Msg::kMaxSize > 0;

// A new request and answer pair changes four numbers together: 131 to 133, 65 to 66 requests, 66
// to 67 answers and, if the answer has a maximum, 65 to 66 receivable ones.
static_assert(Catalogue::kCount == 131);
static_assert(Catalogue::countIf([](int, Direction d, int) { return d == Direction::kRequest; }) == 65);
// Requests and answers add up to the whole list: 65 + 66 = 131.
static_assert(Catalogue::countIf([](int, Direction d, int) { return d == Direction::kAnswer; }) == 66);
// The same test as kReceivable. It gives one less than the number of answers, so exactly one
// answer class has no positive maximum.
static_assert(Catalogue::countIf([](int, Direction d, int max) {
                  return d == Direction::kAnswer && max > 0;
              }) == 65);
// Requests must keep a maximum of 0; giving one a kMaxSize stops the build here.
static_assert(Catalogue::countIf([](int, Direction d, int max) {
                  return d == Direction::kRequest && max != 0;
              }) == 0);

}  // namespace cc::msg
