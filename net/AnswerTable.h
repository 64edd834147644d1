// Which answer the client awaits after each request: request id -> answer id. Requests
// without a row (the version check, the loot requests) await nothing.
#pragma once

namespace cc {

struct AnswerPair {
    int request;
    int answer;
};

inline constexpr AnswerPair kAnswerTable[] = {
    {10, 11},  // PktCS_ReqGetAccount -> PktSC_AckGetAccount
    {12, 13},  // PktCS_ReqRegister -> PktSC_AckRegister
    {14, 15},  // PktCS_ReqLogin -> PktSC_AckLogin
    {18, 19},  // PktCS_ReqPlatformInfo -> PktSC_AckPlatformInfo
    {22, 23},  // PktCS_ReqUserData -> PktSC_AckUserData
    {24, 25},  // PktCS_ReqCardInfo -> PktSC_AckCardInfo
    {26, 27},  // PktCS_ReqQuestInfo -> PktSC_AckQuestInfo
    {28, 29},  // PktCS_ReqEquipmentInfo -> PktSC_AckEquipmentInfo
    {30, 31},  // PktCS_ReqTeamInfo -> PktSC_AckTeamInfo
    {32, 33},  // PktCS_ReqFriendInfo -> PktSC_AckFriendInfo
    {34, 36},  // PktCS_EnterScene -> PktSC_AckCombat
    {35, 36},  // PktCS_ReqCombat -> PktSC_AckCombat
    {37, 38},  // PktCS_Reqfbstatus -> PktSC_Ackfbstatus
    {39, 40},  // PktCS_ReqEventfbstate -> PktSC_AckEventfbState
    {41, 42},  // PktCS_ReqEventfbcomstate -> PktSC_AckEventfbComState
    {43, 44},  // PktCS_ReqCardSale -> PktSC_AckCardSale
    {45, 46},  // PktCS_ReqEatCard -> PktSC_AckEatCard
    {47, 48},  // PktCS_ReqTeamCard -> PktSC_AckTeamCard
    {49, 50},  // PktCS_ReqCombatStatement -> PktSC_CombatStatement
    {51, 52},  // PktCS_ReqAddFriendList -> PktSC_AckAddFriendList
    {53, 54},  // PktCS_ReqUpdateFriend -> PktSC_AckUpdateFriend
    {55, 56},  // PktCS_ReqIfAgreeFriend -> PktSC_AckIfAgreeFriend
    {57, 58},  // PktCS_ReqObtainQuestPrize -> PktSC_AckObtainQuestPrize
    {59, 60},  // PktCS_ReqCombatInvite -> PktSC_AckCombatInvite
    {61, 62},  // PktCS_ReqCardEvolution -> PktSC_AckCardEvolution
    {63, 64},  // PktCS_ReqGetAward -> PktSC_AckGetAward
    {65, 66},  // PktCS_ReqIncreasePhysical -> PktSC_AckIncreasePhysical
    {67, 68},  // PktCS_ReqBuyPhyStr -> PktSC_AckBuyPhyStr
    {79, 80},  // PktCS_ReqChipInfo -> PktSC_AckChipInfo
    {81, 82},  // PktCS_ReqChipComPose -> PktSC_AckChipComPose
    {83, 84},  // PktCS_ReqLearnCaptainSkill -> PktSC_AckLearnCaptainSkill
    {85, 86},  // PktCS_ReqReSetCaptainSkill -> PktSC_AckReSetCaptainSkill
    {87, 88},  // PktCS_ReqBuyBag -> PktSC_AckBuyBag
    {89, 90},  // PktCS_ReqUpMilitaryRank -> PktSC_AckUpMilitaryRank
    {91, 92},  // PktCS_ReqMilitaryRankPrize -> PktSC_AckMilitaryRankPrize
    {105, 106},  // PktCS_ReqEachOtherPhysical -> PktSC_AckEachOtherPhy
    {107, 108},  // PktCS_ReqInviteFriendInfo -> PktSC_AckInviteFriendInfo
    {109, 110},  // PktCS_ReqInvitePrize -> PktSC_AckInvitePrize
    {111, 112},  // PktCS_ReqEmailMsgInfo -> PktSC_AckEmailMsgInfo
    {113, 114},  // PktCS_ReqSendEmailMsg -> PktSC_AckSendEmailMsg
    {115, 116},  // PktCS_ReqHandlerEmail -> PktSC_AckHandlerEmail
    {117, 118},  // PktCS_ReqDrawEmailInfo -> PktSC_AckDrawEmailInfo
    {119, 120},  // PktCS_ReqArenaGetList -> PktSC_AckArenaGetList
    {121, 122},  // PktCS_ReqArenaGetRecords -> PktSC_AckArenaGetRecords
    {123, 124},  // PktCS_ReqArenaGetTimeReward -> PktSC_AckArenaGetTimeReward
    {125, 126},  // PktCS_ReqArenaGetMarkRewardList -> PktSC_AckArenaGetMarkRewardList
    {127, 128},  // PktCS_ReqArenaGetMarkReward -> PktSC_AckArenaGetMarkReward
    {129, 130},  // PktCS_ReqArenaEnter -> PktSC_AckArenaEnter
    {131, 132},  // PktCS_ReqArenaEncouragement -> PktSC_AckArenaEncouragement
    {133, 134},  // PktCS_ReqArenaBuySeizeCount -> PktSC_AckArenaBuySeizeCount
    {135, 136},  // PktCS_ReqArenaCurStatus -> PktSC_AckArenaCurStatus
    {137, 138},  // PktCS_ReqArenaCurTeam -> PktSC_AckArenaCurTeam
    {139, 140},  // PktCS_ReqChipDeComPose -> PktSC_AckChipDeComPose
    {141, 142},  // PktCS_ReqBuyFriendUplimit -> PktSC_AckBuyFriendUplimit
    {143, 144},  // PktCS_ReqSaleEquipment -> PktSC_AckSaleEquipment
    {145, 146},  // PktCS_ReqBindPlatAccount -> PktSC_AckBindPlatAccount
    {147, 148},  // PktCS_ReqAchievementInfo -> PktSC_AckAchievementInfo
    {149, 150},  // PktCS_ReqAchievementPrize -> PktSC_AckAchievementPrize
};

inline constexpr int kAnswerTableRows = sizeof(kAnswerTable) / sizeof(kAnswerTable[0]);

}  // namespace cc
