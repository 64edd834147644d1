/*
 * Holds the client's model of the player: the profile record, cards, team, equipment, chips,
 * raffle results and arena line-ups, behind one shared object. Request methods check their
 * arguments, fill a packet from this state and hand it to the network manager; setters and Add
 * methods store new values in the same state. Cards live in one list and are mostly named by their
 * position in it, with a map from card id to position kept beside it. Sorted views of cards and
 * chips are lists of such positions, built on the first lookup while empty, so clearing one is how
 * it gets refreshed. Lookups answer null, -1 or another fallback instead of failing on a bad index
 * or id.
 */
#include "player/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "common/BuildConstants.h"
#include "engine/base/ByteOrder.h"
#include "engine/base/Log.h"
#include "engine/res/UserDefaults.h"
#include "net/NetworkManager.h"
#include "net/messages/Catalogue.h"
#include "player/PlayerDataRequests.h"
#include "player/PlayerPlatform.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "res/GameTableManager.h"

namespace {

// Null until SharedData first runs and again after PurgeShared.
CPlayerData* g_playerData = nullptr;

// Columns of the card table that the model reads.
constexpr int kCardColumnStarLv = 6;
// The level ceiling, compared with a card's current level in IsCardReachedMaxLv.
constexpr int kCardColumnLvCeil = 14;

// Fills a fixed-size packet field with text and zeroes the rest. Text as long as the whole field
// leaves no terminating zero, so the field is a byte block and not necessarily a C string.
template <size_t N>
void copyPadded(char (&field)[N], const std::string& text, size_t capacity) {
    // Clearing all N bytes first also wipes earlier contents when a field is written twice, as
    // ReqUserAccount does.
    std::memset(field, 0, N);
    // The smallest of three limits wins: a 50-byte text with capacity 35 in a 64-byte field copies
    // 35 bytes and leaves 29 zeros.
    std::memcpy(field, text.data(), std::min({text.size(), capacity, N}));
}

}  // namespace

// Unpacks the wire record into plain integers. The star level is not taken from the record;
// CardStarLevel can look it up from the table id.
sCardData sCardData::FromRecord(const CardInfo& record) {
    sCardData card;
    card.id = record.id;
    card.tableId = record.tableId.get();
    card.level = record.level.get();
    card.value32 = record.value1.get();
    card.value16 = record.value2.get();
    card.combat1 = record.combatValue1.get();
    card.combat2 = record.combatValue2.get();
    card.combat3 = record.combatValue3.get();
    card.combat4 = record.combatValue4.get();
    card.captainSkill = record.captainSkill.get();
    card.learnSkill = record.learnSkill.get();
    card.finalValue = record.finalValue.get();
    return card;
}

// The 19-byte award record: an 8-bit value, the 16-bit card table id, two 16-bit values,
// then three 32-bit values, all little-endian.
sRaffleData sRaffleData::FromRecord(const uint8_t (&record)[19]) {
    // The 16-bit values are read as unsigned and then widened, so the bytes FF FF become 65535 and
    // not -1.
    auto u16 = [&](int at) { return int32_t(eng::loadLittleEndian<uint16_t>(record + at)); };
    auto i32 = [&](int at) { return eng::loadLittleEndian<int32_t>(record + at); };
    sRaffleData card;
    card.tableId = u16(1);
    card.value1 = u16(3);
    card.value2 = i32(7);
    // value2 and value3 are out of step with the record: value3 is the last 16-bit value, at
    // offset 5, and value2 the first 32-bit one, at offset 7. The last value starts at 15 and ends
    // the 19 bytes.
    card.value3 = u16(5);
    card.value4 = i32(11);
    card.value5 = i32(15);
    card.value6 = record[0];
    return card;
}

// Creates the model on first use, so a call after PurgeShared starts again with a fresh, reset
// object.
CPlayerData* CPlayerData::SharedData() {
    if (!g_playerData) g_playerData = new CPlayerData();
    return g_playerData;
}

// Takes the friend mail sender out first, even when no model exists, then gives up the shared
// reference.
void CPlayerData::PurgeShared() {
    RemoveFriendMailSender();
    if (!g_playerData) return;
    CPlayerData* data = g_playerData;
    // The global is cleared before the release, so SharedData cannot hand out the old object while
    // it is being destroyed.
    g_playerData = nullptr;
    data->release();
}

CPlayerData::CPlayerData() { ResetData(); }

CPlayerData::~CPlayerData() = default;

// Brings the model back to its starting state. The constructor relies on it for initial values
// too, so a new member that needs a defined start has to be covered here.
void CPlayerData::ResetData() {
// The property list expands to one assignment per entry, which means a property added to that list
// is reset without further work. Members declared outside the list need their own line below.
#define CARDCORE_PLAYER_PROPERTY_RESET(type, name, initial) m_##name = initial;
    CARDCORE_PLAYER_PROPERTIES(CARDCORE_PLAYER_PROPERTY_RESET)
#undef CARDCORE_PLAYER_PROPERTY_RESET
    m_userInfo = UserInfo();
    // Marks the blank record above as not yet received; SetUserInfo raises the flag again.
    m_hasUserInfo = false;
    m_achievePointProgress = 0;
    m_servers.clear();
    m_checkCodes.clear();
    // Also drops both sorted card views, since they hold positions in the list being emptied.
    ClearCard();
    m_saleCards.clear();
    m_saleOrder.clear();
    m_materialCards.clear();
    m_materialCardsTemp.clear();
    // The main card is remembered by id, so its empty state is the none id; the evolution slots
    // hold positions and use -1 instead.
    m_fusionMainCard = card_id_t::none();
    ClearEvolveMaterials();
    m_lockedCards.clear();
    m_team.clear();
    for (sTeamCardData& slot : m_lineup) slot = sTeamCardData();
    m_selectMemberOrder.clear();
    m_equipment.clear();
    m_saleEquipment.clear();
    m_chips.clear();
    m_chipOrder.clear();
    m_raffleCards.clear();
    m_peeragesAward = sPeeragesAward();
    // The resting value of these entries is 1, not 0.
    std::fill(std::begin(m_invitePrizeStatus), std::end(m_invitePrizeStatus), uint8_t(1));
    for (auto& team : m_pvpTeams) {
        for (sPvPTeamMember& slot : team) slot = sPvPTeamMember();
    }
    m_readMailIds.clear();
    m_friendCache.clear();
    resetSocialAndProgress();
}

