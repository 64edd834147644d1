// The social parts of the player data: friends, friend requests and the local friend
// cache, stamina gifts, the candidate allies of an instance fight, and the invitation
// rewards.
#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "net/messages/Catalogue.h"
#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/PlayerDataRequests.h"
#include "player/WallClock.h"

namespace {

// Keeps the lists of friends, friend requests and candidate allies, and sends the requests that
// belong to them. The lists stay in arrival order, while separate order lists hold indices into
// them for display; these have to be rebuilt after a removal, because later indices shift.
// Requests only send a message and leave the lists alone; separate add, remove and set methods
// change the local state. ArrangeFriendInfo exchanges details between the friend list and the
// locally stored cache, so that friends who arrive without details can still be shown.
constexpr int kFriendStatusKey = 1000000;
constexpr int kFriendReceiveKey = 10000;
constexpr int kAskSortFactor = 100;

// The pointer leads into the vector itself, so it must not be kept across an addition, removal or
// clear. Any index outside the list, including -1, gives null.
template <class T>
const T* itemAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < int(list.size()) ? &list[size_t(index)] : nullptr;
}

// Gives -1 for a position outside the order, which itemAt in turn answers with null, so the two
// lookups can be chained unchecked.
int positionIn(const std::vector<int>& order, int position) {
    return position >= 0 && position < int(order.size()) ? order[size_t(position)] : -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// The person record

sFriendData sFriendData::FromAnswer(const friend_card_info& info) {
    // Gift and receive times and states are not part of this answer; SetGiftGroups fills them.
    sFriendData person;
    person.userId = info.userId;
    person.sortValue = static_cast<int32_t>(info.value);
    person.name = std::string(info.name.view());
    person.value8 = info.value1;
    person.value16 = info.card.value2.get();
    person.status = info.value2;
    person.trailing[2] = info.value3;
    person.lastValue = info.value4;
    person.cardId = info.card.id;
    // A table id of -1 marks a person whose card is unknown. ArrangeFriendInfo later replaces it
    // from the cache for such friends.
    person.cardTableId = person.status == kStatusNoDetails ? -1 : info.card.tableId.get();
    person.cardLevel = info.card.level.get();
    person.cardValues[0] = info.card.value1.get();
    person.cardValues[1] = info.card.combatValue1.get();
    person.cardValues[2] = info.card.combatValue2.get();
    person.attributes[0] = info.card.captainSkill.get();
    person.attributes[1] = info.card.learnSkill.get();
    person.attributes[2] = info.card.combatValue3.get();
    person.attributes[3] = info.card.combatValue4.get();
    person.attributes[4] = info.card.finalValue.get();
    return person;
}

// Each group says itself which side it describes, so the two may come in either order. Bytes 0 to
// 3 are the time, byte 4 selects receive (nonzero) or gift (zero), and byte 5 is the state. The
// bytes 16, 0, 0, 0, 1, 2 set receiveTime to 16 and receiveState to 2. If both groups name the
// same side, the second wins.
void sFriendData::SetGiftGroups(const uint8_t (&first)[6], const uint8_t (&second)[6]) {
    for (const uint8_t* group : {first, second}) {
        const uint32_t time = eng::loadLittleEndian<uint32_t>(group);
        if (group[4] != 0) {
            receiveTime = time;
            receiveState = group[5];
        } else {
            giftTime = time;
            giftState = group[5];
        }
    }
}

// ---------------------------------------------------------------------------
// Reset of the social and progress lists

void CPlayerData::resetSocialAndProgress() {
    // Order lists are cleared along with their lists, as they hold indices into them. The friend
    // cache and the read-mail ids are kept: they belong to the local documents and are reloaded by
    // InitPlayerDocument.
    m_friends.clear();
    m_friendOrder.clear();
    m_friendAsks.clear();
    m_friendAskOrder.clear();
    m_inviteFriends.clear();
    m_inviteStrangers.clear();
    std::fill(std::begin(m_inviteFriendNum), std::end(m_inviteFriendNum), 0);
    m_invitePrize = ByInvitePrize();
    m_mails.clear();
    m_mailOrder.clear();
    m_questIds.clear();
    m_quests.clear();
    m_achievements.clear();
    m_achieveAnimations.clear();
    m_fbs.clear();
    m_activityFbs.clear();
    m_activityFbOrder.clear();
    m_arenaHeader = sArenaHeader();
    m_battlefields.clear();
    m_arenaLockedCards.clear();
    m_markItems.clear();
    m_markItemOrder.clear();
}

// ---------------------------------------------------------------------------
// Friends

void CPlayerData::AddFriendInfo(const sFriendData& item) { m_friends.push_back(item); }

void CPlayerData::ClearFriendInfo() {
    m_friends.clear();
    m_friendOrder.clear();
}

const sFriendData* CPlayerData::GetFriendInfo(int index) const { return itemAt(m_friends, index); }

int CPlayerData::GetFriendIndexById(long long id) const {
    for (size_t i = 0; i < m_friends.size(); ++i) {
        if (m_friends[i].userId == id) return int(i);
    }
    return -1;
}

int CPlayerData::GetFriendIndexByOrder(int position) const { return positionIn(m_friendOrder, position); }

// Sorts by a key in ascending order: friends without details come first, then those with details,
// and within each group those with receiveState 1 come last. The index keeps arrival order among
// equals. With friend 0 detailed and receiveState 1 (1010000), friend 1 without details (1) and
// friend 2 detailed (1000002), the order is 1, 2, 0.
void CPlayerData::FriendOrder() {
    std::map<long long, int> sorted;
    for (size_t i = 0; i < m_friends.size(); ++i) {
        const sFriendData& person = m_friends[i];
        const long long key = (person.status != sFriendData::kStatusNoDetails ? kFriendStatusKey : 0) +
                              (person.receiveState == 1 ? kFriendReceiveKey : 0) + static_cast<long long>(i);
        sorted.emplace(key, int(i));
    }
    m_friendOrder.clear();
    for (const auto& entry : sorted) m_friendOrder.push_back(entry.second);
}

void CPlayerData::RemoveFriendItem(long long id) {
    const int index = GetFriendIndexById(id);
    if (index >= 0) m_friends.erase(m_friends.begin() + index);
    // Needed because erasing moves every later friend down by one, which would leave the old order
    // pointing at the wrong people.
    FriendOrder();
}

// Goes one of three ways for each friend: an unknown one is added to the cache, one without
// details is filled in from it, and one with details updates it. Run it after the friend list has
// been filled.
void CPlayerData::ArrangeFriendInfo() {
    bool changed = false;
    for (sFriendData& person : m_friends) {
        auto cached = m_friendCache.find(person.userId);
        if (cached == m_friendCache.end()) {
            m_friendCache.emplace(person.userId, person);
            changed = true;
        } else if (person.status == sFriendData::kStatusNoDetails) {
            person.name = cached->second.name;
            person.cardTableId = cached->second.cardTableId;
            person.cardName = cached->second.cardName;
            person.starLv = cached->second.starLv;
            person.value8 = cached->second.value8;
        } else {
            // Only a new friend or a changed card causes the file to be written. A changed name
            // alone updates the cache in memory and reaches the file with the next write.
            if (cached->second.cardTableId != person.cardTableId) changed = true;
            cached->second.name = person.name;
            cached->second.cardTableId = person.cardTableId;
            cached->second.cardName = person.cardName;
            cached->second.starLv = person.starLv;
            cached->second.value8 = person.value8;
        }
    }
    if (changed) WriteFriendCacheToFile();
}

// --- friend requests ------------------------------------------------------------------

void CPlayerData::AddFriendAskListItem(const sFriendData& item) { m_friendAsks.push_back(item); }

void CPlayerData::ClearFriendAskList() {
    m_friendAsks.clear();
    m_friendAskOrder.clear();
}

const sFriendData* CPlayerData::GetFriendAskListItem(int index) const { return itemAt(m_friendAsks, index); }

int CPlayerData::GetFriendAskIndexByOrder(int position) const { return positionIn(m_friendAskOrder, position); }

void CPlayerData::FriendAskItemOrder() {
    std::map<long long, int> sorted;
    for (size_t i = 0; i < m_friendAsks.size(); ++i) {
        // Sort value first, then arrival: value 5 at index 2 gives 502 and follows value 4 at
        // index 30, which gives 430. The value is widened before multiplying, so a large one
        // cannot overflow 32 bits.
        const long long key = static_cast<long long>(m_friendAsks[i].sortValue) * kAskSortFactor + static_cast<long long>(i);
        sorted.emplace(key, int(i));  // a key already present keeps its first index
    }
    m_friendAskOrder.clear();
    for (const auto& entry : sorted) m_friendAskOrder.push_back(entry.second);
}

void CPlayerData::RemoveFriendAskItem(long long id) {
    auto it = std::find_if(m_friendAsks.begin(), m_friendAsks.end(), [&](const sFriendData& p) { return p.userId == id; });
    if (it != m_friendAsks.end()) m_friendAsks.erase(it);
    // Rebuilt even when the id was not found, so the order always matches the list afterwards.
    FriendAskItemOrder();
}

// --- friend requests to the server ------------------------------------------------------

bool CPlayerData::RequestAddFriend(long long id) {
    PktCS_ReqUpdateFriend message;
    fillSession(message);
    // Operation 0 adds the friend and 1, in RequestDelFriend, removes one; both use the same
    // message.
    message.operation = 0;
    message.friendId = id;
    return send(message);
}

// Takes an index into the friend list, not a display position; convert a position with
// GetFriendIndexByOrder first. The friend stays in the list until RemoveFriendItem is called.
bool CPlayerData::RequestDelFriend(int index) {
    const sFriendData* person = GetFriendInfo(index);
    if (!person) return false;
    PktCS_ReqUpdateFriend message;
    fillSession(message);
    message.operation = 1;
    message.friendId = person->userId;
    return send(message);
}

bool CPlayerData::RequsetAskForFriend(int answer, int index) {
    const sFriendData* asker = GetFriendAskListItem(index);
    // Nothing is sent for an unknown index or for an answer other than 0 or 1.
    if (!asker || (answer != 0 && answer != 1)) return false;
    PktCS_ReqIfAgreeFriend message;
    fillSession(message);
    message.decision[0] = static_cast<uint8_t>(answer);  // the 32-bit value, little-endian
    message.requesterId = asker->userId;
    return send(message);
}

bool CPlayerData::RequestGiftOrReciveStamina(long long friendId, int kind) {
    PktCS_ReqEachOtherPhysical message;
    fillSession(message);
    message.friendId = friendId;
    message.direction = static_cast<uint8_t>(kind);
    return send(message);
}

// Changes only the local record; an id that is not in the friend list is ignored.
void CPlayerData::SetReceiveOrGiftStaminaStatus(long long friendId, ReceiveOrGiftStaminaStatusType type) {
    const int index = GetFriendIndexById(friendId);
    if (index < 0) return;
    sFriendData& person = m_friends[size_t(index)];
    if (type == STAMINA_STATUS_GIVEN) {
        person.giftState = 0;
    } else {
        // State 2 no longer counts as 1 in FriendOrder, so the friend loses its extra 10000 there,
        // but only when the order is next rebuilt.
        person.receiveState = 2;
    }
}

// ---------------------------------------------------------------------------
// Candidate allies

bool CPlayerData::RequestInviteFriend() { return sendSessionRequest<PktCS_ReqCombatInvite>(); }

const sFriendData* CPlayerData::GetInviteFriendListItem(int index) const { return itemAt(m_inviteFriends, index); }

const sFriendData* CPlayerData::GetInviteStrangerListItem(int index) const { return itemAt(m_inviteStrangers, index); }

// Takes the ally with id m_InviteFriendId out of the candidates, looking among friends first and
// then strangers. Only the first match is removed, and m_InviteCount rises only if there was one.
void CPlayerData::RemoveInviteFriendItem() {
    for (std::vector<sFriendData>* list : {&m_inviteFriends, &m_inviteStrangers}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const sFriendData& p) { return p.userId == m_InviteFriendId; });
        if (it == list->end()) continue;
        list->erase(it);
        m_InviteCount += 1;
        // An index of -1 makes chosenCandidate return null, so the next entry, which has moved
        // into the freed place, is not taken as chosen.
        m_InviteIndex = -1;
        return;
    }
}

