// The client's one copy of what the server has told it about the player: the scalar
// properties, the 164-byte player record, the cards with their display orders and the
// sale, fusion and evolution selections, card locks, the server list, the request check
// codes, the team and line-up, equipment, chips, captain skills, raffle results and the
// peerage award, the locally kept friend cache, read mail and arena line-ups, and every
// request the model sends. Answer handlers write it, scripts read it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "net/messages/CardMessages.h"
#include "net/messages/Records.h"
#include "player/ProgressRecords.h"
#include "player/SocialRecords.h"

class PacketInterface;

// The scalar properties: type, name, value after ResetData. Each gets a virtual getter
// and setter, in this order.
#define CARDCORE_PLAYER_PROPERTIES(P)                         \
    P(int, FbIndex, -1)                                       \
    P(unsigned int, FbNodeIndex, 0xFFFFFFFFu)                 \
    P(unsigned int, LoginTime, 0)                             \
    P(unsigned long long, LastRequestInviteListTime, 0)       \
    P(int, InviteCount, 0)                                    \
    P(int, InviteIndex, -1)                                   \
    P(long long, InviteFriendId, -1)                          \
    P(int, FbNodeType, 0)                                     \
    P(float, StaminaRecoverTime, 0)                           \
    P(int, StaminaRecoverCount, 0)                            \
    P(int, RaffleNeedDiamonds, 0)                             \
    P(int, RaffleTenthNeedDiamonds, 0)                        \
    P(int, RaffleNeedFriendCount, 0)                          \
    P(int, RaffleCount, 0)                                    \
    P(int, BuyStaminaNeedDiamonds, 0)                         \
    P(unsigned long long, RequestStaminaTime, 0)              \
    P(int, CurrentStaminaCount, 0)                            \
    P(unsigned long long, RequestActivityFbTime, 0)           \
    P(int, IsLastFbNode, 0)                                   \
    P(int, DiamondForResetCaptainSkill, 0)                    \
    P(int, MaxFreeTimesToResetCapSkill, 0)                    \
    P(int, GiftStaminaCount, 0)                               \
    P(int, GameServerIndex, -1)                               \
    P(int, LoginServerId, 0)                                  \
    P(unsigned int, MailVersion, 0)                           \
    P(int, InvitNeedUserLvl, 0)                               \
    P(int, TotalInvitFriendNum, 0)

enum CARD_ORDER_TYPE : int {
    CARD_ORDER_TYPE_0 = 0,
    CARD_ORDER_TYPE_1 = 1,
    CARD_ORDER_TYPE_2 = 2,
    CARD_ORDER_TYPE_3 = 3,
};
constexpr int kCardOrderTypes = 4;

// One card of the collection (fourteen 32-bit words).
struct sCardData {
    card_id_t id;
    int32_t tableId = 0;  // row of the card table
    int32_t level = 0;
    int32_t starLv = 0;  // from the card table row, never sent by the server
    int32_t value32 = 0;
    int32_t value16 = 0;
    int32_t combat1 = 0;
    int32_t combat2 = 0;
    int32_t combat3 = 0;
    int32_t combat4 = 0;
    int32_t captainSkill = -1;
    int32_t learnSkill = -1;
    int32_t finalValue = 0;

    // The card model of a card record of the answers (starLv left at 0).
    static sCardData FromRecord(const CardInfo& record);
};
static_assert(sizeof(sCardData) == 56);

// One game server of the server list.
struct sGameServerInfo {
    int id = 0;
    std::string name;
    std::string ip;
    std::string url;
    int port = 0;
    int status = 4;
    int order = 0;
    int weight = 0;
    bool enable = false;
};

// One slot of the remembered line-up.
struct sTeamCardData {
    card_id_t id = card_id_t::none();
    int32_t allyFlag = 0;  // 1: the slot held the borrowed ally card
    int32_t value = -1;
};
constexpr int kLineupSlots = 6;

// One slot of an arena (PvP) team.
struct sPvPTeamMember {
    card_id_t id = card_id_t::none();
    int32_t value = 0;
    int32_t leaderFlag = -1;  // 1: the team's leader
};
constexpr int kArenaTypes = 6;