void CPlayerData::Init() {
    // The game server is where the script function SetLoginInfo put it in the user data.
    CNetworkManager::SharedManager()->SetServerAddressSource([](std::string& host, std::string& port) {
        // The address is read from the user data when the network manager calls this function, not
        // when Init runs, so a server chosen later is still picked up.
        CUserData* user = CUserData::sharedUserData();
        host = user->GetServerAddress();
        port = user->GetServerPort();
    });
    ReadCollecDataOpenGameFromFile();
    InstallFriendMailSender();
}

// ---------------------------------------------------------------------------
// Requests

bool CPlayerData::send(const PacketInterface& message, bool showConnect) {
    return CNetworkManager::SharedManager()->SendMessage(&message, showConnect);
}

// Asks for the whole player state, one request after the other. The individual results are
// ignored, so a request that cannot be sent does not hold back the rest.
void CPlayerData::RequestPlayerData() {
    RequestUserData();
    RequestTeamInfo();
    RequestCardInfo();
    RequestFbInfoAsk();
    RequestEquipInfoAsk();
    RequestGetFriendInfo();
    RequestGetFriendAskList();
    RequestQuestInfoAsk();
    RequestActivityFbInfo();
    RequestCardChipInfo();
    RequestGetFriendMail();
    RequestCurrentArenaLockCard();
    RequestInviteFriendInfo();
    RequestAchievementDataList();
}

// A lighter refresh than RequestPlayerData: just the user record and the stamina update.
void CPlayerData::RequestUserInfo() {
    RequestUserData();
    RequestUpdateStaminaValue();
}

bool CPlayerData::RequestUserData() { return sendSessionRequest<PktCS_ReqUserData>(); }
bool CPlayerData::RequestTeamInfo() { return sendSessionRequest<PktCS_ReqTeamInfo>(); }
bool CPlayerData::RequestCardInfo() { return sendCheckCodeRequest<PktCS_ReqCardInfo>(); }
bool CPlayerData::RequestFbInfoAsk() { return sendCheckCodeRequest<PktCS_Reqfbstatus>(); }
bool CPlayerData::RequestEquipInfoAsk() { return sendCheckCodeRequest<PktCS_ReqEquipmentInfo>(); }
bool CPlayerData::RequestGetFriendInfo() { return sendCheckCodeRequest<PktCS_ReqFriendInfo>(); }
bool CPlayerData::RequestGetFriendAskList() { return sendCheckCodeRequest<PktCS_ReqAddFriendList>(); }
bool CPlayerData::RequestQuestInfoAsk() { return sendCheckCodeRequest<PktCS_ReqQuestInfo>(); }
bool CPlayerData::RequestActivityFbInfo() { return sendCheckCodeRequest<PktCS_ReqEventfbstate>(); }
bool CPlayerData::RequestCardChipInfo() { return sendCheckCodeRequest<PktCS_ReqChipInfo>(); }
bool CPlayerData::RequestAchievementDataList() { return sendCheckCodeRequest<PktCS_ReqAchievementInfo>(); }
bool CPlayerData::RequestCurrentArenaLockCard() { return sendSessionRequest<PktCS_ReqArenaCurTeam>(); }
bool CPlayerData::RequestInviteFriendInfo() { return sendSessionRequest<PktCS_ReqInviteFriendInfo>(); }
bool CPlayerData::RequestUpdateStaminaValue() { return sendSessionRequest<PktCS_ReqIncreasePhysical>(); }
bool CPlayerData::RequestBuyBag() { return sendSessionRequest<PktCS_ReqBuyBag>(); }
bool CPlayerData::RequestBuyStamina() { return sendSessionRequest<PktCS_ReqBuyPhyStr>(); }
bool CPlayerData::RequestBuyFriendLimit() { return sendSessionRequest<PktCS_ReqBuyFriendUplimit>(); }
bool CPlayerData::RequestPeeragesAward() { return sendSessionRequest<PktCS_ReqMilitaryRankPrize>(); }
bool CPlayerData::RequestPeeragesUp() { return sendSessionRequest<PktCS_ReqUpMilitaryRank>(); }

