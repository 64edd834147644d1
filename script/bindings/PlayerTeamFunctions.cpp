// Player-data functions: the team, the line-up, equipment and chips.
#include <cstring>
#include <vector>

#include "engine/base/ByteOrder.h"
#include "script/bindings/PlayerFunctionHelpers.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using eng::script::Out;
using eng::script::Rest;

// Further 32-bit values of an equipment record, from its sixth byte on.
constexpr int kEquipValues = 5;
// The last argument RequestTeamOrderById reads: five pairs from argument 2 on.
constexpr int kLastTeamIdArgument = 11;

CPlayerData* data() { return CPlayerData::SharedData(); }

using cc::script::cardId;

// The value is loaded from bytes instead of through an int32_t pointer because these fields can
// start at an unaligned address, such as the sixth byte of an equipment record.
int32_t readInt32(const uint8_t* bytes) { return eng::loadLittleEndian<int32_t>(bytes); }

void writeInt32(uint8_t* bytes, int32_t value) { eng::storeLittleEndian(value, bytes); }

// Value i occupies bytes 4*i to 4*i+3 of the further bytes, so i = 2 reads bytes 8 to 11. There is
// no range check; callers must keep i between 0 and kEquipValues - 1.
int32_t equipValue(const EquipInfo& equipment, int i) { return readInt32(equipment.further + 4 * i); }

// --- team -----------------------------------------------------------------------------

void ClearTeamMember() { data()->ClearTeamMember(); }
// Card ids cross into scripts as two 32-bit halves, since a double cannot hold every 64-bit id
// exactly.
void AddTeamMember(uint32_t low, uint32_t high) { data()->AddTeamMember(cardId(low, high)); }
int GetTeamMemberCount() { return data()->GetTeamMemberCount(); }

void GetTeamMemberCardId(Out& out, int slot) {
    // The slot is checked before the lookup, so a slot outside the team pushes nothing instead of
    // an id.
    if (slot < 0 || slot >= data()->GetTeamMemberCount()) return;
    card_id_t id = data()->GetTeamMemberId(slot);
    out.values(id.low.get(), id.high.get());
}

bool CardIsTeamMember(int index) { return data()->CardIsTeamMember(index); }

// Only a slot whose card is in the card list is occupied.
void GetMemberCardId(Out& out, int slot, const char* key) {
    // The slot gives an id and the id gives a card. An id missing from the card list therefore
    // yields nothing here, although GetTeamMemberCardId would still return it.
    const sCardData* card = data()->GetCardInfoById(data()->GetTeamMemberId(slot));
    if (!card) return;
    if (std::strcmp(key, "TableId") == 0)
        out.number(card->tableId);
    else if (std::strcmp(key, "ServerId") == 0)
        out.values(card->id.low.get(), card->id.high.get());
}

// Card indices from argument 3 on, -1 skipped, up to a team's size; the first index
// without a card ends the list.
void RequestTeamOrder(int count, Rest indices) {
    std::vector<card_id_t> ids;
    // count limits the arguments read, while the size test limits the cards collected. Skipped
    // entries use up the first but not the second: count 4 with 5, -1, 7, 9 collects up to three
    // ids.
    for (int i = 0; i < count && int(ids.size()) < CPlayerData::kMaxTeamMembers; ++i) {
        const int at = indices.first() + i;
        if (!indices.isNumber(at)) break;
        const int index = indices.integer(at);
        if (index == -1) continue;
        const sCardData* card = data()->GetCardInfo(index);
        if (!card) break;
        ids.push_back(card->id);
    }
    // The request goes out even when no id was collected. The size is then 0 and the pointer may
    // be null, so the size is what counts.
    data()->RequestMsgTeamCard(ids.data(), int(ids.size()));
}

