// The records the messages carry as their exact packed byte images: the player record, the
// card id, and the card, equipment, chip, card-team and fusion records. Multi-byte fields
// sit at any offset and are kept as little-endian bytes (Le<>), so the structs have no
// padding and no alignment, and every offset is checked below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/WireFields.h"

// One card of the player: the low and the high 32-bit word. All bytes 0xFF mean none.
struct card_id_t {
    static constexpr size_t kImageSize = 8;
    cc::wire::Le<uint32_t> low;
    cc::wire::Le<uint32_t> high;

    uint64_t value() const { return uint64_t(high.get()) << 32 | low.get(); }
    bool isNone() const { return value() == UINT64_MAX; }
    static card_id_t fromValue(uint64_t value) {
        card_id_t id;
        id.low.set(uint32_t(value));
        id.high.set(uint32_t(value >> 32));
        return id;
    }
    static card_id_t none() { return fromValue(UINT64_MAX); }
};

// One card as the card answers carry it (45 bytes).
struct CardInfo {
    static constexpr size_t kImageSize = 45;
    card_id_t id;
    cc::wire::Le<uint16_t> tableId;
    cc::wire::Le<uint16_t> level;
    cc::wire::Le<int32_t> value1;
    cc::wire::Le<uint16_t> value2;
    cc::wire::Le<int32_t> combatValue1;
    cc::wire::Le<int32_t> combatValue2;
    cc::wire::Le<int32_t> captainSkill;  // -1 = none
    cc::wire::Le<int32_t> learnSkill;    // -1 = none
    cc::wire::Le<int32_t> combatValue3;
    cc::wire::Le<int32_t> combatValue4;
    uint8_t value3 = 0;
    cc::wire::Le<uint16_t> finalValue;
};

// One equipment item (25 bytes): an 8-bit id, a 32-bit value (owned while not 0), and
// further values the client keeps as they are.
struct EquipInfo {
    static constexpr size_t kImageSize = 25;
    uint8_t id = 0;
    cc::wire::Le<uint32_t> value;
    uint8_t further[20] = {};
};

// One card-chip stack (15 bytes).
struct ChipInfo {
    static constexpr size_t kImageSize = 15;
    cc::wire::Le<int16_t> chipId;
    uint8_t value = 0;
    cc::wire::Le<uint16_t> owned;
    cc::wire::Le<uint16_t> needed;
    cc::wire::Le<uint16_t> cardTableId;
    uint8_t further[6] = {};
};

// One equipment selected for sale (8 bytes).
struct saleEquipment {
    static constexpr size_t kImageSize = 8;
    uint8_t bytes[8] = {};
};

// The player's card team after a change (43 bytes). Its inner layout is not itemised, so
// it is kept as a raw run of its size; accessors come with the handler that reads it.
struct CardTeamInfo {
    static constexpr size_t kImageSize = 43;
    uint8_t bytes[43] = {};
};

// The fusion result (2076 bytes): the strengthened card, its new state, the card ids of
// the collection (empty entries all 0xFF) and further values. The card state and the
// further values are not itemised and are kept as raw runs of their sizes.
struct BasicCardInfo {
    static constexpr size_t kImageSize = 2076;
    static constexpr size_t kCardIdCount = 255;
    card_id_t card;
    uint8_t cardState[19] = {};
    card_id_t cards[kCardIdCount];
    uint8_t further[9] = {};
};

// The player record (164 bytes). "further" runs are values the client keeps unread.
struct UserInfo {
    static constexpr size_t kImageSize = 164;
    cc::wire::Le<uint64_t> userId;
    uint8_t level = 0;
    char name[17] = {};  // zero-terminated, in the game's text encoding
    cc::wire::Le<uint32_t> experience;
    cc::wire::Le<uint32_t> experienceShown;  // the figure shown with the level
    cc::wire::Le<int32_t> golds;
    cc::wire::Le<int32_t> diamonds;
    cc::wire::Le<uint16_t> stamina;
    cc::wire::Le<uint16_t> staminaLimit;
    cc::wire::Le<uint16_t> leadershipLimit;
    cc::wire::Le<uint16_t> leadership;
    cc::wire::Le<uint32_t> goldInfo;
    uint8_t furtherCounters[14] = {};
    cc::wire::Le<uint32_t> staminaPurchases[6];
    cc::wire::Le<uint16_t> bagPurchases[4];
    uint8_t bagPurchaseValue = 0;
    cc::wire::Le<uint32_t> peerageValue1;
    uint8_t peerageFlag = 0;
    cc::wire::Le<uint32_t> peerageValue2;
    cc::wire::Le<uint32_t> peerageValue3;
    uint8_t peerageAwardTaken = 0;
    uint8_t lootCounter1 = 0;
    cc::wire::Le<uint16_t> lootCounter2;
    cc::wire::Le<uint16_t> friendGiftCounter1;
    cc::wire::Le<uint16_t> friendGiftCounter2;
    uint8_t furtherValues1[12] = {};
    cc::wire::Le<uint32_t> usedFreeResets;  // free captain-skill resets used
    uint8_t furtherValues2[5] = {};        // 0xFF when unset
    cc::wire::Le<uint32_t> perfectChips;
    cc::wire::Le<uint16_t> friendLimitPurchases[4];
    uint8_t friendLimitPurchaseValue = 0;
    cc::wire::Le<int32_t> achievementPoints;
    uint8_t furtherValues3[4] = {};
};