namespace {

// The purchases whose settings the scripts read, by key: the property that holds the cost
// (a ten-fold raffle with friend points costs ten single ones: the login answer names no
// price of its own for it) and the number of draws it buys.
struct BuySetting {
    // The key is compared exactly, including case.
    std::string_view key;
    // A pointer to the property's getter, so the cost is read from the model at each lookup and
    // follows later changes.
    const int& (CPlayerData::*cost)() const;
    // Multiplies the property's value to give the total cost; 1 where the property already holds
    // the full price.
    int costFactor;
    int count;
};

// The ten-fold diamond raffle has a price property of its own, hence factor 1 with ten draws. With
// a friend point price of 200, the ten-fold friend raffle comes to 2000.
constexpr BuySetting kBuySettings[] = {
    {"RaffleNeedDiamond_1", &CPlayerData::getRaffleNeedDiamonds, 1, 1},
    {"RaffleNeedDiamond_10", &CPlayerData::getRaffleTenthNeedDiamonds, 1, 10},
    {"RaffleNeedFriendCount_1", &CPlayerData::getRaffleNeedFriendCount, 1, 1},
    {"RaffleNeedFriendCount_10", &CPlayerData::getRaffleNeedFriendCount, 10, 10},
    {"BuyStaminaNeedDiamonds", &CPlayerData::getBuyStaminaNeedDiamonds, 1, 1},
};

}  // namespace

// Finds the purchase by key and reports its total cost and number of draws. An unknown key returns
// false and leaves both outputs untouched.
bool CPlayerData::GetBuyConfingValue(std::string_view key, int& cost, int& count) const {
    for (const BuySetting& setting : kBuySettings) {
        if (setting.key != key) continue;
        // Multiplied in 64 bits so the product cannot overflow before it is clamped: 300000000
        // times 10 is 3000000000, which is then reported as 2147483647.
        const long long total = static_cast<long long>((this->*setting.cost)()) * setting.costFactor;
        cost = static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
        count = setting.count;
        return true;
    }
    return false;
}

// Sends the mail version held by the model along with the session fields, which is why it builds
// its packet by hand.
bool CPlayerData::RequestGetFriendMail() {
    PktCS_ReqEmailMsgInfo message;
    fillSession(message);
    message.value = m_MailVersion;
    return send(message);
}

const std::string& CPlayerData::GetClientVersion() { return cc::clientVersionText(); }

// Accepts a name of 1 to kMaxUserNameBytes bytes that has at least one character other than a
// space. The limit counts bytes, so a character that takes three bytes in UTF-8 uses up three.
// Leading and trailing spaces are allowed.
bool CPlayerData::CheckUserName(const char* name) {
    if (!name) return false;
    const size_t length = std::strlen(name);
    if (length < 1 || length > kMaxUserNameBytes) return false;
    bool onlySpaces = true;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes of multi-byte characters compare as 128 and above and not as
        // negative numbers.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Codes 7 to 13 are the control characters from bell to carriage return, tab and line feed
        // among them. Quotes, commas and backslashes are refused as well.
        if ((c >= 7 && c <= 13) || c == '"' || c == '\'' || c == ',' || c == '\\') return false;
        if (c != ' ') onlySpaces = false;
    }
    return !onlySpaces;
}

// ---------------------------------------------------------------------------
// Check codes

void CPlayerData::AddMsgRequestCheckCode(int requestId, int code) { m_checkCodes[requestId] = code; }

