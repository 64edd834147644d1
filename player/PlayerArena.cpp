// The arena of the player data: the header and battlefields of the arena list answer, the
// PvP teams, the cards bound in an arena team, the mark exchange, and the arena requests.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "net/messages/Catalogue.h"
#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/PlayerDataRequests.h"
#include "player/WallClock.h"

namespace {

// Serves twice in RequestArenaEnter: as the captain byte of a team without a leader, and as the
// mark that no leader has been found yet.
constexpr uint8_t kNoLeader = 255;


// Text in a fixed-size field: it ends at the first zero byte or, when the text fills the field, at
// the field's end, where no terminator can be expected.
std::string paddedText(const uint8_t* at, size_t size) {
    const char* text = reinterpret_cast<const char*>(at);
    return std::string(text, strnlen(text, size));
}

bool validType(int type) { return type >= 0 && type < kArenaTypes; }
bool validSlot(int slot) { return slot >= 0 && slot < kLineupSlots; }

}  // namespace

// Record layout: id and state bytes, a 32-bit value at 2, two texts of kTextSize bytes from 6,
// then the sort value and a further 32-bit value. Changing kTextSize moves everything after the
// first text.
sArenaMarkExchangeItemInfo sArenaMarkExchangeItemInfo::FromRecord(const uint8_t (&record)[kRecordSize]) {
    sArenaMarkExchangeItemInfo item;
    item.itemId = record[0];
    item.state = record[1];
    item.value = eng::loadLittleEndian<int32_t>(record + 2);
    item.text1 = paddedText(record + 6, kTextSize);
    item.text2 = paddedText(record + 6 + kTextSize, kTextSize);
    item.sortValue = eng::loadLittleEndian<int32_t>(record + 6 + 2 * kTextSize);
    item.further = eng::loadLittleEndian<int32_t>(record + 10 + 2 * kTextSize);
    return item;
}

// ---------------------------------------------------------------------------
// Requests

bool CPlayerData::RequestArenaInfo() { return sendCheckCodeRequest<PktCS_ReqArenaGetList>(); }
bool CPlayerData::RequestCurrentArenaStatus() { return sendSessionRequest<PktCS_ReqArenaCurStatus>(); }
bool CPlayerData::RequestArenaMarkRewardListInfo() { return sendCheckCodeRequest<PktCS_ReqArenaGetMarkRewardList>(); }
bool CPlayerData::RequestArenaExit() { return sendSessionRequest<PktCS_ReqArenaGetTimeReward>(); }

// Asks for the status only while at least one battlefield is not idle. False therefore means
// either that there was nothing to ask, as with an empty list, or that the request failed.
bool CPlayerData::JudgeCurrentArenaStatusRequestMsg() {
    const bool busy = std::any_of(m_battlefields.begin(), m_battlefields.end(), [](const sArenaBattlefieldInfo& field) {
        return field.state != sArenaBattlefieldInfo::kStateIdle;
    });
    return busy && RequestCurrentArenaStatus();
}

bool CPlayerData::RequestGetArenaMarkReward(int item) {
    PktCS_ReqArenaGetMarkReward message;
    fillSession(message);
    // The message has one byte for the item, so callers must stay within 0 to 255.
    message.rewardIndex = static_cast<uint8_t>(item);
    return send(message);
}

bool CPlayerData::RequestBuyArenaAttackCount(int count) {
    PktCS_ReqArenaBuySeizeCount message;
    fillSession(message);
    message.count = static_cast<uint8_t>(count);
    return send(message);
}

bool CPlayerData::RequestArenaEncouragement(EncouragementType type) {
    PktCS_ReqArenaEncouragement message;
    fillSession(message);
    message.encouragementType = static_cast<uint8_t>(type);
    return send(message);
}

bool CPlayerData::RequestFightPlayback(unsigned long long recordId) {
    PktCS_ReqArenaGetRecords message;
    fillSession(message);
    // Written in the byte order SetArenaInfo reads report ids in, so a report's recordId can be
    // passed here unchanged.
    eng::storeLittleEndian(static_cast<uint64_t>(recordId), message.recordId);
    return send(message);
}