// One card of the last raffle.
struct sRaffleData {
    int32_t tableId = 0;
    int32_t value1 = 0;
    int32_t starLv = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;

    // The raffle model of one 19-byte award record of the raffle answer (starLv left at 0).
    static sRaffleData FromRecord(const uint8_t (&record)[19]);
};

// The last peerage award.
struct sPeeragesAward {
    int32_t golds = 0;
    int32_t diamonds = 0;
    int32_t awardType = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

enum RaffleType : int {
    RAFFLE_TYPE_0 = 0,
    RAFFLE_TYPE_1 = 1,
    RAFFLE_TYPE_2 = 2,
    RAFFLE_TYPE_3 = 3,
};

enum per_get_prize_status : int {
    PER_PRIZE_NOT_TAKEN = 0,
    PER_PRIZE_TAKEN = 1,
};

class CPlayerData : public eng::Node {
public:
    static constexpr int kEvolveSlots = 5;
    static constexpr int kMaxTeamMembers = 5;
    static constexpr int kMaxSaleCards = 255;
    static constexpr int kMaxFusionMaterials = 6;
    static constexpr int kInvitePrizes = 100;
    static constexpr int kMaxUserNameBytes = 16;

    static CPlayerData* SharedData();
    static void PurgeShared();

#define CARDCORE_PLAYER_PROPERTY_ACCESSORS(type, name, initial) \
    virtual const type& get##name() const { return m_##name; }  \
    virtual void set##name(const type& value) { m_##name = value; }
    CARDCORE_PLAYER_PROPERTIES(CARDCORE_PLAYER_PROPERTY_ACCESSORS)
#undef CARDCORE_PLAYER_PROPERTY_ACCESSORS

    // --- the whole model -----------------------------------------------------------
    // Every property to its initial value, every list, set and map emptied, the fusion
    // main card, team and line-up slots to none, the invite prizes open.
    void ResetData();
    // Points the network manager at the user data's game server address, reads the
    // open-game report stamp and installs the friend-mail sender of the shell's mail window.
    void Init();
    static void InstallFriendMailSender();
    static void RemoveFriendMailSender();
    // The user info, team, cards, instances, equipment, friends, friend requests, quests,
    // event instances, chips, mail, arena locked cards, invitations and achievements, in
    // this order.
    void RequestPlayerData();
    // The user-data request, then the stamina request.
    void RequestUserInfo();
    static const std::string& GetClientVersion();
    // 1 to 16 bytes, none of the control bytes 7-13, '"', '\'', ',' or '\\', and not
    // only spaces.
    static bool CheckUserName(const char* name);

    // --- request check codes -------------------------------------------------------
    // A list answer's check code, kept under the id of the request that asks for the list
    // (Request::kId), which sendCheckCodeRequest reads back; -1 when none is kept.
    void AddMsgRequestCheckCode(int requestId, int code);
    int GetMsgRequestCheckCode(int requestId) const;
    void ClearAllMsgRequestCheckCode() { m_checkCodes.clear(); }

    // --- account -------------------------------------------------------------------
    bool ReqUserAccount();
    bool ReqBindPlatAccount(bool bind);
    void AccountBindSuccessSetDocument();

    // --- the player record -----------------------------------------------------------
    void SetUserInfo(const UserInfo& info);
    const UserInfo* GetUserInfo() const { return m_hasUserInfo ? &m_userInfo : nullptr; }
    UserInfo* GetUserInfo() { return m_hasUserInfo ? &m_userInfo : nullptr; }
    bool HasUserInfo() const { return m_hasUserInfo; }
    void SetUserGolds(int golds);
    void SetGolds(int golds) { SetUserGolds(golds); }
    void SetUserDiamods(int diamonds);
    void SetDiamonds(int diamonds) { SetUserDiamods(diamonds); }
    void SetCurrentLv(int level);
    void SetCurrentExp(int experience);
    void SetCurrentStamina(unsigned short stamina);
    void SetUserIsGetPeeragesAward(per_get_prize_status status);
    void SetUserPerfectChip(int chips);
    void SetUserAchievePoint(int points);
    void SetUserBuyFriendLimitInfo(int counter1, int counter2, int counter3, int counter4, int value);
    void SetUsedFreeResetTimes(int times);
    // The second achievement-point figure beside the record's points: the value the last
    // achievement list answer carried after its list (the points of the current progress
    // step); 0 until one arrived.
    void SetAchievePointProgress(int points) { m_achievePointProgress = points; }
    int GetAchievePointProgress() const { return m_achievePointProgress; }

