// How combat playback reads the byte runs the fight answers carry without itemising them:
// the member record, the hit target, the drop notice, the statement entry and the arena
// card, each as its exact packed image. The fields are read in the order the playback rules
// name them, at the widths that fill each record's size, little-endian like the rest of the
// wire. The fight header's fields are placed here as well (see CombatHeaderOf).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/WireFields.h"
#include "net/messages/Records.h"

namespace cc::combat {

// One member of a fight (18 bytes): position, card id (for an opposing member its low 32
// bits are the member's table id), hit-point maximum, starting hit points, an 8-bit value.
struct Combat_Member_t {
    static constexpr size_t kImageSize = 18;
    uint8_t position = 0;
    card_id_t cardId;
    cc::wire::Le<int32_t> hpMax;
    cc::wire::Le<int32_t> hpStart;
    uint8_t value8 = 0;
};

// One hit target of an action (7 bytes): position, hit kind, hit-point change (negative for
// damage), flag (any byte but 0 is set).
struct HitTarget_t {
    static constexpr size_t kImageSize = 7;
    uint8_t position = 0;
    uint8_t kind = 0;
    cc::wire::Le<int32_t> change;
    uint8_t flag = 0;
};

// One drop slot of the drop notice (7 bytes): type (-1 none), item id, value, count.
struct DropSlot_t {
    int8_t type = -1;
    cc::wire::Le<uint16_t> itemId;
    cc::wire::Le<uint16_t> value;
    cc::wire::Le<uint16_t> count;
};

// The drop notice (57 bytes): the 32-bit total, the 8-bit, 32-bit and 16-bit counters, six
// drop slots, then four bytes the client does not use.
struct Dropout_Notify_t {
    static constexpr size_t kImageSize = 57;
    static constexpr size_t kSlots = 6;
    cc::wire::Le<uint32_t> total32;
    uint8_t counter8 = 0;
    cc::wire::Le<uint32_t> counter32;
    cc::wire::Le<uint16_t> counter16;
    DropSlot_t slots[kSlots];
    uint8_t unused[4] = {};
};

// One entry of the reward statement (8 bytes): the reward kind, then a 32-bit, a 16-bit and
// an 8-bit value as the kind needs them: 1 card (table id, level), 2 equipment (id),
// 3 chip (id, count; only while the trailing byte is 0).
struct StatementEntry_t {
    static constexpr size_t kImageSize = 8;
    uint8_t kind = 0;
    cc::wire::Le<uint32_t> value32;
    cc::wire::Le<uint16_t> value16;
    uint8_t value8 = 0;
};

// One card slot of the arena answer's two card blocks (6 slots of 13 bytes each): the card
// id or table id as 32 bits (-1 = empty slot), an 8-bit value, two 32-bit values.
struct ArenaCard_t {
    static constexpr size_t kImageSize = 13;
    static constexpr size_t kSlots = 6;
    cc::wire::Le<int32_t> id;
    uint8_t value8 = 0;
    cc::wire::Le<int32_t> value1;
    cc::wire::Le<int32_t> value2;
};

static_assert(cc::wire::ImageRecord<Combat_Member_t> && sizeof(Combat_Member_t) == 18);
static_assert(offsetof(Combat_Member_t, cardId) == 1 && offsetof(Combat_Member_t, hpMax) == 9);
static_assert(offsetof(Combat_Member_t, hpStart) == 13 && offsetof(Combat_Member_t, value8) == 17);
static_assert(cc::wire::ImageRecord<HitTarget_t> && sizeof(HitTarget_t) == 7);
static_assert(offsetof(HitTarget_t, change) == 2 && offsetof(HitTarget_t, flag) == 6);
static_assert(sizeof(DropSlot_t) == 7);
static_assert(cc::wire::ImageRecord<Dropout_Notify_t> && sizeof(Dropout_Notify_t) == 57);
static_assert(offsetof(Dropout_Notify_t, counter8) == 4 && offsetof(Dropout_Notify_t, counter32) == 5);
static_assert(offsetof(Dropout_Notify_t, counter16) == 9 && offsetof(Dropout_Notify_t, slots) == 11);
static_assert(offsetof(Dropout_Notify_t, unused) == 53);
static_assert(cc::wire::ImageRecord<StatementEntry_t> && sizeof(StatementEntry_t) == 8);
static_assert(offsetof(StatementEntry_t, value32) == 1 && offsetof(StatementEntry_t, value16) == 5);
static_assert(cc::wire::ImageRecord<ArenaCard_t> && sizeof(ArenaCard_t) == 13);
static_assert(offsetof(ArenaCard_t, value8) == 4 && offsetof(ArenaCard_t, value1) == 5);

// The image of a raw run of exactly the record's size.
template <class Record, size_t N>
Record ImageOf(const uint8_t (&bytes)[N]) {
    static_assert(N == Record::kImageSize && sizeof(Record) == N);
    Record record;
    std::memcpy(&record, bytes, N);
    return record;
}

// The bytes of a record, for building answers (tests, the scripts' own fights).
template <class Record, size_t N>
void StoreImage(const Record& record, uint8_t (&bytes)[N]) {
    static_assert(N == Record::kImageSize && sizeof(Record) == N);
    std::memcpy(bytes, &record, N);
}

}  // namespace cc::combat