// Returns -1 for a request without a stored code. A code of -1 stored on purpose would look the
// same to the caller.
int CPlayerData::GetMsgRequestCheckCode(int requestId) const {
    auto it = m_checkCodes.find(requestId);
    return it == m_checkCodes.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------
// Account

bool CPlayerData::ReqUserAccount() {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    CUserData* user = CUserData::sharedUserData();
    const int type = platform->getPlatFormType();
    PktCS_ReqGetAccount message;
    // The account type ends up as 0, 1 or 2; only PLATFORM_TYPE_VX makes it depend on the quick
    // login mode.
    if (type == 2) {
        message.accountType = 0;
    } else if (type == PLATFORM_TYPE_VX) {
        message.accountType = platform->IsQuickLoginMode() ? 0 : 1;
    } else {
        message.accountType = 2;
    }
    copyPadded(message.name, user->GetAccountName(), sizeof message.name);
    platform->SetGetAccountMsgValue(message);
    // Done after the platform has filled the message, so for this type the user data decides uin
    // and name. The name is written again with at most 32 bytes and zeros behind them.
    if (type == PLATFORM_TYPE_VX) {
        message.uin = user->GetAccountID();
        copyPadded(message.name, user->GetAccountName(), 32);
    }
    return send(message);
}

// Serves both binding and unbinding; either way the account id, name and ticket come from the
// platform object and not from the user data.
bool CPlayerData::ReqBindPlatAccount(bool bind) {
    cc::PlayerPlatform* platform = cc::GetPlayerPlatform();
    PktCS_ReqBindPlatAccount message;
    fillSession(message);
    // The wire flag has the opposite sense of the parameter: true sends 0, false sends 1.
    message.unbind = bind ? 0 : 1;
    message.accountId = platform->GetAccountID();
    // Longer names are cut at 35 bytes and longer tickets at 36, without any error.
    copyPadded(message.accountName, platform->GetAccountName(), 35);
    copyPadded(message.authTicket, platform->GetAuthTicket(), 36);
    return send(message, false);
}

// After a bind, initialises the user document with the platform's account id and the current login
// server, and only then writes the user files.
void CPlayerData::AccountBindSuccessSetDocument() {
    CUserDocument::Shared()->Init(cc::GetPlayerPlatform()->GetAccountID(), m_LoginServerId);
    WriteAllUserFile();
}

// ---------------------------------------------------------------------------
// The player record

void CPlayerData::SetUserInfo(const UserInfo& info) {
    // Replaces the whole record, including values changed through the single setters below. Those
    // setters do not raise the flag, so they do not make the record count as received.
    m_userInfo = info;
    m_hasUserInfo = true;
}

void CPlayerData::SetUserGolds(int golds) { m_userInfo.golds.set(golds); }
void CPlayerData::SetUserDiamods(int diamonds) { m_userInfo.diamonds.set(diamonds); }
// Stored in one byte, so the level has to lie between 0 and 255; 300 would be kept as 44.
void CPlayerData::SetCurrentLv(int level) { m_userInfo.level = static_cast<uint8_t>(level); }
void CPlayerData::SetCurrentExp(int experience) { m_userInfo.experience.set(static_cast<uint32_t>(experience)); }
void CPlayerData::SetCurrentStamina(unsigned short stamina) { m_userInfo.stamina.set(stamina); }
void CPlayerData::SetUserIsGetPeeragesAward(per_get_prize_status status) {
    m_userInfo.peerageAwardTaken = static_cast<uint8_t>(status);
}
void CPlayerData::SetUserPerfectChip(int chips) { m_userInfo.perfectChips.set(static_cast<uint32_t>(chips)); }
void CPlayerData::SetUserAchievePoint(int points) { m_userInfo.achievementPoints.set(points); }
void CPlayerData::SetUsedFreeResetTimes(int times) { m_userInfo.usedFreeResets.set(static_cast<uint32_t>(times)); }

// The four counters are stored in 16 bits each and the last value in 8, so larger numbers lose
// their upper bits.
void CPlayerData::SetUserBuyFriendLimitInfo(int counter1, int counter2, int counter3, int counter4, int value) {
    const int counters[4] = {counter1, counter2, counter3, counter4};
    for (int i = 0; i < 4; ++i) m_userInfo.friendLimitPurchases[i].set(static_cast<uint16_t>(counters[i]));
    m_userInfo.friendLimitPurchaseValue = static_cast<uint8_t>(value);
}

// ---------------------------------------------------------------------------
// Servers

const sGameServerInfo* CPlayerData::GetGameServerInfoByIndex(int index) const {
    // The pointer leads into the server list and is good only until that list changes.
    return index >= 0 && index < int(m_servers.size()) ? &m_servers[size_t(index)] : nullptr;
}

// Linear search; the first entry with the id wins, and -1 means none has it.
int CPlayerData::GetServerIndexByID(int id) const {
    for (size_t i = 0; i < m_servers.size(); ++i) {
        if (m_servers[i].id == id) return int(i);
    }
    return -1;
}

std::string CPlayerData::GetPlayerServerName() const {
    // An unknown id travels through as index -1, which the index lookup turns into null, and so
    // the name comes back empty.
    const sGameServerInfo* server = GetGameServerInfoByIndex(GetServerIndexByID(m_LoginServerId));
    return server ? server->name : std::string();
}

// Switches the current login server and remembers it for the next start. The model keeps the new
// id even when saving fails, which is only logged.
void CPlayerData::SaveEverLoginedServerID(int id) {
    m_LoginServerId = id;
    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    defaults->setIntegerForKey(CUserData::kKeyEverLoginedServer, id);
    if (!defaults->flush()) eng::log("CPlayerData: cannot save the last game server");
}

int CPlayerData::GetEverLoginedServerID() const {
    // Yields 0 when no server has been saved yet.
    return eng::UserDefaults::shared()->getIntegerForKey(CUserData::kKeyEverLoginedServer, 0);
}

std::string CPlayerData::GetPlatformServerAddress() const {
    return cc::GetPlayerPlatform()->GetPlatformServerAddress();
}

// ---------------------------------------------------------------------------
// Cards

int CPlayerData::CardStarLevel(int tableId) {
    const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDS, tableId);
    return row ? row->GetInt(kCardColumnStarLv).value_or(0) : 0;
}

// Appends the card and points the id map at its new position. If the id is already present, the
// older entry stays in the list but lookups by id find the new one; use SetCardInfo to update a
// card.
void CPlayerData::AddCardInfo(const sCardData& card) {
    m_cards.push_back(card);
    m_cardIndex[card.id.value()] = int(m_cards.size()) - 1;
}

// Overwrites the card in place, so its position and the id map remain valid. A card that is not in
// the list is ignored, not added.
void CPlayerData::SetCardInfo(const sCardData& card) {
    const int index = GetCardIndexById(card.id);
    if (index >= 0) m_cards[size_t(index)] = card;
}

// Removes cards by id and skips ids that are not found. Later cards move down, so positions
// fetched before the call may name a different card afterwards.
void CPlayerData::RemoveCard(const card_id_t* ids, int count) {
    if (!ids) return;
    for (int i = 0; i < count; ++i) {
        const uint64_t id = ids[i].value();
        // Searches the list itself because the id map is out of date as soon as the first card has
        // been erased.
        auto it = std::find_if(m_cards.begin(), m_cards.end(), [&](const sCardData& c) { return c.id.value() == id; });
        if (it != m_cards.end()) m_cards.erase(it);
    }
    // Once after the loop is enough. With cards A, B and C at 0, 1 and 2, removing A leaves B at 0
    // and C at 1, and the map has to say so.
    rebuildCardIndex();
}

void CPlayerData::rebuildCardIndex() {
    m_cardIndex.clear();
    for (size_t i = 0; i < m_cards.size(); ++i) m_cardIndex[m_cards[i].id.value()] = int(i);
}