// Card ids as (low, high) pairs from argument 2 on; a zero id is left out.
void RequestTeamOrderById(Rest pairs) {
    std::vector<card_id_t> ids;
    // The test covers the second half of the pair: pairs start at 2, 4, 6, 8 and 10, and at 12 the
    // loop ends because 13 exceeds 11.
    for (int at = pairs.first(); at + 1 <= kLastTeamIdArgument; at += 2) {
        if (!pairs.isNumber(at) || !pairs.isNumber(at + 1)) break;
        card_id_t id = cardId(eng::script::toUint32(pairs.number(at)), eng::script::toUint32(pairs.number(at + 1)));
        // A zero id leaves no gap, so the cards after it move up one place in the request.
        if (id.value() != 0) ids.push_back(id);
    }
    data()->RequestMsgTeamCard(ids.data(), int(ids.size()));
}

void GetLineupDataItem(Out& out, int slot) {
    if (const sTeamCardData* item = data()->GetLineupDataItem(slot))
        out.values(item->id.low.get(), item->id.high.get(), item->allyFlag);
}

void SetLineupDataItem(int slot, uint32_t low, uint32_t high, int allyFlag) {
    sTeamCardData item;
    item.id = cardId(low, high);
    item.allyFlag = allyFlag;
    // Scripts have no argument for this field and GetLineupDataItem does not return it, so an
    // entry set from a script carries -1 here.
    item.value = -1;
    data()->SetLineupDataItem(slot, item);
}

void WriteLineupDataToFile() { data()->WriteLineupToFile(); }
void WriteArenaTeamDataToFile() { data()->WriteArenaLineupToFile(); }

void AddSelectMemberOrder(int index) { data()->AddSelectMemberOrder(index); }
void ClearSelectMemberOrder() { data()->ClearSelectMemberOrder(); }
int GetSelectMemberOrder() { return data()->GetSelectMemberOrder(); }

// --- equipment ------------------------------------------------------------------------

void AddEquipInfo(int id, uint32_t value, int value1, int value2, int value3, int value4, int value5) {
    EquipInfo equipment;
    // The id is a single byte in the record, so it must lie in 0 to 255; 256 would be stored as 0.
    equipment.id = static_cast<uint8_t>(id);
    equipment.value.set(value);
    // The order of this array is the storage order: value1 goes to bytes 0 to 3 and value5 to
    // bytes 16 to 19, which equipValue reads back by the same rule.
    const int32_t further[kEquipValues] = {value1, value2, value3, value4, value5};
    for (int i = 0; i < kEquipValues; ++i) writeInt32(equipment.further + 4 * i, further[i]);
    data()->AddEquipInfo(equipment);
}

void GetEquipChipsStation(Out& out, int id) {
    const EquipInfo* equipment = data()->GetEquipInfoByID(id);
    if (!equipment) return;
    // The number of values goes first, so the script receives 5 followed by five sums.
    out.number(kEquipValues);
    // Each further value is raised by the record's own value. The addition is done in lua_Number
    // so it cannot wrap at 32 bits: 2000000000 plus 3000000000 arrives as 5000000000.
    for (int i = 0; i < kEquipValues; ++i)
        out.number(static_cast<lua_Number>(equipValue(*equipment, i)) + equipment->value.get());
}

int GetEquipSuitCount() { return data()->GetEquipSuitCount(); }

void GetEquipSuitByIndex(Out& out, int index) {
    const EquipInfo* equipment = data()->GetEquipSuitByIndex(index);
    if (!equipment) return;
    // Here the further values go out as stored, with no count in front. With a value of 100 and a
    // further value of 7 this pushes 7, where GetEquipChipsStation pushes 107.
    out.values(equipment->id, equipment->value.get());
    for (int i = 0; i < kEquipValues; ++i) out.number(equipValue(*equipment, i));
}

// An entry of the equipment sale list is two 32-bit values.
void AddSellEquipmentInfo(int first, int second) {
    saleEquipment item;
    // The first value takes bytes 0 to 3 and the second bytes 4 to 7. GetSellRquipmentItemInfo
    // reads the same offsets, so both must change together.
    writeInt32(item.bytes, first);
    writeInt32(item.bytes + 4, second);
    data()->AddSellEquipmentInfo(item);
}

