// Messages about the player's collection: the card list, selling, fusing and evolving
// cards, the card team, equipment, card chips, captain skills, bag space and the military
// rank.
#pragma once

#include <array>
#include <cstdint>

#include "net/messages/AccountMessages.h"
#include "net/messages/Records.h"

// Describes the bodies of the card, equipment, chip and rank messages once each, in a static
// fields() that serves both writing and reading. Each class fixes its numeric id as a template
// argument, and an answer's id is its request's plus one. The visitor f is handed the members one
// by one with a label, so the order of the calls is the order on the wire. Answers visit result
// first and test it afterwards, because a reader only knows the value once it has been read.
// Classes whose body is a common shape inherit it from cc::msg and add only their name.
class PktCS_ReqCardInfo : public cc::msg::CheckCodeRequest<PktCS_ReqCardInfo, 24> {
public:
    // Written by hand in each class, so renaming a class means changing this text as well.
    static constexpr char kClassName[] = "PktCS_ReqCardInfo";
};

class PktSC_AckCardInfo : public Packet<PktSC_AckCardInfo, 25> {
public:
    static constexpr char kClassName[] = "PktSC_AckCardInfo";
    // An upper limit, not the usual size. A positive value is also what makes an answer count as
    // receivable in the catalogue.
    static constexpr int kMaxSize = 11484;
    int8_t result = 0;  // 0 = the list follows
    // 255 is the most a uint8 count can express, so a larger collection would need a wider count
    // and thus another wire layout.
    list8<CardInfo, 255> cards;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // There is no early return, because checkCode follows on both paths. Result 0 with two
        // cards gives result, count 2, two records and checkCode; result 1 gives result and
        // checkCode, 5 bytes. Returning after a nonzero result would leave four bytes unread.
        if (m.result == 0) f(m.cards, "count", "cards");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqEquipmentInfo : public cc::msg::CheckCodeRequest<PktCS_ReqEquipmentInfo, 28> {
public:
    static constexpr char kClassName[] = "PktCS_ReqEquipmentInfo";
};

// The equipment answer's count and records, as the player data keeps them.
using UserEquipInfo = cc::wire::List<uint8_t, EquipInfo, 99>;

class PktSC_AckEquipmentInfo : public Packet<PktSC_AckEquipmentInfo, 29> {
public:
    static constexpr char kClassName[] = "PktSC_AckEquipmentInfo";
    static constexpr int kMaxSize = 2484;
    int8_t result = 0;
    UserEquipInfo equipment;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // On a failure the list is not visited at all, not even its count, so equipment keeps
        // whatever it held before.
        if (m.result == 0) f(m.equipment, "count", "equipment");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqTeamInfo : public cc::msg::KeyUoidRequest<PktCS_ReqTeamInfo, 30> {
public:
    static constexpr char kClassName[] = "PktCS_ReqTeamInfo";
};

class PktSC_AckTeamInfo : public Packet<PktSC_AckTeamInfo, 31> {
public:
    static constexpr char kClassName[] = "PktSC_AckTeamInfo";
    // A full team takes 1 + 1 + 5 * 8 = 42 bytes, which fits.
    static constexpr int kMaxSize = 44;
    int8_t result = 0;
    list8<card_id_t, 5> members;  // the card team, in slot order
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Nothing follows the list here, so a refused answer can stop at its single result byte.
        if (m.result != 0) return;
        f(m.members, "count", "members");
    }
};

class PktCS_ReqCardSale : public Packet<PktCS_ReqCardSale, 43> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCardSale";
    // Here uoid goes before key, while the chip and equipment sale requests send key first. Both
    // are uint32_t, so exchanging them still compiles and keeps the length, but the receiver would
    // take one for the other.
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    list8<card_id_t, 255> cards;  // the cards selected for sale
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.cards, "count", "cards");
    }
};

class PktSC_AckCardSale : public Packet<PktSC_AckCardSale, 44> {
public:
    static constexpr char kClassName[] = "PktSC_AckCardSale";
    // The full list takes 1 + 1 + 255 * 8 + 4 = 2046 bytes, so only two bytes are left before this
    // limit has to grow.
    static constexpr int kMaxSize = 2048;
    int8_t result = 0;
    list8<card_id_t, 255> cards;  // the cards removed
    // A total replaces the old amount; adding it to that amount would count the gold twice.
    uint32_t golds = 0;           // the player's new gold total
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.cards, "count", "cards");
        f(m.golds, "golds");
    }
};