// The map and the sorted views hold positions in the card list, so they are emptied together with
// it.
void CPlayerData::ClearCard() {
    m_cards.clear();
    m_cardIndex.clear();
    ClearCardOrder();
    ClearCardTeamOrder();
}

// The pointer can dangle once cards are added or removed, because the vector may move or shift its
// elements; fetch it again after such changes.
const sCardData* CPlayerData::GetCardInfo(int index) const {
    return index >= 0 && index < int(m_cards.size()) ? &m_cards[size_t(index)] : nullptr;
}

sCardData* CPlayerData::GetCardInfo(int index) {
    return index >= 0 && index < int(m_cards.size()) ? &m_cards[size_t(index)] : nullptr;
}

// An unknown id gives index -1, which the index lookup answers with null.
const sCardData* CPlayerData::GetCardInfoById(card_id_t id) const { return GetCardInfo(GetCardIndexById(id)); }

int CPlayerData::GetCardIndexById(card_id_t id) const {
    auto it = m_cardIndex.find(id.value());
    return it == m_cardIndex.end() ? -1 : it->second;
}

// One text key per card: star level, table id, level and list index, each right-aligned
// in ten characters, so byte-wise order is star, then table id, then level, then index.
void CPlayerData::buildOrders(bool leaveOutTeam, std::vector<int> (&lists)[kCardOrderTypes]) {
    std::map<std::string, int> sorted;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (leaveOutTeam && CardIsTeamMember(int(i))) continue;
        const sCardData& card = m_cards[i];
        char key[48] = {};
        // Padding with spaces makes text order match number order for non-negative values: 9 sorts
        // before 10 because a space is smaller than '1'. Even four values of eleven characters fit
        // the buffer with their terminator. The index at the end keeps keys of identical cards
        // distinct, so emplace drops none of them.
        std::snprintf(key, sizeof key, "%10d%10d%10d%10d", card.starLv, card.tableId, card.level, int(i));
        sorted.emplace(key, int(i));
    }
    for (std::vector<int>& list : lists) {
        list.clear();
        if (leaveOutTeam) {
            for (const card_id_t& member : m_team) {
                // Team ids that are not in the card list are skipped, so the list can begin with
                // fewer entries than the team has.
                const int index = GetCardIndexById(member);
                if (index >= 0) list.push_back(index);
            }
        }
        for (const auto& entry : sorted) list.push_back(entry.second);
    }
}

void CPlayerData::CardOrder() { buildOrders(false, m_cardOrder); }
void CPlayerData::CardTeamOrder() { buildOrders(true, m_cardTeamOrder); }

// Turns a place in the sorted view into a position in the card list, or -1 if the type or place is
// out of range. An empty view is built first.
int CPlayerData::GetCardIndexByOrder(int orderType, int position) {
    if (!validOrderType(orderType)) return -1;
    std::vector<int>& list = m_cardOrder[orderType];
    // CardOrder refills the same vectors, so the reference taken above sees the new content.
    if (list.empty()) CardOrder();
    return position >= 0 && position < int(list.size()) ? list[size_t(position)] : -1;
}

// Works like GetCardIndexByOrder, but on the view that starts with the team members.
int CPlayerData::GetCardTeamIndexByOrder(int orderType, int position) {
    if (!validOrderType(orderType)) return -1;
    std::vector<int>& list = m_cardTeamOrder[orderType];
    if (list.empty()) CardTeamOrder();
    return position >= 0 && position < int(list.size()) ? list[size_t(position)] : -1;
}

// Emptying the lists is the signal to sort again: the next GetCardIndexByOrder rebuilds them. A
// list that is not empty is used as it stands, so clear it when the cards' order should change.
void CPlayerData::ClearCardOrder() {
    for (std::vector<int>& list : m_cardOrder) list.clear();
}

void CPlayerData::ClearCardTeamOrder() {
    for (std::vector<int>& list : m_cardTeamOrder) list.clear();
}

// True if at least one owned card of this kind stands exactly at the ceiling from the card table.
// A missing row or ceiling counts as not reached.
bool CPlayerData::IsCardReachedMaxLv(int tableId) const {
    const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDS, tableId);
    if (!row) return false;
    const std::optional<int32_t> maxLevel = row->GetInt(kCardColumnLvCeil);
    if (!maxLevel) return false;
    return std::any_of(m_cards.begin(), m_cards.end(),
                       [&](const sCardData& c) { return c.tableId == tableId && c.level == *maxLevel; });
}

bool CPlayerData::CardIsLock(card_id_t id) const { return m_lockedCards.count(id.value()) != 0; }

void CPlayerData::SetCardLock(card_id_t id, bool locked) {
    if (locked) {
        m_lockedCards.insert(id.value());
    } else {
        m_lockedCards.erase(id.value());
    }
}

// Moves the lock from the old card to the one that replaces it. If the old card was not locked,
// nothing changes, and a lock already on the new card stays.
void CPlayerData::InheritLockStateAfterEvolve(card_id_t oldId, card_id_t newId) {
    if (!CardIsLock(oldId)) return;
    m_lockedCards.erase(oldId.value());
    m_lockedCards.insert(newId.value());
}

// Counts the rows of the card map table, which is the size of the collection and not the number of
// cards owned.
int CPlayerData::GetCardCollectionCount() const {
    const LoadTable* table = CGameTableManager::SharedManager()->GetTableData(_TABLE_CARDMAP);
    return table ? table->GetRowCount() : 0;
}