// Sends the team stored for this arena type as it stands, so SetPvPTeamMember calls must come
// first. An invalid type is refused before it can index m_pvpTeams.
bool CPlayerData::RequestArenaEnter(eArenaType type, signed char value) {
    if (!validType(type)) return false;
    PktCS_ReqArenaEnter message;
    fillSession(message);
    eng::storeLittleEndian(static_cast<uint32_t>(type), message.arenaType);
    message.value = value;
    message.captain = kNoLeader;
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        const sPvPTeamMember& member = m_pvpTeams[type][slot];
        // The id goes out as its raw memory image at a fixed place per slot, so the layout of
        // card_id_t is part of the message format. Unfilled slots are copied too, which keeps the
        // others in position.
        std::copy_n(reinterpret_cast<const uint8_t*>(&member.id), card_id_t::kImageSize,
                    message.lineup + slot * card_id_t::kImageSize);
        // The first flagged slot wins: flags 0, 1, 0, 1 give captain 1.
        if (member.leaderFlag == 1 && message.captain == kNoLeader) message.captain = static_cast<uint8_t>(slot);
    }
    return send(message);
}

// ---------------------------------------------------------------------------
// The arena list

// How the list answer lands in the model: each entry of its first list is a battlefield
// (arena type and state bytes, then a 16-bit and two 32-bit values); the header takes the
// values that follow (see sArenaHeader); the 48-byte block after the opponents is the team
// and the opponents are the fight reports (record, value 1, name, values 2 and 3, the
// record id, value 4 the fight time, value 5 further) of the first battlefield; the
// attack-count purchase is the 8-bit value and the first two of the last three 32-bit
// values, the mark balance the third.
void CPlayerData::SetArenaInfo(const PktSC_AckArenaGetList& answer) {
    m_arenaHeader.listTime = static_cast<unsigned long long>(cc::WallSeconds());
    int32_t* values = m_arenaHeader.values;
    // The header's values are filled from several answer fields in a fixed order: 0 to 3 from
    // values1, 4 from value1, 5 and 6 from values2, 7 from value2 and 8 from values3.
    for (int i = 0; i < 4; ++i) values[i] = static_cast<int32_t>(answer.values1[i]);
    values[4] = answer.value1;
    values[5] = answer.values2[0];
    values[6] = answer.values2[1];
    values[7] = static_cast<int32_t>(answer.value2);
    values[8] = static_cast<int32_t>(answer.values3[0]);
    m_arenaHeader.furtherValue = static_cast<int32_t>(answer.values3[1]);
    m_arenaHeader.attackCount = answer.value3;
    m_arenaHeader.attackValues[0] = static_cast<int32_t>(answer.values4[0]);
    m_arenaHeader.attackValues[1] = static_cast<int32_t>(answer.values4[1]);
    m_arenaHeader.markBalance = static_cast<int32_t>(answer.values4[2]);

    // The old list goes as a whole, so pointers handed out earlier by the battlefield getters are
    // no longer valid after this.
    m_battlefields.clear();
    for (const auto& entry : answer.firstList) {
        sArenaBattlefieldInfo field;
        field.arenaType = entry[0];
        field.state = entry[1];
        field.values[0] = eng::loadLittleEndian<uint16_t>(entry + 2);
        field.values[1] = eng::loadLittleEndian<int32_t>(entry + 4);
        field.values[2] = eng::loadLittleEndian<int32_t>(entry + 8);
        m_battlefields.push_back(field);
    }
    // Without a battlefield there is nowhere to keep the team and the reports; the header set
    // above stays.
    if (m_battlefields.empty()) return;
    // The reference holds because nothing is added to m_battlefields from here on.
    sArenaBattlefieldInfo& first = m_battlefields.front();
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        // Each slot takes 8 bytes of the block: slot 2 is read from bytes 16 to 23.
        first.team[slot] = card_id_t::fromValue(eng::loadLittleEndian<uint64_t>(answer.block2 + slot * 8));
    }
    for (const ArenaOpponent& opponent : answer.opponents) {
        sArenaBattlefieldReportInfo report;
        // The numbering shifts by one between the two structures: the record's value1 becomes
        // value, its value2 becomes value1 and its value3 becomes value2.
        report.value = static_cast<int32_t>(opponent.record.value1);
        report.opponentName = std::string(opponent.name.view());
        report.value1 = eng::loadLittleEndian<int32_t>(opponent.record.value2);
        report.value2 = eng::loadLittleEndian<int32_t>(opponent.record.value3);
        report.recordId = eng::loadLittleEndian<uint64_t>(opponent.record.opponentId);
        report.fightTime = opponent.record.value4;
        report.further = static_cast<int32_t>(opponent.record.value5);
        first.reports.push_back(report);
    }
}

const sArenaBattlefieldInfo* CPlayerData::GetArenaBattlefieldInfo(int index) const {
    return index >= 0 && index < int(m_battlefields.size()) ? &m_battlefields[size_t(index)] : nullptr;
}