    // --- servers ---------------------------------------------------------------------
    void InsertGameServerInfo(const sGameServerInfo& server) { m_servers.push_back(server); }
    void ClearGameServerInfo() { m_servers.clear(); }
    int GetGameServerCount() const { return int(m_servers.size()); }
    const sGameServerInfo* GetGameServerInfoByIndex(int index) const;
    int GetServerIndexByID(int id) const;
    std::string GetPlayerServerName() const;
    void SaveEverLoginedServerID(int id);
    int GetEverLoginedServerID() const;
    std::string GetPlatformServerAddress() const;

    // --- cards -----------------------------------------------------------------------
    void AddCardInfo(const sCardData& card);
    void SetCardInfo(const sCardData& card);
    void RemoveCard(const card_id_t* ids, int count);
    void ClearCard();
    int GetCardCount() const { return int(m_cards.size()); }
    const sCardData* GetCardInfo(int index) const;
    sCardData* GetCardInfo(int index);
    const sCardData* GetCardInfoById(card_id_t id) const;
    int GetCardIndexById(card_id_t id) const;
    // The card index at that position of an order list (built first when empty); -1 for
    // an order type outside 0..3 or a position outside the list.
    int GetCardIndexByOrder(int orderType, int position);
    int GetCardTeamIndexByOrder(int orderType, int position);
    void CardOrder();
    void CardTeamOrder();
    void ClearCardOrder();
    void ClearCardTeamOrder();
    bool IsCardReachedMaxLv(int tableId) const;
    // The star level of a card table row, 0 when the row (or its column) is missing.
    static int CardStarLevel(int tableId);

    bool CardIsLock(card_id_t id) const;
    void SetCardLock(card_id_t id, bool locked);
    void InheritLockStateAfterEvolve(card_id_t oldId, card_id_t newId);
    const std::set<uint64_t>& GetLockedCards() const { return m_lockedCards; }

    int CheckCardInCollectionByID(int) const { return 2; }
    int GetCardCollectionCount() const;
    // Adds the table ids of the cards in the card list to the collection kept in the local
    // documents (a card sold or fed stays collected).
    void SaveCardCollectionToFile();

    // Sale selection (card indices).
    void AddSaleCard(int index);
    void RemoveSaleCard(int index) { m_saleCards.erase(index); }
    void ClearSaleCardList();
    const std::set<int>& GetSaleCardList() const { return m_saleCards; }
    int GetSaleCardAmount() const { return int(m_saleCards.size()); }
    int GetSaleCardOrderAmount();
    int GetSaleCardIdByOrderIndex(int position) const;
    bool RequestSoldCard();

    // Fusion.
    void SetFusionMainCardByIndex(int index);
    int GetFusionMainCardIndex() const;
    void AddMaterialCard(int index);
    void RemoveMaterialCard(int index) { m_materialCards.erase(index); }
    bool HasMaterialCard(int index) const { return m_materialCards.count(index) != 0; }
    void ClearMaterialCardList() { m_materialCards.clear(); }
    const std::set<int>& GetMaterialCardList() const { return m_materialCards; }
    void AddMaterialCardTemp(int index);
    void RemoveMaterialCardTemp(int index) { m_materialCardsTemp.erase(index); }
    void ClearMaterialCardListTemp() { m_materialCardsTemp.clear(); }
    void InitMaterialCardListTemp() { m_materialCardsTemp = m_materialCards; }
    const std::set<int>& GetMaterialCardListTemp() const { return m_materialCardsTemp; }
    bool RequestCardFusion();

    // Evolution (slots 0..4).
    void ClearEvolveMaterials();
    void AddEvolveMaterial(int slot, int index);
    void RemoveEvolveMaterial(int slot);
    int GetEvolveMaterialByIndex(int slot) const;
    bool CardIsEvolveMaterial(int index) const;
    bool RequestMsgEvolvedCard(int index, int mode);