// --- sale -----------------------------------------------------------------------------

void CPlayerData::AddSaleCard(int index) {
    // Only positions that exist in the card list are taken, and they are kept as positions, not
    // ids.
    if (GetCardInfo(index)) m_saleCards.insert(index);
}

void CPlayerData::ClearSaleCardList() {
    m_saleCards.clear();
    m_saleOrder.clear();
}

// Sorts the cards marked for sale into m_saleOrder and returns how many it holds. Call it before
// GetSaleCardIdByOrderIndex, which only reads that list and never builds it.
int CPlayerData::GetSaleCardOrderAmount() {
    std::map<long long, int> sorted;
    for (int index : m_saleCards) {
        const sCardData* card = GetCardInfo(index);
        if (!card) continue;
        // One number carries star level, table id and position: star 3, table id 1204 at position
        // 7 gives 30120407. The map then yields the cards in ascending key order.
        const long long key = card->starLv * 10000000LL + card->tableId * 100LL + index;
        sorted.emplace(key, index);
    }
    m_saleOrder.clear();
    for (const auto& entry : sorted) m_saleOrder.push_back(entry.second);
    return int(m_saleOrder.size());
}

// Returns a position in the card list, not a card id. Out of range gives 0, which is also the
// first card's position, so keep the argument below the amount returned by GetSaleCardOrderAmount.
int CPlayerData::GetSaleCardIdByOrderIndex(int position) const {
    return position >= 0 && position < int(m_saleOrder.size()) ? m_saleOrder[size_t(position)] : 0;
}

// Translates the marked positions into card ids, as the packet carries ids. Works from the marked
// set itself, so the sorted sale list need not be built.
bool CPlayerData::RequestSoldCard() {
    PktCS_ReqCardSale message;
    fillSession(message);
    size_t count = 0;
    for (int index : m_saleCards) {
        const sCardData* card = GetCardInfo(index);
        // Stops at the first position without a card or when kMaxSaleCards ids are in the packet;
        // the marks themselves stay in place.
        if (!card || count == size_t(kMaxSaleCards)) break;
        message.cards.items[count++] = card->id;
    }
    message.cards.count = static_cast<uint8_t>(count);
    return send(message);
}

// --- fusion ---------------------------------------------------------------------------

void CPlayerData::SetFusionMainCardByIndex(int index) {
    if (index == -1) {
        m_fusionMainCard = card_id_t::none();
    } else if (const sCardData* card = GetCardInfo(index)) {
        m_fusionMainCard = card->id;
    }
}

// Gives -1 when no main card is chosen or the chosen one is no longer in the list.
int CPlayerData::GetFusionMainCardIndex() const { return GetCardIndexById(m_fusionMainCard); }

void CPlayerData::AddMaterialCard(int index) {
    if (GetCardInfo(index)) m_materialCards.insert(index);
}

void CPlayerData::AddMaterialCardTemp(int index) {
    if (GetCardInfo(index)) m_materialCardsTemp.insert(index);
}

// Sends nothing and returns false unless the main card is still owned. The materials are stored as
// positions and turned into ids here, up to kMaxFusionMaterials.
bool CPlayerData::RequestCardFusion() {
    const sCardData* main = GetCardInfoById(m_fusionMainCard);
    if (!main) return false;
    PktCS_ReqEatCard message;
    fillSession(message);
    message.baseCard = main->id;
    size_t count = 0;
    for (int index : m_materialCards) {
        const sCardData* card = GetCardInfo(index);
        if (!card || count == size_t(kMaxFusionMaterials)) break;
        message.materials.items[count++] = card->id;
    }
    message.materials.count = static_cast<uint8_t>(count);
    return send(message);
}

// --- evolution ------------------------------------------------------------------------

void CPlayerData::ClearEvolveMaterials() { std::fill(std::begin(m_evolveMaterials), std::end(m_evolveMaterials), -1); }

// Only the slot number is checked; whether the index names a card is decided when the request is
// built.
void CPlayerData::AddEvolveMaterial(int slot, int index) {
    if (slot >= 0 && slot < kEvolveSlots) m_evolveMaterials[slot] = index;
}

void CPlayerData::RemoveEvolveMaterial(int slot) {
    if (slot >= 0 && slot < kEvolveSlots) m_evolveMaterials[slot] = -1;
}

int CPlayerData::GetEvolveMaterialByIndex(int slot) const {
    return slot >= 0 && slot < kEvolveSlots ? m_evolveMaterials[slot] : -1;
}

bool CPlayerData::CardIsEvolveMaterial(int index) const {
    // Free slots hold -1, so without the check for negative indexes a query for -1 would match any
    // free slot.
    return index >= 0 && std::find(std::begin(m_evolveMaterials), std::end(m_evolveMaterials), index) !=
                             std::end(m_evolveMaterials);
}

bool CPlayerData::RequestMsgEvolvedCard(int index, int mode) {
    const sCardData* card = GetCardInfo(index);
    if (!card) return false;
    PktCS_ReqCardEvolution message;
    fillSession(message);
    message.card = card->id;
    message.mode = static_cast<uint8_t>(mode);
    // Materials are attached for mode 1 only; with other modes the evolution slots are not read.
    // The comparison uses the value already cut to one byte.
    if (message.mode == 1) {
        uint16_t count = 0;
        for (int slot = 0; slot < kEvolveSlots; ++slot) {
            const sCardData* material = GetCardInfo(m_evolveMaterials[slot]);
            // The first free slot ends the list: slots holding 4, -1 and 9 send just the card at
            // position 4. Fill the slots from 0 without gaps.
            if (m_evolveMaterials[slot] == -1 || !material) break;
            message.materials.items[count++] = material->id;
        }
        message.materials.count = count;
    }
    return send(message);
}