int CPlayerData::GetRequestInviteListIntervalTime() const {
    // The difference is taken in 64 bits and then cut to 32. If the clock was set back by 5
    // seconds, the result is -5, so callers must expect negative values.
    return static_cast<int32_t>(static_cast<uint32_t>(cc::WallSeconds() - static_cast<long long>(m_LastRequestInviteListTime)));
}

// One index runs over both lists, friends first: with 3 friends, index 2 is the last friend and
// index 4 is stranger 1. An index past both lists gives null with stranger set to true.
const sFriendData* CPlayerData::chosenCandidate(bool& stranger) const {
    const int friends = GetInviteFriendListCount();
    stranger = m_InviteIndex >= friends;
    return stranger ? GetInviteStrangerListItem(m_InviteIndex - friends) : GetInviteFriendListItem(m_InviteIndex);
}

// ---------------------------------------------------------------------------
// Invitation rewards

bool CPlayerData::RequestInviteFriendWithUserID(long long userId) {
    PktCS_ReqInvitePrize message;
    fillSession(message);
    // The mode tells which field counts: 0 goes with userId here, 1 with prizeId in
    // RequestInvitePrizeWithPrizeID.
    message.mode = 0;
    message.userId = userId;
    return send(message);
}

bool CPlayerData::RequestInvitePrizeWithPrizeID(int prizeId) {
    PktCS_ReqInvitePrize message;
    fillSession(message);
    message.mode = 1;
    message.prizeId = static_cast<uint32_t>(prizeId);
    return send(message);
}