    bool RequestCardInfo();
    bool RequestCardDecompose(int index);

    // --- team and line-up --------------------------------------------------------------
    void AddTeamMember(const card_id_t& id);
    void RemoveTeamMember(const card_id_t& id);
    void ClearTeamMember();
    void SetTeamMembers(const card_id_t* ids, int count);
    int GetTeamMemberCount() const { return int(m_team.size()); }
    bool CardIsTeamMember(int index) const;
    card_id_t GetTeamMemberId(int slot) const;
    bool RequestTeamInfo();
    bool RequestMsgTeamCard(const card_id_t* ids, int count);

    const sTeamCardData* GetLineupDataItem(int slot) const;
    void SetLineupDataItem(int slot, const sTeamCardData& item);

    // The selection order: the card indices in the order the player picked them for a
    // line-up (an index picked again, or a negative one, is not added twice / at all).
    // GetSelectMemberOrder is the number picked, which is the place the last pick got.
    void AddSelectMemberOrder(int index);
    void ClearSelectMemberOrder() { m_selectMemberOrder.clear(); }
    int GetSelectMemberOrder() const { return int(m_selectMemberOrder.size()); }
    const std::vector<int>& GetSelectMemberOrderList() const { return m_selectMemberOrder; }

    // --- equipment ---------------------------------------------------------------------
    void EquipInfoInit(const UserEquipInfo& equipment);
    void AddEquipInfo(const EquipInfo& equipment);
    int GetEquipSuitCount() const { return int(m_equipment.size()); }
    const EquipInfo* GetEquipSuitByIndex(int index) const;
    const EquipInfo* GetEquipInfoByID(int id) const;
    bool HasEquipByID(int id) const;
    void AddSellEquipmentInfo(const saleEquipment& item) { m_saleEquipment.push_back(item); }
    void ClearSellRquipmentInfo() { m_saleEquipment.clear(); }
    int GetSellRquipmentInfoCount() const { return int(m_saleEquipment.size()); }
    const saleEquipment* GetSellRquipmentItemInfo(int index) const;
    bool RequestSellEquipment();
    bool RequestEquipInfoAsk();

    // --- chips -------------------------------------------------------------------------
    void ClearCardChipInfo();
    void AddCardChipInfoItem(const ChipInfo& chip);
    int GetCardChipCount() const { return int(m_chips.size()); }
    const ChipInfo* GetCardChipItemInfoByIndex(int index) const;
    void CardChipOrder();
    int GetCardChipIndexByOrder(int position);
    bool RequestCardChipInfo();
    bool RequestChipExchange(int index);

    // --- captain skills ----------------------------------------------------------------
    bool RequestCaptainLearnSkill(int index, int skill);
    bool ResetCaptainLearnSkill(int index, int value);
    void SetCardCaptainSkill(int index, int skill);
    void SetCardLearnableSkill(int index, int skill);

    // --- raffle and peerage ------------------------------------------------------------
    bool RequestRaffleMessage(RaffleType type);
    void AddRaffleCardInfo(const sRaffleData& card) { m_raffleCards.push_back(card); }
    void ClearRaffleCardInfo() { m_raffleCards.clear(); }
    int GetRaffleCardCount() const { return int(m_raffleCards.size()); }
    const sRaffleData* GetRaffleCardInfoByIndex(int index) const;
    bool RequestPeeragesAward();
    bool RequestPeeragesUp();
    void SetPeeragesAward(const sPeeragesAward& award) { m_peeragesAward = award; }
    const sPeeragesAward& GetPeeragesAward() const { return m_peeragesAward; }

    // --- purchases with diamonds, stamina ----------------------------------------------
    bool RequestBuyBag();
    bool RequestBuyStamina();
    bool RequestBuyFriendLimit();
    bool RequestUpdateStaminaValue();
    // The two configured values of a purchase by its script key: what it costs and how many
    // draws (or purchases) that buys. False for a key that names no purchase.
    bool GetBuyConfingValue(std::string_view key, int& cost, int& count) const;