bool CPlayerData::RequestCardDecompose(int index) {
    const sCardData* card = GetCardInfo(index);
    if (!card) return false;
    PktCS_ReqChipDeComPose message;
    fillSession(message);
    message.card = card->id;
    return send(message);
}

// ---------------------------------------------------------------------------
// Team and line-up

void CPlayerData::AddTeamMember(const card_id_t& id) {
    // The none id is dropped, so a team given as A, none, B is stored as A, B, and B moves to slot
    // 1.
    if (!id.isNone()) m_team.push_back(id);
}

// Closes the gap, so members behind the removed one move down a slot.
void CPlayerData::RemoveTeamMember(const card_id_t& id) {
    auto it = std::find_if(m_team.begin(), m_team.end(), [&](const card_id_t& m) { return m.value() == id.value(); });
    if (it != m_team.end()) m_team.erase(it);
}

// Drops the team view of the cards too, since it begins with the members being removed here.
void CPlayerData::ClearTeamMember() {
    m_team.clear();
    ClearCardTeamOrder();
}

// Replaces the whole team; null ids simply leave it empty. Starting with ClearTeamMember also
// makes the team view sort again on its next use.
void CPlayerData::SetTeamMembers(const card_id_t* ids, int count) {
    ClearTeamMember();
    for (int i = 0; ids && i < count; ++i) AddTeamMember(ids[i]);
}

// Takes a position in the card list and compares ids, so the answer does not depend on where the
// card now stands.
bool CPlayerData::CardIsTeamMember(int index) const {
    const sCardData* card = GetCardInfo(index);
    if (!card) return false;
    return std::any_of(m_team.begin(), m_team.end(), [&](const card_id_t& m) { return m.value() == card->id.value(); });
}

// Returns the member only while its card is in the list. A slot whose card is gone reads as none,
// though the id stays in the team.
card_id_t CPlayerData::GetTeamMemberId(int slot) const {
    if (slot < 0 || slot >= int(m_team.size())) return card_id_t::none();
    const card_id_t& id = m_team[size_t(slot)];
    return GetCardIndexById(id) >= 0 ? id : card_id_t::none();
}

// Sends a proposed line-up without changing the stored team. A null pointer is accepted only with
// count 0, which sends an empty team.
bool CPlayerData::RequestMsgTeamCard(const card_id_t* ids, int count) {
    // Checked before the copy because the loop below writes to the packet's array with no bound
    // other than count.
    if (count < 0 || count > kMaxTeamMembers || (!ids && count > 0)) return false;
    PktCS_ReqTeamCard message;
    fillSession(message);
    for (int i = 0; i < count; ++i) message.cards.items[i] = ids[i];
    message.cards.count = static_cast<uint8_t>(count);
    return send(message);
}

const sTeamCardData* CPlayerData::GetLineupDataItem(int slot) const {
    return slot >= 0 && slot < kLineupSlots ? &m_lineup[slot] : nullptr;
}

void CPlayerData::SetLineupDataItem(int slot, const sTeamCardData& item) {
    if (slot >= 0 && slot < kLineupSlots) m_lineup[slot] = item;
}

// Keeps positions in the order they were picked; picking one again does not move it to the end.
void CPlayerData::AddSelectMemberOrder(int index) {
    if (index < 0) return;
    if (std::find(m_selectMemberOrder.begin(), m_selectMemberOrder.end(), index) != m_selectMemberOrder.end()) return;
    m_selectMemberOrder.push_back(index);
}

// ---------------------------------------------------------------------------
// Equipment

void CPlayerData::EquipInfoInit(const UserEquipInfo& equipment) { m_equipment.assign(equipment.begin(), equipment.end()); }

// Entries are unique by id here: a known id is overwritten in place, a new one goes to the end.
void CPlayerData::AddEquipInfo(const EquipInfo& equipment) {
    auto it = std::find_if(m_equipment.begin(), m_equipment.end(), [&](const EquipInfo& e) { return e.id == equipment.id; });
    if (it != m_equipment.end()) {
        *it = equipment;
    } else {
        m_equipment.push_back(equipment);
    }
}

const EquipInfo* CPlayerData::GetEquipSuitByIndex(int index) const {
    return index >= 0 && index < int(m_equipment.size()) ? &m_equipment[size_t(index)] : nullptr;
}

const EquipInfo* CPlayerData::GetEquipInfoByID(int id) const {
    for (const EquipInfo& equipment : m_equipment) {
        if (equipment.id == id) return &equipment;
    }
    return nullptr;
}

// Stricter than GetEquipInfoByID: an entry whose value is 0 is found there but does not count as
// held here.
bool CPlayerData::HasEquipByID(int id) const {
    return std::any_of(m_equipment.begin(), m_equipment.end(),
                       [&](const EquipInfo& e) { return e.id == id && e.value.get() != 0; });
}

const saleEquipment* CPlayerData::GetSellRquipmentItemInfo(int index) const {
    return index >= 0 && index < int(m_saleEquipment.size()) ? &m_saleEquipment[size_t(index)] : nullptr;
}

