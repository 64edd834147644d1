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
#include <vector>

#include "engine/scene/Node.h"
#include "net/messages/CardMessages.h"
#include "net/messages/Records.h"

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

// The fields of a friend that the local friend cache keeps.
struct sFriendData {
    long long userId = -1;
    std::string name;
    std::string cardName;  // from the card table row of the shown card
    int32_t value8 = 0;    // the first further value (an 8-bit value of the answer)
    int32_t value16 = 0;
    int32_t cardTableId = -1;
    int32_t starLv = 0;
    int32_t lastValue = 0;  // the last 8-bit value of the answer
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

// Request message ids under which the list check codes are kept.
enum RequestCheckCodeId : int {
    CHECK_CODE_CARD_INFO = 24,
    CHECK_CODE_QUEST_INFO = 26,
    CHECK_CODE_EQUIP_INFO = 28,
    CHECK_CODE_FRIEND_INFO = 32,
    CHECK_CODE_FB_STATUS = 37,
    CHECK_CODE_EVENT_FB = 39,
    CHECK_CODE_FRIEND_ASK = 51,
    CHECK_CODE_CHIP_INFO = 79,
    CHECK_CODE_ARENA_LIST = 119,
    CHECK_CODE_ARENA_MARK = 125,
    CHECK_CODE_ACHIEVEMENT = 147,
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
    // Points the network manager at the user data's game server address and reads the
    // open-game report stamp.
    void Init();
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
    // The enter-scene confirmation after the server asked for it: only the session values
    // and the confirm flag. Entering a stage (confirm false) needs the instance model,
    // which this model does not hold yet: nothing is sent and the result is false.
    bool RequestMsgFbConfirm(bool confirm);

    // --- invite prizes -----------------------------------------------------------------
    int GetInvitePrizeStatusWithID(int id) const;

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
    void SetPvPTeamMember(const card_id_t& id, int type, int slot, int leaderFlag);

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

    void buildOrders(bool leaveOutTeam, std::vector<int> (&lists)[kCardOrderTypes]);
    void rebuildCardIndex();
    static bool validOrderType(int orderType) { return orderType >= 0 && orderType < kCardOrderTypes; }

#define CARDCORE_PLAYER_PROPERTY_MEMBER(type, name, initial) type m_##name = initial;
    CARDCORE_PLAYER_PROPERTIES(CARDCORE_PLAYER_PROPERTY_MEMBER)
#undef CARDCORE_PLAYER_PROPERTY_MEMBER

    UserInfo m_userInfo;
    bool m_hasUserInfo = false;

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

    int m_collectDataType = -1;
    int m_openGameStamp = 0;
    int m_loginSuccessStamp = 0;
};