    // --- the other list requests of the refresh ----------------------------------------
    bool RequestUserData();
    bool RequestFbInfoAsk();
    bool RequestGetFriendInfo();
    bool RequestGetFriendAskList();
    bool RequestQuestInfoAsk();
    bool RequestActivityFbInfo();
    bool RequestGetFriendMail();
    bool RequestCurrentArenaLockCard();
    bool RequestInviteFriendInfo();
    bool RequestAchievementDataList();

    // --- friends and friend requests (player/PlayerFriends.cpp) -------------------------
    void AddFriendInfo(const sFriendData& item);
    void ClearFriendInfo();
    int GetFriendCount() const { return int(m_friends.size()); }
    const sFriendData* GetFriendInfo(int index) const;
    int GetFriendIndexById(long long id) const;
    int GetFriendIndexByOrder(int position) const;
    // Friends whose status is 1 first; within each group those whose receive state is 1
    // last; ties by list position.
    void FriendOrder();
    // Removes the first friend with that id, then sorts again.
    void RemoveFriendItem(long long id);
    // Merges the friend list with the local friend cache and writes the cache when it
    // changed (after every friend list answer).
    void ArrangeFriendInfo();

    void AddFriendAskListItem(const sFriendData& item);
    void ClearFriendAskList();
    int GetFriendAskCount() const { return int(m_friendAsks.size()); }
    const sFriendData* GetFriendAskListItem(int index) const;
    int GetFriendAskIndexByOrder(int position) const;
    void FriendAskItemOrder();
    void RemoveFriendAskItem(long long id);

    bool RequestAddFriend(long long id);
    bool RequestDelFriend(int index);
    // (answer 0 or 1, request index).
    bool RequsetAskForFriend(int answer, int index);
    bool RequestGiftOrReciveStamina(long long friendId, int kind);
    void SetReceiveOrGiftStaminaStatus(long long friendId, ReceiveOrGiftStaminaStatusType type);

    // --- candidate allies ----------------------------------------------------------------
    bool RequestInviteFriend();
    void AddInviteFriendListItem(const sFriendData& item) { m_inviteFriends.push_back(item); }
    void AddInviteStrangerListItem(const sFriendData& item) { m_inviteStrangers.push_back(item); }
    void ClearInviteFriendList() { m_inviteFriends.clear(); }
    void ClearInviteStrangerList() { m_inviteStrangers.clear(); }
    int GetInviteFriendListCount() const { return int(m_inviteFriends.size()); }
    int GetInviteStrangerListCount() const { return int(m_inviteStrangers.size()); }
    const sFriendData* GetInviteFriendListItem(int index) const;
    const sFriendData* GetInviteStrangerListItem(int index) const;
    // Removes the candidate whose id is InviteFriendId (friends first, then strangers).
    void RemoveInviteFriendItem();
    // Seconds since LastRequestInviteListTime.
    int GetRequestInviteListIntervalTime() const;

    // --- invitation rewards --------------------------------------------------------------
    static constexpr int kInviteTypes = 6;
    bool RequestInviteFriendWithUserID(long long userId);
    bool RequestInvitePrizeWithPrizeID(int prizeId);
    void AddInviteFriendNum(int type, int count);
    int GetInviteFriendNum(int type) const;
    // State of prize i := bit i of the answer's bit set + 1.
    void InviteFriendTaskListInfoInit(const uint8_t (&bits)[13]);
    void SetInvitePrizeStatusCompleteWithID(int id);
    int GetInvitePrizeStatusWithID(int id) const;
    void SetInvitePrize(const ByInvitePrize& prize) { m_invitePrize = prize; }
    const ByInvitePrize& GetInvitePrize() const { return m_invitePrize; }