const sArenaBattlefieldReportInfo* CPlayerData::GetArenaBattlefieldReportInfo(int field, int report) const {
    const sArenaBattlefieldInfo* info = GetArenaBattlefieldInfo(field);
    // A bad field index has already become null, so this one test covers both indexes.
    if (!info || report < 0 || report >= int(info->reports.size())) return nullptr;
    return &info->reports[size_t(report)];
}

const card_id_t* CPlayerData::GetArenaBattlefieldTeamMember(int field, int slot) const {
    const sArenaBattlefieldInfo* info = GetArenaBattlefieldInfo(field);
    return info && validSlot(slot) ? &info->team[slot] : nullptr;
}

// Position of the first battlefield of this type. The -1 for none can go straight into
// GetArenaBattlefieldInfo, which answers it with null.
int CPlayerData::GetArenaBattlefieldIndexByType(int type) const {
    for (size_t i = 0; i < m_battlefields.size(); ++i) {
        if (m_battlefields[i].arenaType == type) return int(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------
// PvP teams

card_id_t CPlayerData::GetPvPTeamMemberId(int slot, eArenaType type) const {
    // The range checks run before the indexing; a bad type or slot reads as no card.
    return validType(type) && validSlot(slot) ? m_pvpTeams[type][slot].id : card_id_t::none();
}

// Writes this slot and no other: flagging a new leader leaves an earlier flag in place, and
// RequestArenaEnter then takes the lowest flagged slot.
void CPlayerData::SetPvPTeamMember(const card_id_t& id, eArenaType type, int slot, int leaderFlag) {
    if (!validType(type) || !validSlot(slot)) return;
    m_pvpTeams[type][slot].id = id;
    m_pvpTeams[type][slot].leaderFlag = leaderFlag;
}

void CPlayerData::RemovePvPTeamMember(const card_id_t& id, eArenaType type) {
    if (!validType(type)) return;
    for (sPvPTeamMember& member : m_pvpTeams[type]) {
        if (member.id.value() == id.value()) {
            // Resetting the member drops its leader flag along with the id; the other cards keep
            // their slots.
            member = sPvPTeamMember();
            return;
        }
    }
}

void CPlayerData::ClearPvPTeamMemberWithType(eArenaType type) {
    if (!validType(type)) return;
    for (sPvPTeamMember& member : m_pvpTeams[type]) member = sPvPTeamMember();
}

bool CPlayerData::CardIsPvPTeamMember(int index, eArenaType type) const {
    const sCardData* card = GetCardInfo(index);
    if (!card || !validType(type)) return false;
    // The type is only range-checked; the search covers the teams of all arena types, so a card
    // placed in one of them counts as bound for each.
    for (const auto& team : m_pvpTeams) {
        for (const sPvPTeamMember& member : team) {
            if (member.id.value() == card->id.value()) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Mark exchange

void CPlayerData::ClearArenaMarkExchangeItemInfo() {
    m_markItems.clear();
    // The order holds indexes into m_markItems, so it must not outlive them.
    m_markItemOrder.clear();
}

// The item gets no display position until ArenaMarkExchangeItemInfoOrder runs again, so call that
// after the last push.
void CPlayerData::PushArenaMarkExchangeItemInfo(const sArenaMarkExchangeItemInfo& item) { m_markItems.push_back(item); }

const sArenaMarkExchangeItemInfo* CPlayerData::GetArenaMarkExchangeItemInfo(int index) const {
    return index >= 0 && index < int(m_markItems.size()) ? &m_markItems[size_t(index)] : nullptr;
}

// The index is the place in the list, not the display position. The state is no part of the sort
// key, so the order stays valid.
void CPlayerData::SetArenaMarkExchangeItemState(int index, int state) {
    if (index >= 0 && index < int(m_markItems.size())) m_markItems[size_t(index)].state = state;
}

// By sort value; items of equal sort value keep their list order (none of them is dropped
// from the list shown).
void CPlayerData::ArenaMarkExchangeItemInfoOrder() {
    // The list index is the second half of the key, which keeps equal sort values apart: values
    // 30, 10, 30 give the order 1, 0, 2.
    std::map<std::pair<int32_t, int>, int> sorted;
    for (size_t i = 0; i < m_markItems.size(); ++i) sorted.emplace(std::make_pair(m_markItems[i].sortValue, int(i)), int(i));
    m_markItemOrder.clear();
    for (const auto& entry : sorted) m_markItemOrder.push_back(entry.second);
}

// Turns a display position into a list index for GetArenaMarkExchangeItemInfo, which answers the
// -1 of a bad position with null.
int CPlayerData::GetArenaMarkExchangeItemInfoOrder(int position) const {
    return position >= 0 && position < int(m_markItemOrder.size()) ? m_markItemOrder[size_t(position)] : -1;
}