class PktCS_ReqEatCard : public Packet<PktCS_ReqEatCard, 45> {
public:
    static constexpr char kClassName[] = "PktCS_ReqEatCard";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    card_id_t baseCard;              // the card that is strengthened
    // With six materials the request takes 4 + 4 + 8 + 1 + 48 = 65 bytes. The base card is a field
    // of its own and is not part of this count.
    list8<card_id_t, 6> materials;  // the cards consumed
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.baseCard, "base_card");
        f(m.materials, "count", "materials");
    }
};

class PktSC_AckEatCard : public Packet<PktSC_AckEatCard, 46> {
public:
    static constexpr char kClassName[] = "PktSC_AckEatCard";
    static constexpr int kMaxSize = 2080;
    int8_t result = 0;
    // Only the resulting card comes back. The answer does not name the consumed materials, so they
    // are known only from the request.
    BasicCardInfo fusion;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.fusion, "fusion_result");
    }
};

class PktCS_ReqTeamCard : public Packet<PktCS_ReqTeamCard, 47> {
public:
    static constexpr char kClassName[] = "PktCS_ReqTeamCard";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    // The new card team, in order. The sender refuses more than 5 cards; the field keeps
    // the default capacity of a uint8-counted list.
    list8<card_id_t, 255> cards;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        // An empty team still sends its count byte of 0, which makes the shortest body 9 bytes.
        f(m.cards, "count", "cards");
    }
};

class PktSC_AckTeamCard : public Packet<PktSC_AckTeamCard, 48> {
public:
    static constexpr char kClassName[] = "PktSC_AckTeamCard";
    // Exactly 1 byte of result plus the 43 bytes of team, with no room for another field.
    static constexpr int kMaxSize = 44;
    int8_t result = 0;
    CardTeamInfo team;  // 43 bytes, kept as a raw run
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.team, "card-team_record");
    }
};

class PktCS_ReqCardEvolution : public Packet<PktCS_ReqCardEvolution, 61> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCardEvolution";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    card_id_t card;  // the card to evolve
    uint8_t mode = 0;  // 1 = with material cards (the list follows)
    // These are sent only when mode is 1; filling the list under another mode has no effect on the
    // message.
    list16<card_id_t, 5> materials;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.card, "card");
        f(m.mode, "mode");
        // Any other mode ends the body after 4 + 4 + 8 + 1 = 17 bytes. With mode 1 the count is
        // sent even when the list is empty, so the mode must be set before the message is written.
        if (m.mode != 1) return;
        f(m.materials, "count", "materials");
    }
};

class PktSC_AckCardEvolution : public Packet<PktSC_AckCardEvolution, 62> {
public:
    static constexpr char kClassName[] = "PktSC_AckCardEvolution";
    static constexpr int kMaxSize = 56;
    int8_t result = 0;  // 3 = evolved; other values are error codes
    // The answer names the replaced card itself, so the receiver can find it without keeping the
    // request.
    card_id_t oldCard;
    CardInfo newCard;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Success is 3 here, not 0. The test against 0 used by most answers would skip both cards
        // of a good answer.
        if (m.result != 3) return;
        f(m.oldCard, "old_card");
        f(m.newCard, "new_card");
    }
};

class PktCS_ReqChipInfo : public cc::msg::CheckCodeRequest<PktCS_ReqChipInfo, 79> {
public:
    static constexpr char kClassName[] = "PktCS_ReqChipInfo";
};

class PktSC_AckChipInfo : public Packet<PktSC_AckChipInfo, 80> {
public:
    static constexpr char kClassName[] = "PktSC_AckChipInfo";
    static constexpr int kMaxSize = 15008;
    int8_t result = 0;
    // 1000 entries are beyond a uint8 count, hence list16.
    list16<ChipInfo, 1000> chips;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result == 0) f(m.chips, "count", "chips");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqChipComPose : public Packet<PktCS_ReqChipComPose, 81> {
public:
    static constexpr char kClassName[] = "PktCS_ReqChipComPose";
    // key comes before uoid in both chip requests, the reverse of the card requests above.
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // A 16-bit number, unlike the 8-byte card id that the opposite request sends.
    int16_t chip = 0;  // the chip stack to compose into a card
    uint8_t perfectChipPreferred = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.chip, "chip");
        f(m.perfectChipPreferred, "perfect_chip_preferred");
    }
};