    // --- mail (player/PlayerMail.cpp) ----------------------------------------------------
    void AddMail(const sFriendAndSystemMailData& mail);
    void ClearAllMail();
    const sFriendAndSystemMailData* GetMailWithIndex(int index) const;
    int GetMailListCount() const { return int(m_mails.size()); }
    int GetMailIndexByOrder(int position) const;
    // Oldest first; equal send times keep their list order.
    void MailOrder();
    long long GetMailIdWithIndex(int index) const;
    int GetMailIndexById(int id) const;
    void DeleteMailWithId(long long id);
    void UpdateMailGiftStateToTeceived(long long id);
    bool IsLocalMailIdExistInServer(long long id) const;
    int GetUnreadMailCount() const;
    bool IsHaveReadMailInLocal(long long id) const { return m_readMailIds.count(id) != 0; }
    void SaveReadMail(long long id);
    void ClearUnusedMailInLocal();
    bool SendMailToFriend(const char* text, long long friendId);
    bool ReadMailWithIndex(int index);
    bool DeleteMailToServerWithIndex(int index);
    bool ReceiveMailGiftWidthIndex(int index);

    // --- quests and achievements (player/PlayerProgress.cpp) -----------------------------
    void ClearQuestData();
    void InsertQuestData(const ClientQuestData& quest, bool flag);
    int GetQuestCount() const { return int(m_questIds.size()); }
    int GetQuestIDByIndex(int index) const;
    // The record, or a record of all default values for an unknown id.
    const sQuestInfo& GetQuestInfoByID(int id) const;
    int GetRewardTypeByID(int id) const;
    bool IsAnyTaskObtainable() const;
    bool RequestMsgQuestPrize(int questId);

    void ClearAchievementData() { m_achievements.clear(); }
    void AddAchievementData(const ClientAchievementData& achievement) { m_achievements.push_back(achievement); }
    const std::vector<ClientAchievementData>& GetAchievementDataList() const { return m_achievements; }
    const ClientAchievementData* GetAchievementDataWithIndex(int index) const;
    void AddAchieveAnimationData(const ClientAchievementData& achievement) { m_achieveAnimations.push_back(achievement); }
    void PopFrontAchieveAnimationData();
    int GetFrontAchieveAnimationID() const;
    // The first queued animation, or null.
    const ClientAchievementData* GetFrontAchieveAnimation() const {
        return m_achieveAnimations.empty() ? nullptr : &m_achieveAnimations.front();
    }
    bool RequestAchPrizeWithAchID(int achievementId);

    // --- instances -----------------------------------------------------------------------
    void ClearFbInfo() { m_fbs.clear(); }
    void AddFbInfo(const FbInfo& fb) { m_fbs.push_back(fb); }
    int GetFbCount() const { return int(m_fbs.size()); }
    const FbInfo* GetFbInfo(int index) const;
    // (instance index, node position) in the node table of the difficulty FbNodeType.
    const FbStageInfo* GetFbNodeInfo(int index, int node) const;

    void ClearActivityFbInfo();
    void AddActivityFbInfoItem(const EventFbInfo& fb);
    void SetActivityFbInfoStatus(const EventFbComState& state);
    int GetActivityFbCount() const { return int(m_activityFbs.size()); }
    const EventFbInfo* GetActivityFbInfoItemByIndex(int index) const;
    const EventFbInfo* GetActivityFbInfoItemByFbId(int id) const;
    // (event instance id, node position).
    const EventFbStageInfo* GetActivityFbNodeInfo(int id, int node) const;
    // Open event instances first, each group by sort value, then list position.
    void ActivityFbOrder();
    int GetActivityFbIdIndexByOrder(int position);
    bool RequestUpdateActivityFbInfo();

    // The enter-scene request: with confirm, only the session values and the confirm flag;
    // without, the stage of the current fight selection and the line-up with the chosen
    // ally. False when nothing was sent.
    bool RequestMsgFbConfirm(bool confirm);

    // --- arena (player/PlayerArena.cpp) --------------------------------------------------
    bool RequestArenaInfo();
    bool RequestCurrentArenaStatus();
    // The status request when any battlefield is not idle.
    bool JudgeCurrentArenaStatusRequestMsg();
    bool RequestArenaMarkRewardListInfo();
    bool RequestGetArenaMarkReward(int item);
    bool RequestBuyArenaAttackCount(int count);
    bool RequestArenaEncouragement(EncouragementType type);
    bool RequestArenaExit();
    bool RequestFightPlayback(unsigned long long recordId);
    bool RequestArenaEnter(eArenaType type, signed char value);

