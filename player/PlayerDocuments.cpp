// What the player data keeps in the local documents: the line-up, the arena line-ups, the
// card locks, the read mail, the friend cache and the two usage-report stamps.
#include <cstdio>
#include <string>
#include <vector>

#include "player/PlayerData.h"
#include "player/PlayerPlatform.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "player/WallClock.h"
#include "res/GameTableManager.h"

namespace {

// Moves parts of the player data between CPlayerData members and string keys in the shared
// CUserDocument. InitPlayerDocument ties that document to one account and login server and then
// loads the members, so it comes before the other reads and writes. Each method opens its own
// group before it touches a key, and each writer ends with SaveDocument. Records are stored as
// fields joined by '|', which splitParts and readNumbers take apart again; card locks, read mails
// and the collection keep their ids as the keys themselves, with empty values.
constexpr size_t kMaxValueParts = 255;
constexpr int kCardColumnName = 1;
constexpr int kCardColumnStarLv = 6;

// The parts of a stored value between '|' separators, at most 255; none for an empty value.
std::vector<std::string> splitParts(const std::string& value) {
    // Empty fields are kept, so "7||1" gives three parts with an empty one in the middle, and "7|"
    // gives two. A value without a separator comes back whole as one part. Whatever follows the
    // 255th part is dropped.
    std::vector<std::string> parts;
    if (value.empty()) return parts;
    size_t start = 0;
    while (parts.size() < kMaxValueParts) {
        const size_t bar = value.find('|', start);
        parts.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

// A list entry of numbers: each present part replaces the value the previous entry of the
// same read left, so a missing part keeps it.
template <size_t N>
void readNumbers(const std::string& value, int (&numbers)[N]) {
    // The loop stops at the shorter of the two lengths: extra parts are ignored, and numbers
    // without a part are left untouched.
    const std::vector<std::string> parts = splitParts(value);
    for (size_t i = 0; i < N && i < parts.size(); ++i) numbers[i] = CValueCast::strToInt(parts[i]);
}

// The casts to int print an unset half of 0xFFFFFFFF as -1, which cardId turns back into the same
// bits on reading. Three numbers of at most 11 characters, two bars and the terminator need 36
// bytes, so 48 are enough.
std::string lineupValue(const card_id_t& id, int flag) {
    char text[48] = {};
    std::snprintf(text, sizeof text, "%d|%d|%d", int(id.low.get()), int(id.high.get()), flag);
    return text;
}

// A stored -1 becomes 0xFFFFFFFF in its half, so a slot that was never saved gets an id with all
// bits set.
card_id_t cardId(int low, int high) {
    card_id_t id;
    id.low.set(static_cast<uint32_t>(low));
    id.high.set(static_cast<uint32_t>(high));
    return id;
}

// The number is appended without a separator: report code 301 gives the group name followed by
// 301.
std::string stampKey(const char* group, int kind) { return group + std::to_string(kind); }

// The usage-report code of the kind on this channel.
int reportCode(int kind) { return cc::GetPlayerPlatform()->GetReportChannel() * 100 + kind; }

}  // namespace

// Init comes first because every read below works on the document it selects by account id and
// login server. Calling this again for another account replaces the line-ups, locks, read mails
// and friend cache held in memory.
void CPlayerData::InitPlayerDocument() {
    CUserDocument::Shared()->Init(CUserData::sharedUserData()->GetAccountID(), m_LoginServerId);
    ReadLineupFromFile();
    ReadCardLockFromFile();
    ReadMailReadFromFile();
    ReadArenaLineupFromFile();
    ReadCollecDataLoginSuccessFromFile();
    ReadFriendCacheFromFile();
}

// Call this only once InitPlayerDocument has loaded the members. The arena, card lock and mail
// writers clear their group first, so running them with empty members would replace what is
// stored. The collection and the usage-report stamps are not part of this; they have their own
// writers.
void CPlayerData::WriteAllUserFile() {
    WriteFriendCacheToFile();
    WriteLineupToFile();
    WriteArenaLineupToFile();
    WriteCardLockToFile();
    WriteMailReadToFile();
}

// --- the line-up: key group + slot, value low|high|ally flag ----------------------------

void CPlayerData::ReadLineupFromFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_INSTANCE_LINEUP, true, true);
    // Declared outside the loop because readNumbers carries values from one slot to the next. The
    // -1 defaults hold only until a stored part replaces them: if slot 0 holds "12|0|1" and slot 1
    // has no value, slot 1 also gets 12, 0 and 1.
    int numbers[3] = {-1, -1, -1};
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        const std::string key = USER_DOC_INSTANCE_LINEUP + std::to_string(slot);
        readNumbers(document->GetStringForKey(key.c_str(), ""), numbers);
        m_lineup[slot].id = cardId(numbers[0], numbers[1]);
        m_lineup[slot].allyFlag = numbers[2];
    }
}