class PktSC_AckChipComPose : public cc::msg::ResultOnlyAnswer<PktSC_AckChipComPose, 82> {
public:
    static constexpr char kClassName[] = "PktSC_AckChipComPose";
};

// Ids 139 and 140 lie far from the compose pair 81 and 82. The classes stand together by subject
// here, while the catalogue places them by id.
class PktCS_ReqChipDeComPose : public Packet<PktCS_ReqChipDeComPose, 139> {
public:
    static constexpr char kClassName[] = "PktCS_ReqChipDeComPose";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    card_id_t card;  // the card to break into chips
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.card, "card");
    }
};

class PktSC_AckChipDeComPose : public cc::msg::ResultOnlyAnswer<PktSC_AckChipDeComPose, 140> {
public:
    static constexpr char kClassName[] = "PktSC_AckChipDeComPose";
};

class PktCS_ReqLearnCaptainSkill : public Packet<PktCS_ReqLearnCaptainSkill, 83> {
public:
    static constexpr char kClassName[] = "PktCS_ReqLearnCaptainSkill";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    card_id_t card;  // the captain card
    int32_t skill = 0;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.card, "card");
        f(m.skill, "skill");
    }
};

class PktSC_AckLearnCaptainSkill : public Packet<PktSC_AckLearnCaptainSkill, 84> {
public:
    static constexpr char kClassName[] = "PktSC_AckLearnCaptainSkill";
    // A success takes 1 + 8 + 4 + 4 = 17 bytes.
    static constexpr int kMaxSize = 20;
    int8_t result = 0;
    card_id_t card;
    int32_t value1 = 0;  // passed to the scripts with the success event
    int32_t value2 = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.card, "card");
        f(m.value1, "value_1");
        f(m.value2, "value_2");
    }
};

class PktCS_ReqReSetCaptainSkill : public Packet<PktCS_ReqReSetCaptainSkill, 85> {
public:
    static constexpr char kClassName[] = "PktCS_ReqReSetCaptainSkill";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    card_id_t card;
    // The reset names a slot on the card, whereas learning names the skill itself.
    int32_t skillSlot = 0;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.card, "card");
        f(m.skillSlot, "skill_slot");
    }
};

class PktSC_AckReSetCaptainSkill : public Packet<PktSC_AckReSetCaptainSkill, 86> {
public:
    static constexpr char kClassName[] = "PktSC_AckReSetCaptainSkill";
    // A success takes 1 + 3 * 4 = 13 bytes. The card is not repeated, so it must be remembered
    // from the request.
    static constexpr int kMaxSize = 16;
    int8_t result = 0;
    int32_t value1 = 0;  // both values are passed to the scripts
    int32_t value2 = 0;
    uint32_t usedFreeResets = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.usedFreeResets, "used_free_resets");
    }
};

class PktCS_ReqBuyBag : public cc::msg::KeyUoidRequest<PktCS_ReqBuyBag, 87> {
public:
    static constexpr char kClassName[] = "PktCS_ReqBuyBag";
};

class PktSC_AckBuyBag : public cc::msg::ResultOnlyAnswer<PktSC_AckBuyBag, 88> {
public:
    static constexpr char kClassName[] = "PktSC_AckBuyBag";
};

class PktCS_ReqUpMilitaryRank : public cc::msg::UoidKeyRequest<PktCS_ReqUpMilitaryRank, 89> {
public:
    static constexpr char kClassName[] = "PktCS_ReqUpMilitaryRank";
};

class PktSC_AckUpMilitaryRank : public cc::msg::ResultOnlyAnswer<PktSC_AckUpMilitaryRank, 90> {
public:
    static constexpr char kClassName[] = "PktSC_AckUpMilitaryRank";
};