    // Replaces the arena state from a list answer whose state is not 3.
    void SetArenaInfo(const PktSC_AckArenaGetList& answer);
    sArenaHeader& GetArenaHeader() { return m_arenaHeader; }
    const sArenaHeader& GetArenaHeader() const { return m_arenaHeader; }
    int GetArenaBattlefieldCount() const { return int(m_battlefields.size()); }
    const sArenaBattlefieldInfo* GetArenaBattlefieldInfo(int index) const;
    const sArenaBattlefieldReportInfo* GetArenaBattlefieldReportInfo(int field, int report) const;
    const card_id_t* GetArenaBattlefieldTeamMember(int field, int slot) const;
    // The first battlefield of that type, -1 when none.
    int GetArenaBattlefieldIndexByType(int type) const;

    card_id_t GetPvPTeamMemberId(int slot, eArenaType type) const;
    void SetPvPTeamMember(const card_id_t& id, eArenaType type, int slot, int leaderFlag);
    void RemovePvPTeamMember(const card_id_t& id, eArenaType type);
    void ClearPvPTeamMemberWithType(eArenaType type);
    // True when the card's id is in any slot of any type; the type only has to be 0..5.
    bool CardIsPvPTeamMember(int index, eArenaType type) const;

    void ClearArenaLockCardInfo() { m_arenaLockedCards.clear(); }
    void AddArenaLockCard(const card_id_t& id) { m_arenaLockedCards.insert(id.value()); }
    bool ArenaCardIsLock(const card_id_t& id) const { return m_arenaLockedCards.count(id.value()) != 0; }
    const std::set<uint64_t>& GetArenaLockedCards() const { return m_arenaLockedCards; }

    void ClearArenaMarkExchangeItemInfo();
    void PushArenaMarkExchangeItemInfo(const sArenaMarkExchangeItemInfo& item);
    int GetArenaMarkExchangeItemInfoNum() const { return int(m_markItems.size()); }
    const sArenaMarkExchangeItemInfo* GetArenaMarkExchangeItemInfo(int index) const;
    void SetArenaMarkExchangeItemState(int index, int state);
    void ArenaMarkExchangeItemInfoOrder();
    int GetArenaMarkExchangeItemInfoOrder(int position) const;

    // --- local documents ---------------------------------------------------------------
    // After the login answer: opens the documents of (account, LoginServerId) and reads
    // the line-up, card locks, read mail, arena line-ups, login-success stamp and friend
    // cache.
    void InitPlayerDocument();
    // Writes the friend cache, line-up, arena line-ups, card locks and read mail.
    void WriteAllUserFile();

    void ReadLineupFromFile();
    void WriteLineupToFile();
    void ReadArenaLineupFromFile();
    void WriteArenaLineupToFile();
    void ReadCardLockFromFile();
    void WriteCardLockToFile();
    void ReadMailReadFromFile();
    void WriteMailReadToFile();
    void ReadFriendCacheFromFile();
    void WriteFriendCacheToFile();
    void ReadCollecDataOpenGameFromFile();
    void WriteCollecDataOpenGameToFile();
    void ReadCollecDataLoginSuccessFromFile();
    void WriteCollecDataLoginSuccessToFile();

    int GetCollectDataType() const { return m_collectDataType; }
    void SetCollectDataType(int kind) { m_collectDataType = kind; }
    int GetOpenGameStamp() const { return m_openGameStamp; }
    int GetLoginSuccessStamp() const { return m_loginSuccessStamp; }

    // Arena line-ups (types 0..5, slots 0..5); out of range gives null or does nothing.
    const sPvPTeamMember* GetPvPTeamMember(int type, int slot) const;
    void SetPvPTeamMember(const card_id_t& id, int type, int slot, int leaderFlag) {
        SetPvPTeamMember(id, eArenaType(type), slot, leaderFlag);
    }

    const std::set<long long>& GetReadMailIds() const { return m_readMailIds; }
    void AddReadMailId(long long id) { m_readMailIds.insert(id); }