void CPlayerData::WriteLineupToFile() {
    CUserDocument* document = CUserDocument::Shared();
    // The group needs no clearing here, since each run overwrites the key of every slot. Slots
    // without a card are written too, which keeps the reader from carrying over the values of the
    // slot before.
    document->OpenGroup(USER_DOC_INSTANCE_LINEUP, true, true);
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        const std::string key = USER_DOC_INSTANCE_LINEUP + std::to_string(slot);
        document->SetValueForKey(key.c_str(), lineupValue(m_lineup[slot].id, m_lineup[slot].allyFlag).c_str());
    }
    document->SaveDocument();
}

// --- arena line-ups: key group + type + slot, value low|high|leader flag ----------------

void CPlayerData::ReadArenaLineupFromFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_ARENA_LINEUP, true, true);
    // One set of numbers serves all types, so a missing value in the first slot of a type takes
    // over the last slot of the previous type.
    int numbers[3] = {-1, -1, -1};
    for (int type = 0; type < kArenaTypes; ++type) {
        for (int slot = 0; slot < kLineupSlots; ++slot) {
            // Type and slot are joined without a separator, so type 1, slot 2 ends in "12". The
            // keys stay distinct as long as either number keeps to one digit. The writer must
            // build the same key.
            const std::string key = USER_DOC_ARENA_LINEUP + std::to_string(type) + std::to_string(slot);
            readNumbers(document->GetStringForKey(key.c_str(), ""), numbers);
            m_pvpTeams[type][slot].id = cardId(numbers[0], numbers[1]);
            m_pvpTeams[type][slot].leaderFlag = numbers[2];
        }
    }
}

void CPlayerData::WriteArenaLineupToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_ARENA_LINEUP, true, true);
    // Clearing drops keys that the loops below do not write again.
    document->ClearGroupDocument();
    for (int type = 0; type < kArenaTypes; ++type) {
        for (int slot = 0; slot < kLineupSlots; ++slot) {
            const sPvPTeamMember& member = m_pvpTeams[type][slot];
            const std::string key = USER_DOC_ARENA_LINEUP + std::to_string(type) + std::to_string(slot);
            document->SetValueForKey(key.c_str(), lineupValue(member.id, member.leaderFlag).c_str());
        }
    }
    document->SaveDocument();
}

// --- card locks and read mail: one key per id, empty values -----------------------------

void CPlayerData::ReadCardLockFromFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_CARD_LOCK, true, true);
    m_lockedCards.clear();
    // Without a value map the set simply stays empty, which means no card is locked. Only the keys
    // matter; the values are ignored.
    if (const auto* values = document->GetValueMap()) {
        for (const auto& entry : *values) m_lockedCards.insert(CValueCast::strToUint64(entry.first));
    }
}

void CPlayerData::WriteCardLockToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_CARD_LOCK, true, true);
    // An unlocked card is just missing from the set, so its old key has to go, or the next read
    // would lock the card again.
    document->ClearGroupDocument();
    // The cast names one exact type for valueToStr, since uint64_t is a different integer type on
    // some platforms.
    for (uint64_t id : m_lockedCards) document->SetValueForKey(CValueCast::valueToStr((unsigned long long)id).c_str(), "");
    document->SaveDocument();
}

// The collection: one key per card table id ever saved, empty values; never cleared.
void CPlayerData::SaveCardCollectionToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_CARD_COLLECTION, true, true);
    // Cards with the same table id share one key, so duplicates add nothing, and a card the player
    // no longer owns stays in the collection.
    for (const sCardData& card : m_cards) document->SetValueForKey(std::to_string(card.tableId).c_str(), "");
    document->SaveDocument();
}

void CPlayerData::ReadMailReadFromFile() {
    CUserDocument* document = CUserDocument::Shared();
    // Whatever the group's name suggests, its keys are the ids of mails that have been read; they
    // fill m_readMailIds.
    document->OpenGroup(USER_DOC_MAIL_UNREAD, true, true);
    m_readMailIds.clear();
    if (const auto* values = document->GetValueMap()) {
        for (const auto& entry : *values) m_readMailIds.insert(CValueCast::strToInt64(entry.first));
    }
}

void CPlayerData::WriteMailReadToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_MAIL_UNREAD, true, true);
    // Ids that ClearUnusedMailInLocal dropped from the set disappear from the document here.
    document->ClearGroupDocument();
    for (long long id : m_readMailIds) document->SetValueForKey(CValueCast::valueToStr(id).c_str(), "");
    document->SaveDocument();
}

// --- the friend cache: key user id, value table id|name|last value|first further value --