void CPlayerData::AddInviteFriendNum(int type, int count) {
    if (type >= 0 && type < kInviteTypes) m_inviteFriendNum[type] = count;
}

int CPlayerData::GetInviteFriendNum(int type) const {
    return type >= 0 && type < kInviteTypes ? m_inviteFriendNum[type] : 0;
}

void CPlayerData::InviteFriendTaskListInfoInit(const uint8_t (&bits)[13]) {
    // Each prize has one bit, lowest bit first: prize 10 is bit 2 of byte 1. A clear bit becomes
    // status 1 and a set bit status 2, the value that SetInvitePrizeStatusCompleteWithID also
    // stores. The 13 bytes hold 104 bits, so kInvitePrizes must not exceed that.
    for (int id = 0; id < kInvitePrizes; ++id) m_invitePrizeStatus[id] = uint8_t(((bits[id / 8] >> (id % 8)) & 1) + 1);
}

void CPlayerData::SetInvitePrizeStatusCompleteWithID(int id) {
    if (id >= 0 && id < kInvitePrizes) m_invitePrizeStatus[id] = 2;
}

int CPlayerData::GetInvitePrizeStatusWithID(int id) const {
    // An id out of range reads as 2, the same as a completed prize, so it never looks open.
    return id >= 0 && id < kInvitePrizes ? m_invitePrizeStatus[id] : 2;
}
