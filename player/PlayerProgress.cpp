// The progress parts of the player data: quests and their prizes, achievements and the
// queue of achievement animations, story and event instances, and the request that enters
// a stage with the line-up and the chosen ally.
#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "net/messages/Catalogue.h"
#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/PlayerDataRequests.h"

namespace {

// The value of m_FbNodeType that selects the event instances; other values are used as the
// difficulty index of a story instance.
constexpr int kEventFbNodeType = 3;
// Leaves room for the list indexes 0 to 99 below the sort value.
constexpr long long kActivitySortFactor = 100;
constexpr int kEventFbOpen = 1;
// Fits the unsigned slot field as 255 and reads as -1 once cast to int8_t.
constexpr uint8_t kNoAllySlot = 255;

// The two bytes are a signed number: FF FF gives -1, not 65535.
int stageId(const uint8_t (&bytes)[2]) { return int16_t(eng::loadLittleEndian<uint16_t>(bytes)); }

}  // namespace

// ---------------------------------------------------------------------------
// Quests

void CPlayerData::ClearQuestData() {
    m_questIds.clear();
    m_quests.clear();
}

void CPlayerData::InsertQuestData(const ClientQuestData& quest, bool flag) {
    const int id = static_cast<int>(quest.questId);
    // The list keeps the order of arrival, which GetQuestIDByIndex() exposes; the records
    // themselves are found by id.
    m_questIds.push_back(id);
    m_quests.emplace(id, sQuestInfo{quest, flag});  // an id already there keeps its first record
}

int CPlayerData::GetQuestIDByIndex(int index) const {
    return index >= 0 && index < int(m_questIds.size()) ? m_questIds[size_t(index)] : -1;
}

const sQuestInfo& CPlayerData::GetQuestInfoByID(int id) const {
    // Static, so that the returned reference outlives the call. Callers get this shared default
    // record for an unknown id and cannot tell it from a real one by a null check.
    static const sQuestInfo kEmpty;
    auto it = m_quests.find(id);
    return it == m_quests.end() ? kEmpty : it->second;
}

int CPlayerData::GetRewardTypeByID(int id) const {
    auto it = m_quests.find(id);
    // Unlike GetQuestInfoByID(), an unknown id is visible to the caller here, as -1.
    return it == m_quests.end() ? -1 : it->second.quest.value1;
}

bool CPlayerData::IsAnyTaskObtainable() const {
    return std::any_of(m_quests.begin(), m_quests.end(), [](const auto& q) { return q.second.quest.value6 == 1; });
}

bool CPlayerData::RequestMsgQuestPrize(int questId) {
    PktCS_ReqObtainQuestPrize message;
    fillSession(message);
    // The id is not looked up in m_quests, so a request also goes out for a quest that is not in
    // the local data.
    message.questId = static_cast<uint32_t>(questId);
    return send(message);
}

// ---------------------------------------------------------------------------
// Achievements

const ClientAchievementData* CPlayerData::GetAchievementDataWithIndex(int index) const {
    return index >= 0 && index < int(m_achievements.size()) ? &m_achievements[size_t(index)] : nullptr;
}

void CPlayerData::PopFrontAchieveAnimationData() {
    // The check is needed because erasing begin() of an empty container is undefined.
    if (!m_achieveAnimations.empty()) m_achieveAnimations.erase(m_achieveAnimations.begin());
}

int CPlayerData::GetFrontAchieveAnimationID() const {
    // Only looks at the front entry; the caller removes it with PopFrontAchieveAnimationData() to
    // reach the next one.
    return m_achieveAnimations.empty() ? -1 : static_cast<int>(m_achieveAnimations.front().achievementId);
}

bool CPlayerData::RequestAchPrizeWithAchID(int achievementId) {
    PktCS_ReqAchievementPrize message;
    fillSession(message);
    message.achievementId = static_cast<uint32_t>(achievementId);
    return send(message);
}

// ---------------------------------------------------------------------------
// Story instances

const FbInfo* CPlayerData::GetFbInfo(int index) const {
    // The index is a position in m_fbs, whereas RequestMsgFbConfirm() searches the same list by
    // instance id.
    return index >= 0 && index < int(m_fbs.size()) ? &m_fbs[size_t(index)] : nullptr;
}