void CPlayerData::ReadFriendCacheFromFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_FRIENDINFO, true, true);
    m_friendCache.clear();
    const auto* values = document->GetValueMap();
    if (!values) return;
    // What a missing part falls back to: the previous entry's value, these before the first.
    int tableId = -1;
    int lastValue = 0;
    int further = 1;
    for (const auto& [key, value] : *values) {
        const std::vector<std::string> parts = splitParts(value);
        sFriendData entry;
        entry.userId = CValueCast::strToInt64(key);
        if (!parts.empty()) tableId = CValueCast::strToInt(parts[0]);
        // A record has four fields, so more than four parts mean bars inside the name. For
        // "12|a|b|7|1" the last bar is at 8 and the one before at 6; the name starts at 3 and is
        // "a|b", the last value is 7 and the further value 1.
        if (parts.size() > 4) {
            // A name holding '|': it is everything between the first field and the last two.
            const size_t lastBar = value.rfind('|');
            const size_t previousBar = value.rfind('|', lastBar - 1);
            const size_t nameStart = parts[0].size() + 1;
            entry.name = value.substr(nameStart, previousBar - nameStart);
            lastValue = CValueCast::strToInt(value.substr(previousBar + 1, lastBar - previousBar - 1));
            further = CValueCast::strToInt(value.substr(lastBar + 1));
        } else {
            if (parts.size() > 1) entry.name = parts[1];
            if (parts.size() > 2) lastValue = CValueCast::strToInt(parts[2]);
            if (parts.size() > 3) further = CValueCast::strToInt(parts[3]);
        }
        entry.cardTableId = tableId;
        entry.lastValue = lastValue;
        entry.value8 = further;
        // Card name and star level are not stored but looked up from the table id, so they follow
        // the current card table. Without a row, both keep the defaults of sFriendData.
        if (const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDS, tableId)) {
            const char* cardName = row->GetString(kCardColumnName);
            entry.cardName = cardName ? cardName : "";
            entry.starLv = row->GetInt(kCardColumnStarLv).value_or(0);
        }
        m_friendCache[entry.userId] = entry;
    }
}

void CPlayerData::WriteFriendCacheToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_FRIENDINFO, true, true);
    // Each cached friend overwrites the key of its own user id; keys of friends not in the cache
    // stay, as the group is not cleared.
    for (const auto& [id, entry] : m_friendCache) {
        std::string value = std::to_string(entry.cardTableId) + "|";
        // A friend without a name, with card 12, last value 5 and further value 1, is stored as
        // "12|0|5|1".
        value += entry.name.empty() ? "0" : entry.name;
        value += "|" + std::to_string(entry.lastValue) + "|" + std::to_string(entry.value8);
        document->SetValueForKey(CValueCast::valueToStr(id).c_str(), value.c_str());
    }
    document->SaveDocument();
}

// --- usage-report stamps ----------------------------------------------------------------

void CPlayerData::ReadCollecDataOpenGameFromFile() {
    // Both stamp readers reset the type and both stamps first, so after either of them only the
    // stamp it has just read can differ from 0.
    m_collectDataType = -1;
    m_openGameStamp = 0;
    m_loginSuccessStamp = 0;
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_COLLECTDATA_OPENGAME, false, false);
    m_openGameStamp = document->GetIntegerForKey(
        stampKey(USER_DOC_COLLECTDATA_OPENGAME, reportCode(1)).c_str(), 0);
}

void CPlayerData::WriteCollecDataOpenGameToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_COLLECTDATA_OPENGAME, false, false);
    // The member is set together with the document, so memory and file agree without another read.
    // The key must match the one the reader builds: on channel 3 the report code is 3 * 100 + 1 =
    // 301.
    m_openGameStamp = static_cast<int>(cc::WallSeconds());
    document->SetValueForKey(stampKey(USER_DOC_COLLECTDATA_OPENGAME, reportCode(1)).c_str(),
                             std::to_string(m_openGameStamp).c_str());
    document->SaveDocument();
}

void CPlayerData::ReadCollecDataLoginSuccessFromFile() {
    m_collectDataType = -1;
    m_openGameStamp = 0;
    m_loginSuccessStamp = 0;
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_COLLECTDATA_LOGINSUCCESS, true, true);
    m_loginSuccessStamp = document->GetIntegerForKey(
        stampKey(USER_DOC_COLLECTDATA_LOGINSUCCESS, reportCode(2)).c_str(), 0);
}

void CPlayerData::WriteCollecDataLoginSuccessToFile() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_COLLECTDATA_LOGINSUCCESS, false, true);
    // Works like the open-game stamp but with kind 2, so on channel 3 the key ends in 302.
    m_loginSuccessStamp = static_cast<int>(cc::WallSeconds());
    document->SetValueForKey(stampKey(USER_DOC_COLLECTDATA_LOGINSUCCESS, reportCode(2)).c_str(),
                             std::to_string(m_loginSuccessStamp).c_str());
    document->SaveDocument();
}