class PktCS_ReqMilitaryRankPrize : public cc::msg::UoidKeyRequest<PktCS_ReqMilitaryRankPrize, 91> {
public:
    static constexpr char kClassName[] = "PktCS_ReqMilitaryRankPrize";
};

class PktSC_AckMilitaryRankPrize : public Packet<PktSC_AckMilitaryRankPrize, 92> {
public:
    static constexpr char kClassName[] = "PktSC_AckMilitaryRankPrize";
    static constexpr int kMaxSize = 20;
    int8_t result = 0;  // 3 = award granted
    uint32_t golds = 0;
    uint32_t diamonds = 0;
    // The award data, kept unchanged as the peerage award record.
    uint8_t awardType = 0;
    // Visited as two single bytes, not as one number like awardValue2, so they are not joined into
    // a 16-bit value.
    uint8_t awardValue1[2] = {};
    uint16_t awardValue2 = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // As with evolution, 3 is the success and 0 carries no data. A granted award takes 1 + 4 +
        // 4 + 1 + 2 + 2 = 14 bytes.
        if (m.result != 3) return;
        f(m.golds, "golds");
        f(m.diamonds, "diamonds");
        // The three calls share one label because they are parts of a single record; their order
        // must stay as it is.
        f(m.awardType, "award_data");
        f(m.awardValue1, "award_data");
        f(m.awardValue2, "award_data");
    }
};

class PktCS_ReqSaleEquipment : public Packet<PktCS_ReqSaleEquipment, 143> {
public:
    static constexpr char kClassName[] = "PktCS_ReqSaleEquipment";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // The capacity is not stated; a counted list holds 255 elements unless stated.
    list32<saleEquipment, 255> equipment;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.equipment, "count", "equipment_ids");
    }
};

class PktSC_AckSaleEquipment : public Packet<PktSC_AckSaleEquipment, 144> {
public:
    static constexpr char kClassName[] = "PktSC_AckSaleEquipment";
    static constexpr int kMaxSize = 2488;
    int8_t result = 0;  // 0 = sold
    // Signed here, while the gold total in the card sale answer is unsigned; mind the conversion
    // when both feed the same value.
    int32_t golds = 0;
    int32_t diamonds = 0;
    // The full list after the sale, in the same type as the equipment answer, so it can replace
    // the stored list instead of being subtracted from it.
    UserEquipInfo equipment;  // the remaining equipment
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.golds, "golds");
        f(m.diamonds, "diamonds");
        f(m.equipment, "count", "equipment");
    }
};

using PktSC_AckCardInfoIPktFactory = PktFactory<PktSC_AckCardInfo>;
using PktSC_AckEquipmentInfoIPktFactory = PktFactory<PktSC_AckEquipmentInfo>;
using PktSC_AckTeamInfoIPktFactory = PktFactory<PktSC_AckTeamInfo>;
using PktSC_AckCardSaleIPktFactory = PktFactory<PktSC_AckCardSale>;
using PktSC_AckEatCardIPktFactory = PktFactory<PktSC_AckEatCard>;
using PktSC_AckTeamCardIPktFactory = PktFactory<PktSC_AckTeamCard>;
using PktSC_AckCardEvolutionIPktFactory = PktFactory<PktSC_AckCardEvolution>;
using PktSC_AckChipInfoIPktFactory = PktFactory<PktSC_AckChipInfo>;
using PktSC_AckChipComPoseIPktFactory = PktFactory<PktSC_AckChipComPose>;
using PktSC_AckChipDeComPoseIPktFactory = PktFactory<PktSC_AckChipDeComPose>;
using PktSC_AckLearnCaptainSkillIPktFactory = PktFactory<PktSC_AckLearnCaptainSkill>;
using PktSC_AckReSetCaptainSkillIPktFactory = PktFactory<PktSC_AckReSetCaptainSkill>;
using PktSC_AckBuyBagIPktFactory = PktFactory<PktSC_AckBuyBag>;
using PktSC_AckUpMilitaryRankIPktFactory = PktFactory<PktSC_AckUpMilitaryRank>;
using PktSC_AckMilitaryRankPrizeIPktFactory = PktFactory<PktSC_AckMilitaryRankPrize>;
using PktSC_AckSaleEquipmentIPktFactory = PktFactory<PktSC_AckSaleEquipment>;