void ClearSellRquipmentInfo() { data()->ClearSellRquipmentInfo(); }
int GetSellRquipmentInfoCount() { return data()->GetSellRquipmentInfoCount(); }

void GetSellRquipmentItemInfo(Out& out, int index) {
    if (const saleEquipment* item = data()->GetSellRquipmentItemInfo(index))
        out.values(readInt32(item->bytes), readInt32(item->bytes + 4));
}

void RequestSellEquipment() { data()->RequestSellEquipment(); }

// --- chips ----------------------------------------------------------------------------

void RequestChipExchange(int index) { data()->RequestChipExchange(index); }
int GetCardChipInfoCount() { return data()->GetCardChipCount(); }

// The 32-bit value at byte 9 and the 16-bit value at byte 13 of the chip record.
void GetCardChipItemInfoByIndex(Out& out, int index) {
    const ChipInfo* chip = data()->GetCardChipItemInfoByIndex(index);
    if (!chip) return;
    // These two bytes directly follow the four that readInt32 takes from the same array. Loading
    // them as unsigned before widening keeps the result in 0 to 65535, so FF FF gives 65535 and
    // not -1.
    const int last16 = eng::loadLittleEndian<uint16_t>(chip->further + 4);
    out.values(chip->value, chip->owned.get(), chip->needed.get(), chip->cardTableId.get(), readInt32(chip->further),
               last16);
}

int GetCardChipOrderByIndex(int position) { return data()->GetCardChipIndexByOrder(position); }

constexpr eng::script::BoundFunction kTeam[] = {
    CC_SCRIPT_FN(ClearTeamMember),
    CC_SCRIPT_FN(AddTeamMember),
    CC_SCRIPT_FN(GetTeamMemberCount),
    CC_SCRIPT_FN(GetTeamMemberCardId),
    CC_SCRIPT_FN(CardIsTeamMember),
    CC_SCRIPT_FN(GetMemberCardId),
    CC_SCRIPT_FN(RequestTeamOrder),
    CC_SCRIPT_FN(RequestTeamOrderById),
    CC_SCRIPT_FN(GetLineupDataItem),
    CC_SCRIPT_FN(SetLineupDataItem),
    CC_SCRIPT_FN(WriteLineupDataToFile),
    CC_SCRIPT_FN(WriteArenaTeamDataToFile),
    CC_SCRIPT_FN(AddSelectMemberOrder),
    CC_SCRIPT_FN(ClearSelectMemberOrder),
    CC_SCRIPT_FN(GetSelectMemberOrder),
};

// The chip functions are listed here with the equipment, not in a list of their own.
constexpr eng::script::BoundFunction kEquipment[] = {
    CC_SCRIPT_FN(AddEquipInfo),
    CC_SCRIPT_FN(GetEquipChipsStation),
    CC_SCRIPT_FN(GetEquipSuitCount),
    CC_SCRIPT_FN(GetEquipSuitByIndex),
    CC_SCRIPT_FN(AddSellEquipmentInfo),
    CC_SCRIPT_FN(ClearSellRquipmentInfo),
    CC_SCRIPT_FN(GetSellRquipmentInfoCount),
    CC_SCRIPT_FN(GetSellRquipmentItemInfo),
    CC_SCRIPT_FN(RequestSellEquipment),
    CC_SCRIPT_FN(RequestChipExchange),
    CC_SCRIPT_FN(GetCardChipInfoCount),
    CC_SCRIPT_FN(GetCardChipItemInfoByIndex),
    CC_SCRIPT_FN(GetCardChipOrderByIndex),
};

}  // namespace

// Both lists are bound under the same table and class name constants as Record, so scripts find
// all three groups in one table.
const eng::script::BindingClass CScriptFuntionPlayerData::Team{kTableName, kClassName, kTeam};
const eng::script::BindingClass CScriptFuntionPlayerData::Equipment{kTableName, kClassName, kEquipment};