const FbStageInfo* CPlayerData::GetFbNodeInfo(int index, int node) const {
    const FbInfo* fb = GetFbInfo(index);
    // The difficulty is not a parameter: the same index and node lead to another stage once
    // m_FbNodeType changes.
    const int difficulty = m_FbNodeType;
    if (!fb || difficulty < 0 || difficulty >= int(FbInfo::kDifficulties)) return nullptr;
    // Both upper limits are needed: the count says how many stages are filled, and the capacity
    // keeps a larger count from leading past the array.
    if (node < 0 || node >= int(FbInfo::kStageCapacity) || node >= fb->stageCounts[difficulty]) return nullptr;
    return &fb->stages[difficulty][node];
}

// ---------------------------------------------------------------------------
// Event instances

void CPlayerData::ClearActivityFbInfo() {
    m_activityFbs.clear();
    m_activityFbOrder.clear();
}

void CPlayerData::AddActivityFbInfoItem(const EventFbInfo& fb) {
    m_activityFbs.push_back(fb);
    // An empty order means "not sorted yet"; GetActivityFbIdIndexByOrder() rebuilds it on its next
    // call. A change to the list that skipped this would leave old indexes in use.
    m_activityFbOrder.clear();
}

// The state entry of one event instance: value 1 its id, value 2 its status byte, value 3
// its sort value, and the text's bytes the status bytes of its nodes in node order.
void CPlayerData::SetActivityFbInfoStatus(const EventFbComState& state) {
    auto it = std::find_if(m_activityFbs.begin(), m_activityFbs.end(),
                           [&](const EventFbInfo& fb) { return fb.instanceId == state.value1; });
    // A state for an instance that is not in the list is ignored.
    if (it == m_activityFbs.end()) return;
    it->value1 = state.value2;
    it->value2 = state.value3;
    // A text that is not valid counts as empty, so the nodes then keep their status while the two
    // values above are still taken.
    const std::string_view nodes = std::string_view(state.text.bytes, state.text.valid() ? state.text.length : 0);
    // Stops at the shorter side: three bytes for five nodes set nodes 0 to 2 and leave 3 and 4 as
    // they were.
    for (size_t node = 0; node < nodes.size() && node < it->stages.size(); ++node) {
        it->stages.items[node].value4[0] = static_cast<uint8_t>(nodes[node]);
    }
    // Both values just set take part in the sorting, so the order is dropped.
    m_activityFbOrder.clear();
}

const EventFbInfo* CPlayerData::GetActivityFbInfoItemByIndex(int index) const {
    return index >= 0 && index < int(m_activityFbs.size()) ? &m_activityFbs[size_t(index)] : nullptr;
}

const EventFbInfo* CPlayerData::GetActivityFbInfoItemByFbId(int id) const {
    for (const EventFbInfo& fb : m_activityFbs) {
        if (fb.instanceId == id) return &fb;
    }
    return nullptr;
}

const EventFbStageInfo* CPlayerData::GetActivityFbNodeInfo(int id, int node) const {
    // Takes the instance id, not a list position as GetFbNodeInfo() does.
    const EventFbInfo* fb = GetActivityFbInfoItemByFbId(id);
    if (!fb || node < 0 || node >= int(fb->stages.size())) return nullptr;
    return &fb->stages.items[node];
}

// Two sorted maps put the open instances before the others, each group by ascending sort value.
void CPlayerData::ActivityFbOrder() {
    std::map<long long, int> open;
    std::map<long long, int> others;
    for (size_t i = 0; i < m_activityFbs.size(); ++i) {
        const EventFbInfo& fb = m_activityFbs[i];
        // Sort value 5 at index 2 gives 502, and sort value 3 at index 4 gives 304. If only the
        // first is open, the order is still 2, 4, because the groups are joined after sorting. The
        // index keeps equal sort values from colliding in the map.
        const long long key = static_cast<long long>(fb.value2) * kActivitySortFactor + static_cast<long long>(i);
        (fb.value1 == kEventFbOpen ? open : others).emplace(key, int(i));
    }
    m_activityFbOrder.clear();
    for (const auto& entry : open) m_activityFbOrder.push_back(entry.second);
    for (const auto& entry : others) m_activityFbOrder.push_back(entry.second);
}

