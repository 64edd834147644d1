// Which answer the client awaits after each request: request id -> answer id. Requests
// without a row (the version check, the loot requests) await nothing.
#pragma once

#include "net/messages/Catalogue.h"

namespace cc {

// Pairs message ids at compile time, so that code sending a request can find the id of the answer
// to wait for. The ids come from the catalogue's message classes through their kId constants, so a
// renumbered message is followed here on the next build without an edit. The rows form one
// constant array, shared by every source that includes the header, and the row count is derived
// from it as the bound for a scan. Nothing is built or changed at run time, so no set-up call has
// to come first.
struct AnswerPair {
    // Stays the first member: the rows are brace-initialised by position and both members are int,
    // so swapping them would still compile and turn every pair round.
    int request;
    int answer;
};

// Each request has one row, but an answer may have several: PktCS_EnterScene and PktCS_ReqCombat
// both await PktSC_AckCombat, so the answer id alone does not tell which request it closes. Rows
// are not declared to be in id order, so a lookup has to compare the request of each row and treat
// running off the end as nothing to await.
inline constexpr AnswerPair kAnswerTable[] = {
    {PktCS_ReqGetAccount::kId, PktSC_AckGetAccount::kId},
    {PktCS_ReqRegister::kId, PktSC_AckRegister::kId},
    {PktCS_ReqLogin::kId, PktSC_AckLogin::kId},
    {PktCS_ReqPlatformInfo::kId, PktSC_AckPlatformInfo::kId},
    {PktCS_ReqUserData::kId, PktSC_AckUserData::kId},
    {PktCS_ReqCardInfo::kId, PktSC_AckCardInfo::kId},
    {PktCS_ReqQuestInfo::kId, PktSC_AckQuestInfo::kId},
    {PktCS_ReqEquipmentInfo::kId, PktSC_AckEquipmentInfo::kId},
    {PktCS_ReqTeamInfo::kId, PktSC_AckTeamInfo::kId},
    {PktCS_ReqFriendInfo::kId, PktSC_AckFriendInfo::kId},
    {PktCS_EnterScene::kId, PktSC_AckCombat::kId},
    {PktCS_ReqCombat::kId, PktSC_AckCombat::kId},
    {PktCS_Reqfbstatus::kId, PktSC_Ackfbstatus::kId},
    {PktCS_ReqEventfbstate::kId, PktSC_AckEventfbState::kId},
    {PktCS_ReqEventfbcomstate::kId, PktSC_AckEventfbComState::kId},
    {PktCS_ReqCardSale::kId, PktSC_AckCardSale::kId},
    {PktCS_ReqEatCard::kId, PktSC_AckEatCard::kId},
    {PktCS_ReqTeamCard::kId, PktSC_AckTeamCard::kId},
    {PktCS_ReqCombatStatement::kId, PktSC_CombatStatement::kId},
    {PktCS_ReqAddFriendList::kId, PktSC_AckAddFriendList::kId},
    {PktCS_ReqUpdateFriend::kId, PktSC_AckUpdateFriend::kId},
    {PktCS_ReqIfAgreeFriend::kId, PktSC_AckIfAgreeFriend::kId},
    {PktCS_ReqObtainQuestPrize::kId, PktSC_AckObtainQuestPrize::kId},
    {PktCS_ReqCombatInvite::kId, PktSC_AckCombatInvite::kId},
    {PktCS_ReqCardEvolution::kId, PktSC_AckCardEvolution::kId},
    {PktCS_ReqGetAward::kId, PktSC_AckGetAward::kId},
    {PktCS_ReqIncreasePhysical::kId, PktSC_AckIncreasePhysical::kId},
    {PktCS_ReqBuyPhyStr::kId, PktSC_AckBuyPhyStr::kId},
    {PktCS_ReqChipInfo::kId, PktSC_AckChipInfo::kId},
    {PktCS_ReqChipComPose::kId, PktSC_AckChipComPose::kId},
    {PktCS_ReqLearnCaptainSkill::kId, PktSC_AckLearnCaptainSkill::kId},
    {PktCS_ReqReSetCaptainSkill::kId, PktSC_AckReSetCaptainSkill::kId},
    {PktCS_ReqBuyBag::kId, PktSC_AckBuyBag::kId},
    {PktCS_ReqUpMilitaryRank::kId, PktSC_AckUpMilitaryRank::kId},
    {PktCS_ReqMilitaryRankPrize::kId, PktSC_AckMilitaryRankPrize::kId},
    {PktCS_ReqEachOtherPhysical::kId, PktSC_AckEachOtherPhy::kId},
    {PktCS_ReqInviteFriendInfo::kId, PktSC_AckInviteFriendInfo::kId},
    {PktCS_ReqInvitePrize::kId, PktSC_AckInvitePrize::kId},
    {PktCS_ReqEmailMsgInfo::kId, PktSC_AckEmailMsgInfo::kId},
    {PktCS_ReqSendEmailMsg::kId, PktSC_AckSendEmailMsg::kId},
    {PktCS_ReqHandlerEmail::kId, PktSC_AckHandlerEmail::kId},
    {PktCS_ReqDrawEmailInfo::kId, PktSC_AckDrawEmailInfo::kId},
    {PktCS_ReqArenaGetList::kId, PktSC_AckArenaGetList::kId},
    {PktCS_ReqArenaGetRecords::kId, PktSC_AckArenaGetRecords::kId},
    {PktCS_ReqArenaGetTimeReward::kId, PktSC_AckArenaGetTimeReward::kId},
    {PktCS_ReqArenaGetMarkRewardList::kId, PktSC_AckArenaGetMarkRewardList::kId},
    {PktCS_ReqArenaGetMarkReward::kId, PktSC_AckArenaGetMarkReward::kId},
    {PktCS_ReqArenaEnter::kId, PktSC_AckArenaEnter::kId},
    {PktCS_ReqArenaEncouragement::kId, PktSC_AckArenaEncouragement::kId},
    {PktCS_ReqArenaBuySeizeCount::kId, PktSC_AckArenaBuySeizeCount::kId},
    {PktCS_ReqArenaCurStatus::kId, PktSC_AckArenaCurStatus::kId},
    {PktCS_ReqArenaCurTeam::kId, PktSC_AckArenaCurTeam::kId},
    {PktCS_ReqChipDeComPose::kId, PktSC_AckChipDeComPose::kId},
    {PktCS_ReqBuyFriendUplimit::kId, PktSC_AckBuyFriendUplimit::kId},
    {PktCS_ReqSaleEquipment::kId, PktSC_AckSaleEquipment::kId},
    {PktCS_ReqBindPlatAccount::kId, PktSC_AckBindPlatAccount::kId},
    {PktCS_ReqAchievementInfo::kId, PktSC_AckAchievementInfo::kId},
    {PktCS_ReqAchievementPrize::kId, PktSC_AckAchievementPrize::kId},
};

// Follows the array by itself when rows are added or removed: with 4-byte ints a row takes 8
// bytes, and the 58 rows give 464 / 8 = 58. Valid indices run from 0 to one less than this.
inline constexpr int kAnswerTableRows = sizeof(kAnswerTable) / sizeof(kAnswerTable[0]);

}  // namespace cc