    const std::map<long long, sFriendData>& GetFriendCache() const { return m_friendCache; }
    void SetFriendCacheEntry(const sFriendData& entry) { m_friendCache[entry.userId] = entry; }

private:
    CPlayerData();
    ~CPlayerData() override;

    // Fills the two session fields of a request from the user data.
    template <class Msg>
    static void fillSession(Msg& message);
    // Sends a request through the network manager, an answer awaited.
    static bool send(const PacketInterface& message, bool showConnect = true);
    template <class Msg>
    bool sendSessionRequest();
    template <class Msg>
    bool sendCheckCodeRequest();

    // Clears every social and progress list (part of ResetData).
    void resetSocialAndProgress();
    // The shown card id of the chosen candidate ally and the candidate, or null.
    const sFriendData* chosenCandidate(bool& stranger) const;

    void buildOrders(bool leaveOutTeam, std::vector<int> (&lists)[kCardOrderTypes]);
    void rebuildCardIndex();
    static bool validOrderType(int orderType) { return orderType >= 0 && orderType < kCardOrderTypes; }

#define CARDCORE_PLAYER_PROPERTY_MEMBER(type, name, initial) type m_##name = initial;
    CARDCORE_PLAYER_PROPERTIES(CARDCORE_PLAYER_PROPERTY_MEMBER)
#undef CARDCORE_PLAYER_PROPERTY_MEMBER

    UserInfo m_userInfo;
    bool m_hasUserInfo = false;
    int m_achievePointProgress = 0;

    std::vector<sGameServerInfo> m_servers;
    std::map<int, int> m_checkCodes;

    std::vector<sCardData> m_cards;
    std::map<uint64_t, int> m_cardIndex;
    std::vector<int> m_cardOrder[kCardOrderTypes];
    std::vector<int> m_cardTeamOrder[kCardOrderTypes];
    std::set<int> m_saleCards;
    std::vector<int> m_saleOrder;
    std::set<int> m_materialCards;
    std::set<int> m_materialCardsTemp;
    card_id_t m_fusionMainCard = card_id_t::none();
    int m_evolveMaterials[kEvolveSlots] = {-1, -1, -1, -1, -1};
    std::set<uint64_t> m_lockedCards;

    std::vector<card_id_t> m_team;
    sTeamCardData m_lineup[kLineupSlots];
    std::vector<int> m_selectMemberOrder;

    std::vector<EquipInfo> m_equipment;
    std::vector<saleEquipment> m_saleEquipment;

    std::vector<ChipInfo> m_chips;
    std::vector<int> m_chipOrder;

    std::vector<sRaffleData> m_raffleCards;
    sPeeragesAward m_peeragesAward;

    uint8_t m_invitePrizeStatus[kInvitePrizes] = {};

    sPvPTeamMember m_pvpTeams[kArenaTypes][kLineupSlots];
    std::set<long long> m_readMailIds;
    std::map<long long, sFriendData> m_friendCache;

    std::vector<sFriendData> m_friends;
    std::vector<int> m_friendOrder;
    std::vector<sFriendData> m_friendAsks;
    std::vector<int> m_friendAskOrder;
    std::vector<sFriendData> m_inviteFriends;
    std::vector<sFriendData> m_inviteStrangers;
    int32_t m_inviteFriendNum[kInviteTypes] = {};
    ByInvitePrize m_invitePrize;

    std::vector<sFriendAndSystemMailData> m_mails;
    std::vector<int> m_mailOrder;

    std::vector<int> m_questIds;
    std::map<int, sQuestInfo> m_quests;
    std::vector<ClientAchievementData> m_achievements;
    std::vector<ClientAchievementData> m_achieveAnimations;  // first in, first out

    std::vector<FbInfo> m_fbs;
    std::vector<EventFbInfo> m_activityFbs;
    std::vector<int> m_activityFbOrder;

    sArenaHeader m_arenaHeader;
    std::vector<sArenaBattlefieldInfo> m_battlefields;
    std::set<uint64_t> m_arenaLockedCards;
    std::vector<sArenaMarkExchangeItemInfo> m_markItems;
    std::vector<int> m_markItemOrder;

    int m_collectDataType = -1;
    int m_openGameStamp = 0;
    int m_loginSuccessStamp = 0;
};