bool CPlayerData::RequestSellEquipment() {
    PktCS_ReqSaleEquipment message;
    fillSession(message);
    // Capped at what the packet can carry; entries beyond that are not sent and stay in the sale
    // list.
    const size_t count = std::min(m_saleEquipment.size(), decltype(message.equipment)::kCapacity);
    std::copy_n(m_saleEquipment.begin(), count, message.equipment.items);
    message.equipment.count = static_cast<uint32_t>(count);
    return send(message);
}

// ---------------------------------------------------------------------------
// Chips

void CPlayerData::ClearCardChipInfo() {
    m_chips.clear();
    m_chipOrder.clear();
}

void CPlayerData::AddCardChipInfoItem(const ChipInfo& chip) {
    m_chips.push_back(chip);
    // A new chip can belong anywhere in the order, so the view is dropped and sorted again on the
    // next lookup.
    m_chipOrder.clear();
}

const ChipInfo* CPlayerData::GetCardChipItemInfoByIndex(int index) const {
    return index >= 0 && index < int(m_chips.size()) ? &m_chips[size_t(index)] : nullptr;
}

// Chips that cannot be exchanged yet first, then by star level, owned count, position.
void CPlayerData::CardChipOrder() {
    std::map<long long, int> sorted;
    for (size_t i = 0; i < m_chips.size(); ++i) {
        const ChipInfo& chip = m_chips[i];
        const LoadTable::Row* row =
            CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDS, chip.cardTableId.get());
        if (!row) return;  // the order stays as it was
        const long long owned = chip.owned.get();
        // Each part is weighted to outrank the next. A star 4 chip at position 3 with 12 of 30
        // owned gets 4001203; with 30 owned it gets 104003003 and moves behind the chips that are
        // still short.
        const long long key = (owned >= chip.needed.get() ? 100000000LL : 0) +
                              row->GetInt(kCardColumnStarLv).value_or(0) * 1000000LL + owned * 100 + static_cast<long long>(i);
        sorted.emplace(key, int(i));
    }
    m_chipOrder.clear();
    for (const auto& entry : sorted) m_chipOrder.push_back(entry.second);
}

int CPlayerData::GetCardChipIndexByOrder(int position) {
    // If CardChipOrder gives up because a card has no table row, the view stays empty; the result
    // is then -1 and the next call tries again.
    if (m_chipOrder.empty()) CardChipOrder();
    return position >= 0 && position < int(m_chipOrder.size()) ? m_chipOrder[size_t(position)] : -1;
}

bool CPlayerData::RequestChipExchange(int index) {
    const ChipInfo* chip = GetCardChipItemInfoByIndex(index);
    if (!chip) return false;
    PktCS_ReqChipComPose message;
    fillSession(message);
    // The packet names the chip by its own id, not by the table id of the card it belongs to.
    message.chip = chip->chipId.get();
    message.perfectChipPreferred = static_cast<uint8_t>(CUserData::sharedUserData()->GetPerfectChipPrefered());
    return send(message);
}

// ---------------------------------------------------------------------------
// Captain skills

bool CPlayerData::RequestCaptainLearnSkill(int index, int skill) {
    const sCardData* card = GetCardInfo(index);
    if (!card) return false;
    PktCS_ReqLearnCaptainSkill message;
    fillSession(message);
    message.card = card->id;
    message.skill = skill;
    return send(message);
}

// Only asks the server; the card in the list keeps its skills until a setter such as
// SetCardCaptainSkill changes them.
bool CPlayerData::ResetCaptainLearnSkill(int index, int value) {
    const sCardData* card = GetCardInfo(index);
    if (!card) return false;
    PktCS_ReqReSetCaptainSkill message;
    fillSession(message);
    message.card = card->id;
    message.skillSlot = value;
    return send(message);
}

// Changes the local card only and sends nothing; an index without a card is ignored.
void CPlayerData::SetCardCaptainSkill(int index, int skill) {
    if (sCardData* card = GetCardInfo(index)) card->captainSkill = skill;
}

void CPlayerData::SetCardLearnableSkill(int index, int skill) {
    if (sCardData* card = GetCardInfo(index)) card->learnSkill = skill;
}

// ---------------------------------------------------------------------------
// Raffle

bool CPlayerData::RequestRaffleMessage(RaffleType type) {
    struct RaffleFields {
        int8_t kind;
        int8_t tenfold;
    };
    // Indexed by the raffle type: type 2, for example, is kind 0 drawn ten-fold. The order of the
    // rows must follow the values of RaffleType.
    static constexpr RaffleFields kFields[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Cleared before sending, so results of the previous draw are gone even if the request cannot
    // be sent.
    m_raffleCards.clear();
    PktCS_ReqGetAward message;
    fillSession(message);
    // Keeps an unlisted type from reading past the table; such a request is still sent, with -1 in
    // both fields.
    const bool known = type >= 0 && type < int(std::size(kFields));
    message.raffleKind = known ? kFields[type].kind : int8_t(-1);  // 255 on the wire
    message.value = known ? kFields[type].tenfold : int8_t(-1);
    return send(message);
}

const sRaffleData* CPlayerData::GetRaffleCardInfoByIndex(int index) const {
    return index >= 0 && index < int(m_raffleCards.size()) ? &m_raffleCards[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------------------
// Arena line-ups

const sPvPTeamMember* CPlayerData::GetPvPTeamMember(int type, int slot) const {
    if (type < 0 || type >= kArenaTypes || slot < 0 || slot >= kLineupSlots) return nullptr;
    return &m_pvpTeams[type][slot];
}