int CPlayerData::GetActivityFbIdIndexByOrder(int position) {
    // Sorts on demand. Without event instances the order stays empty and the position check below
    // gives -1.
    if (m_activityFbOrder.empty()) ActivityFbOrder();
    if (position < 0 || position >= int(m_activityFbOrder.size())) return -1;
    // Returns the instance id, which GetActivityFbInfoItemByFbId() takes, not an index into the
    // list.
    return m_activityFbs[size_t(m_activityFbOrder[size_t(position)])].instanceId;
}

bool CPlayerData::RequestUpdateActivityFbInfo() { return sendSessionRequest<PktCS_ReqEventfbcomstate>(); }

// ---------------------------------------------------------------------------
// Entering a stage

bool CPlayerData::RequestMsgFbConfirm(bool confirm) {
    PktCS_EnterScene message;
    fillSession(message);
    // With confirm set, the message carries only the session and the leave mark; the stage and
    // line-up fields are left at their initial values.
    if (confirm) {
        message.leave[0] = 1;
        return send(message);
    }

    // The stage: FbIndex holds the instance id, FbNodeIndex the node position.
    const int nodeType = m_FbNodeType;
    // Unsigned, so a negative position turns into a very large number and fails the upper limit
    // checks below.
    const unsigned node = m_FbNodeIndex;
    int stage = 0;
    if (nodeType == kEventFbNodeType) {
        const EventFbInfo* fb = GetActivityFbInfoItemByFbId(m_FbIndex);
        // Each check that fails returns before the send, so no half-filled request goes out.
        if (!fb || node >= FbInfo::kStageCapacity || node >= fb->stages.size()) return false;
        stage = stageId(fb->stages.items[node].stageId);
    } else {
        auto it = std::find_if(m_fbs.begin(), m_fbs.end(), [&](const FbInfo& fb) { return fb.instanceId == m_FbIndex; });
        // The difficulty has to be checked before it indexes the stages below.
        if (it == m_fbs.end() || nodeType < 0 || nodeType >= int(FbInfo::kDifficulties)) return false;
        // The node count of difficulty 0 decides, whatever the difficulty.
        if (node >= FbInfo::kStageCapacity || node >= it->stageCounts[0]) return false;
        stage = stageId(it->stages[nodeType][node].stageId);
    }
    // For an event instance this sends 3, the node type, in place of a difficulty.
    message.difficulty = static_cast<uint8_t>(nodeType);
    message.instance = static_cast<uint8_t>(m_FbIndex);
    message.stage = static_cast<uint32_t>(stage);

    // The line-up, with the chosen candidate's card in the slot marked as the ally slot.
    int allySlot = -1;
    // The first marked slot wins; without one allySlot stays -1 and no card of the line-up is
    // replaced.
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        if (m_lineup[slot].allyFlag == 1) {
            allySlot = slot;
            break;
        }
    }
    // Works on a copy, so the ally's card never gets into the stored line-up.
    card_id_t cards[kLineupSlots];
    for (int slot = 0; slot < kLineupSlots; ++slot) cards[slot] = m_lineup[slot].id;
    // Without candidates the fight is entered alone: the ally slot goes out empty, and no slot or
    // friend is named.
    if (m_inviteFriends.empty() && m_inviteStrangers.empty()) {
        if (allySlot >= 0) cards[allySlot] = card_id_t::none();
        message.friendSlot = kNoAllySlot;
        message.friendId = -1;
        // The cast makes this -1, distinct from 0 for a friend and 1 for a stranger.
        message.friendValue = static_cast<int8_t>(kNoAllySlot);
    } else {
        bool stranger = false;
        const sFriendData* ally = chosenCandidate(stranger);
        // Candidates exist but none is chosen: the request is refused, not sent without an ally.
        if (!ally) return false;
        if (allySlot >= 0) cards[allySlot] = ally->cardId;
        // Without a marked slot the ally is still named by id, but the slot is 255 and the ally's
        // card is not in the line-up.
        message.friendSlot = allySlot >= 0 ? static_cast<uint8_t>(allySlot) : kNoAllySlot;
        message.friendId = ally->userId;
        message.friendValue = stranger ? 1 : 0;
        // Set before the send, so it holds the ally even when sending fails.
        m_InviteFriendId = ally->userId;
    }
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        // Each card is copied as its raw bytes, one after another, so slot 2 starts at byte 2 *
        // kImageSize.
        std::copy_n(reinterpret_cast<const uint8_t*>(&cards[slot]), card_id_t::kImageSize,
                    message.lineup + slot * card_id_t::kImageSize);
    }
    return send(message);
}