static_assert(cc::wire::ImageRecord<card_id_t> && sizeof(card_id_t) == 8);
static_assert(offsetof(card_id_t, low) == 0 && offsetof(card_id_t, high) == 4);

static_assert(cc::wire::ImageRecord<CardInfo> && sizeof(CardInfo) == 45);
static_assert(offsetof(CardInfo, id) == 0);
static_assert(offsetof(CardInfo, tableId) == 8);
static_assert(offsetof(CardInfo, level) == 10);
static_assert(offsetof(CardInfo, value1) == 12);
static_assert(offsetof(CardInfo, value2) == 16);
static_assert(offsetof(CardInfo, combatValue1) == 18);
static_assert(offsetof(CardInfo, combatValue2) == 22);
static_assert(offsetof(CardInfo, captainSkill) == 26);
static_assert(offsetof(CardInfo, learnSkill) == 30);
static_assert(offsetof(CardInfo, combatValue3) == 34);
static_assert(offsetof(CardInfo, combatValue4) == 38);
static_assert(offsetof(CardInfo, value3) == 42);
static_assert(offsetof(CardInfo, finalValue) == 43);

static_assert(cc::wire::ImageRecord<EquipInfo> && sizeof(EquipInfo) == 25);
static_assert(offsetof(EquipInfo, id) == 0 && offsetof(EquipInfo, value) == 1);

static_assert(cc::wire::ImageRecord<ChipInfo> && sizeof(ChipInfo) == 15);
static_assert(offsetof(ChipInfo, chipId) == 0);
static_assert(offsetof(ChipInfo, owned) == 3);
static_assert(offsetof(ChipInfo, needed) == 5);
static_assert(offsetof(ChipInfo, cardTableId) == 7);

static_assert(cc::wire::ImageRecord<saleEquipment> && sizeof(saleEquipment) == 8);
static_assert(cc::wire::ImageRecord<CardTeamInfo> && sizeof(CardTeamInfo) == 43);

static_assert(cc::wire::ImageRecord<BasicCardInfo> && sizeof(BasicCardInfo) == 2076);
static_assert(offsetof(BasicCardInfo, card) == 0);
static_assert(offsetof(BasicCardInfo, cardState) == 8);
static_assert(offsetof(BasicCardInfo, cards) == 27);
static_assert(offsetof(BasicCardInfo, further) == 2067);

static_assert(cc::wire::ImageRecord<UserInfo> && sizeof(UserInfo) == 164);
static_assert(offsetof(UserInfo, userId) == 0);
static_assert(offsetof(UserInfo, level) == 8);
static_assert(offsetof(UserInfo, name) == 9);
static_assert(offsetof(UserInfo, experience) == 26);
static_assert(offsetof(UserInfo, experienceShown) == 30);
static_assert(offsetof(UserInfo, golds) == 34);
static_assert(offsetof(UserInfo, diamonds) == 38);
static_assert(offsetof(UserInfo, stamina) == 42);
static_assert(offsetof(UserInfo, staminaLimit) == 44);
static_assert(offsetof(UserInfo, leadershipLimit) == 46);
static_assert(offsetof(UserInfo, leadership) == 48);
static_assert(offsetof(UserInfo, goldInfo) == 50);
static_assert(offsetof(UserInfo, furtherCounters) == 54);
static_assert(offsetof(UserInfo, staminaPurchases) == 68);
static_assert(offsetof(UserInfo, bagPurchases) == 92);
static_assert(offsetof(UserInfo, bagPurchaseValue) == 100);
static_assert(offsetof(UserInfo, peerageValue1) == 101);
static_assert(offsetof(UserInfo, peerageFlag) == 105);
static_assert(offsetof(UserInfo, peerageValue2) == 106);
static_assert(offsetof(UserInfo, peerageValue3) == 110);
static_assert(offsetof(UserInfo, peerageAwardTaken) == 114);
static_assert(offsetof(UserInfo, lootCounter1) == 115);
static_assert(offsetof(UserInfo, lootCounter2) == 116);
static_assert(offsetof(UserInfo, friendGiftCounter1) == 118);
static_assert(offsetof(UserInfo, friendGiftCounter2) == 120);
static_assert(offsetof(UserInfo, furtherValues1) == 122);
static_assert(offsetof(UserInfo, usedFreeResets) == 134);
static_assert(offsetof(UserInfo, furtherValues2) == 138);
static_assert(offsetof(UserInfo, perfectChips) == 143);
static_assert(offsetof(UserInfo, friendLimitPurchases) == 147);
static_assert(offsetof(UserInfo, friendLimitPurchaseValue) == 155);
static_assert(offsetof(UserInfo, achievementPoints) == 156);
static_assert(offsetof(UserInfo, furtherValues3) == 160);
