// Messages of the arena (the player-versus-player ranking) and of the loot family. The loot
// messages are complete on the wire, but this client never sends a loot request and
// installs no loot answer handler.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/ByteOrder.h"
#include "net/messages/CombatMessages.h"
#include "net/messages/MessageShapes.h"
#include "net/messages/Records.h"

// One arena opponent (28 bytes, field by field).
struct ArenaRecordBase : cc::wire::Kinds {
    // Members declared as byte arrays keep the wire bytes exactly as they arrive, so code that
    // wants a number from them must load it itself. The integer members are converted between host
    // order and the little-endian wire order during the walk.
    uint8_t opponentId[8] = {};
    uint32_t value1 = 0;
    uint8_t value2[4] = {};
    uint8_t value3[4] = {};
    uint32_t value4 = 0;
    uint32_t value5 = 0;
    // One field list serves decoding, encoding and sizing. The type of r is deduced, so it is
    // const when a message is sent or measured and writable when it is read. The order of the
    // calls is the wire order: moving, adding or dropping a line changes the format in both
    // directions at once.
    static void fields(auto& r, auto& f) {
        f(r.opponentId, "opponent_id");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
        f(r.value5, "value_5");
    }
};

// An opponent of the arena list: the record and the opponent's name.
struct ArenaOpponent : cc::wire::Kinds {
    // The record has a fixed size, so an opponent takes 29 to 41 bytes: 28 for the record, one for
    // the length of the name and up to 12 for its text. Opponents in a list therefore have no
    // fixed stride on the wire.
    ArenaRecordBase record;
    // A received length above 12 stops the whole decode with kTextTooLong, unlike a list count,
    // which is cut down and lets the decode go on. Sending such a length fails too.
    str8<12> name;
    static void fields(auto& r, auto& f) {
        f(r.record, "ArenaRecordBase");
        f(r.name, "name");
    }
};

// A loot result.
struct LootStatement : cc::wire::Kinds {
    str8<19> name;
    int32_t value1 = 0;
    uint8_t value2 = 0;
    PvPCombatInfo combat;
    static void fields(auto& r, auto& f) {
        f(r.name, "name");
        // This field and the next share a report name. When a payload ends early, failedValue
        // tells them apart, since it holds the bytes wanted: 4 for value1 and 1 for value2.
        f(r.value1, "value");
        f(r.value2, "value");
        f(r.combat, "combat");
    }
};

// A loot opponent's team.
struct LootTeamInfo : cc::wire::Kinds {
    str8<17> name;
    uint8_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    // The capacity is not stated; decided from the maximum of the compare answer (120):
    // 7 team entries.
    list8<uint8_t[13], 7> entries;
    static void fields(auto& r, auto& f) {
        f(r.name, "name");
        f(r.value1, "value");
        f(r.value2, "value");
        f(r.value3, "value");
        // A list takes two names, the first for its count and the second for its entries, so a
        // report can tell a bad count from an entry that was cut short.
        f(r.entries, "count", "entries");
    }
};

// Adds nothing to its base but the id and name: 12 bytes of key, uoid and check code. The check
// code to send is the one stored from the last PktSC_AckArenaGetList.
class PktCS_ReqArenaGetList : public cc::msg::CheckCodeRequest<PktCS_ReqArenaGetList, 119> {
public:
    // The fourth character decides the direction: directionOf reads index 3, which is 'C' in
    // PktCS_ names and 'S' in PktSC_ names. A class name that breaks this pattern would be listed
    // with the wrong direction.
    static constexpr char kClassName[] = "PktCS_ReqArenaGetList";
};

// The payload has two forms, chosen by its own first field. With state 3 it is 8 bytes, the state
// and the check code; otherwise the full body lies between them, and with both lists full it comes
// to 520 bytes, within kMaxSize.
class PktSC_AckArenaGetList : public Packet<PktSC_AckArenaGetList, 120> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaGetList";
    static constexpr int kMaxSize = 552;
    uint8_t state[4] = {};  // an int32; 3: nothing but the check code follows
    // A received count above 6 is lowered to 6 and the first such case is noted in the report,
    // while the decode still succeeds. The writer and the sizer refuse the same count instead, so
    // a message holding it does not encode.
    list8<uint8_t[12], 6> firstList;
    std::array<uint32_t, 4> values1 = {};
    uint16_t value1 = 0;
    std::array<uint8_t, 2> values2 = {};
    uint32_t value2 = 0;
    uint8_t block1[16] = {};
    list8<ArenaOpponent, 5> opponents;
    std::array<uint32_t, 2> values3 = {};
    uint8_t block2[48] = {};
    uint8_t value3 = 0;
    std::array<uint32_t, 3> values4 = {};
    uint8_t block3[124] = {};
    uint32_t checkCode = 0;  // always present

    // Assembles the number from its four wire bytes, so the result does not depend on the byte
    // order of the host. It must stay const, because encoding and sizing run the field list on a
    // const message.
    int32_t stateValue() const {
        return eng::loadLittleEndian<int32_t>(state);
    }

    static void fields(auto& m, auto& f) {
        f(m.state, "state");
        // The state has to be walked before this test: during a decode the member holds its
        // default until the call above fills it. The writer and the sizer take the same branch
        // from the stored value, so the size they count matches the bytes written.
        if (m.stateValue() != 3) {
            f(m.firstList, "first_count", "first_list");
            f(m.values1, "values");
            f(m.value1, "value");
            f(m.values2, "values");
            f(m.value2, "value");
            f(m.block1, "block");
            f(m.opponents, "opponent_count", "opponents");
            f(m.values3, "values");
            f(m.block2, "block");
            f(m.value3, "value");
            f(m.values4, "values");
            f(m.block3, "block");
        }
        // Kept outside the branch so that both forms end with it. After the short form it is read
        // from offset 4, directly behind the state.
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqArenaGetRecords : public Packet<PktCS_ReqArenaGetRecords, 121> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaGetRecords";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t recordId[8] = {};
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.recordId, "record_id");
    }
};

// There is no branch on result here, in contrast to the list answers. A payload that leaves out
// the combat after a failure result would therefore end as kShort, not as a valid short form.
class PktSC_AckArenaGetRecords : public Packet<PktSC_AckArenaGetRecords, 122> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaGetRecords";
    static constexpr int kMaxSize = 40604;
    int8_t result = 0;
    uint8_t recordId[8] = {};
    PvPCombatInfo combat;  // decoded in full whatever the result
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.recordId, "record_id");
        f(m.combat, "combat");
    }
};

// The base fixes the order as key, then uoid. UoidKeyRequest has the same 8 bytes in the opposite
// order, so choosing it by mistake would still compile and give the right size, but with the two
// values exchanged.
class PktCS_ReqArenaGetTimeReward
    : public cc::msg::KeyUoidRequest<PktCS_ReqArenaGetTimeReward, 123> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaGetTimeReward";
};

class PktSC_AckArenaGetTimeReward : public Packet<PktSC_AckArenaGetTimeReward, 124> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaGetTimeReward";
    // An upper bound and not the exact size: fields are packed on the wire without alignment gaps,
    // so this walk takes 5 bytes, one for result and four for value.
    static constexpr int kMaxSize = 8;
    uint8_t result = 0;
    int32_t value = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.value, "value");
    }
};

class PktCS_ReqArenaGetMarkRewardList
    : public cc::msg::CheckCodeRequest<PktCS_ReqArenaGetMarkRewardList, 125> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaGetMarkRewardList";
};

class PktSC_AckArenaGetMarkRewardList
    : public Packet<PktSC_AckArenaGetMarkRewardList, 126> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaGetMarkRewardList";
    static constexpr int kMaxSize = 4488;
    uint8_t result = 0;  // unless 3, the reward records follow
    list8<uint8_t[140], 32> rewards;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // With result 3 the payload is 5 bytes, the result and the check code. Otherwise a count
        // byte and up to 32 records of 140 bytes come between them, at most 4486 bytes in all.
        // Rewards held by a message with result 3 are neither written nor counted.
        if (m.result != 3) f(m.rewards, "count", "rewards");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqArenaGetMarkReward : public Packet<PktCS_ReqArenaGetMarkReward, 127> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaGetMarkReward";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t rewardIndex = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.rewardIndex, "reward_index");
    }
};

class PktSC_AckArenaGetMarkReward : public Packet<PktSC_AckArenaGetMarkReward, 128> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaGetMarkReward";
    // Here the bound is also the exact size: seven fields of four bytes each, with no optional
    // part.
    static constexpr int kMaxSize = 28;
    uint8_t value1[4] = {};
    uint8_t value2[4] = {};
    int32_t value3 = 0;
    int32_t value4 = 0;
    uint32_t value5 = 0;
    uint32_t value6 = 0;
    uint32_t value7 = 0;
    static void fields(auto& m, auto& f) {
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.value3, "value_3");
        f(m.value4, "value_4");
        f(m.value5, "value_5");
        f(m.value6, "value_6");
        f(m.value7, "value_7");
    }
};

// Always 62 bytes: 8 for the session pair, 4 for the arena type, 1 for value, 48 for the lineup
// and 1 for the captain.
class PktCS_ReqArenaEnter : public Packet<PktCS_ReqArenaEnter, 129> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaEnter";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t arenaType[4] = {};  // an int32
    int8_t value = 0;
    // Written as one run of bytes, so each card id must already be in wire byte order when it is
    // copied in here.
    uint8_t lineup[48] = {};  // six 8-byte card ids
    uint8_t captain = 0;      // lineup position of the captain
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.arenaType, "arena_type");
        f(m.value, "value");
        f(m.lineup, "lineup");
        f(m.captain, "captain");
    }
};

// The combat has a variable length, so the fields behind it have no fixed offset and can only be
// reached by walking it whole. Everything except the combat adds up to 196 bytes.
class PktSC_AckArenaEnter : public Packet<PktSC_AckArenaEnter, 130> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaEnter";
    static constexpr int kMaxSize = 40788;
    uint8_t value1[4] = {};
    uint8_t value2[4] = {};
    uint8_t value3[4] = {};
    PvPCombatInfo combat;  // the fight to play back
    std::array<uint16_t, 3> values1 = {};
    std::array<uint32_t, 3> values2 = {};
    uint8_t value4 = 0;
    uint8_t block1[78] = {};
    std::array<uint32_t, 2> values3 = {};
    uint8_t value5 = 0;
    uint8_t block2[78] = {};
    static void fields(auto& m, auto& f) {
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.value3, "value_3");
        f(m.combat, "combat");
        f(m.values1, "values");
        f(m.values2, "values");
        f(m.value4, "value");
        // Each 78-byte block follows a single byte, and values3 stands between the two pairs. The
        // blocks have distinct names in reports, whereas the bytes before them are both called
        // "value".
        f(m.block1, "block_1");
        f(m.values3, "values");
        f(m.value5, "value");
        f(m.block2, "block_2");
    }
};

class PktCS_ReqArenaEncouragement : public Packet<PktCS_ReqArenaEncouragement, 131> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaEncouragement";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t encouragementType = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.encouragementType, "encouragement_type");
    }
};

class PktSC_AckArenaEncouragement : public Packet<PktSC_AckArenaEncouragement, 132> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaEncouragement";
    static constexpr int kMaxSize = 20;
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    uint8_t value5 = 0;
    uint8_t value6 = 0;
    uint32_t value7 = 0;
    // All seven fields report as "value", so the report's element count shows where a decode
    // stopped. A 10-byte payload yields value1 to value4 (1 + 1 + 4 + 4) and then fails on value5,
    // with elements 4, consumed 10 and failedValue 1.
    static void fields(auto& m, auto& f) {
        f(m.value1, "value");
        f(m.value2, "value");
        f(m.value3, "value");
        f(m.value4, "value");
        f(m.value5, "value");
        f(m.value6, "value");
        f(m.value7, "value");
    }
};

class PktCS_ReqArenaBuySeizeCount : public Packet<PktCS_ReqArenaBuySeizeCount, 133> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaBuySeizeCount";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t count = 0;  // the number of attack attempts to buy
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.count, "count");
    }
};

class PktSC_AckArenaBuySeizeCount : public Packet<PktSC_AckArenaBuySeizeCount, 134> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaBuySeizeCount";
    // The packed fields take 14 bytes, two single bytes and three of four bytes, so a complete
    // answer stays below this bound.
    static constexpr int kMaxSize = 16;
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    int32_t value5 = 0;
    static void fields(auto& m, auto& f) {
        f(m.value1, "value");
        f(m.value2, "value");
        f(m.value3, "value");
        f(m.value4, "value");
        f(m.value5, "value");
    }
};

class PktCS_ReqArenaCurStatus : public cc::msg::KeyUoidRequest<PktCS_ReqArenaCurStatus, 135> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaCurStatus";
};

class PktSC_AckArenaCurStatus : public Packet<PktSC_AckArenaCurStatus, 136> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaCurStatus";
    // The maximum is not stated; decided as the storage of the one status byte: 4.
    static constexpr int kMaxSize = 4;
    uint8_t status = 0;
    static void fields(auto& m, auto& f) { f(m.status, "status"); }
};

class PktCS_ReqArenaCurTeam : public cc::msg::KeyUoidRequest<PktCS_ReqArenaCurTeam, 137> {
public:
    static constexpr char kClassName[] = "PktCS_ReqArenaCurTeam";
};

class PktSC_AckArenaCurTeam : public Packet<PktSC_AckArenaCurTeam, 138> {
public:
    static constexpr char kClassName[] = "PktSC_AckArenaCurTeam";
    static constexpr int kMaxSize = 52;
    // An empty team is a lone count byte and a full one is 49 bytes, the count and six ids of 8
    // bytes.
    list8<card_id_t, 6> cards;  // the cards locked in the arena team
    static void fields(auto& m, auto& f) { f(m.cards, "count", "cards"); }
};

// The loot requests have no sender in this client; their session pair is written key
// first, like every arena request.
class PktCS_ReqLootCount : public cc::msg::KeyUoidRequest<PktCS_ReqLootCount, 93> {
public:
    static constexpr char kClassName[] = "PktCS_ReqLootCount";
};

class PktSC_AckLootCount : public Packet<PktSC_AckLootCount, 94> {
public:
    static constexpr char kClassName[] = "PktSC_AckLootCount";
    static constexpr int kMaxSize = 8;
    int8_t value1 = 0;
    int8_t value2 = 0;
    uint32_t value3 = 0;
    static void fields(auto& m, auto& f) {
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.value3, "value_3");
    }
};

class PktCS_ReqBuyLootCount : public cc::msg::KeyUoidRequest<PktCS_ReqBuyLootCount, 95> {
public:
    static constexpr char kClassName[] = "PktCS_ReqBuyLootCount";
};

// The base supplies both the result byte and the maximum of 4. Only one byte is consumed, so a
// longer payload still reads its field, but DecodedPayload::ok() turns false because consumed
// differs from the payload size.
class PktSC_AckBuyLootCount : public cc::msg::ResultOnlyAnswer<PktSC_AckBuyLootCount, 96> {
public:
    static constexpr char kClassName[] = "PktSC_AckBuyLootCount";
};

class PktCS_ReqSelectLootAim : public Packet<PktCS_ReqSelectLootAim, 97> {
public:
    static constexpr char kClassName[] = "PktCS_ReqSelectLootAim";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // The signed byte travels as its two's complement pattern, so -1 is sent as 0xFF. The whole
    // request is 10 bytes.
    int8_t value1 = 0;
    uint8_t value2 = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.value1, "value_1");
        f(m.value2, "value_2");
    }
};

class PktSC_AckSelectLootAim : public Packet<PktSC_AckSelectLootAim, 98> {
public:
    static constexpr char kClassName[] = "PktSC_AckSelectLootAim";
    static constexpr int kMaxSize = 504;
    int8_t value = 0;
    // Each aim is an opaque run of 50 bytes that is read whole or not at all. With 10 aims the
    // payload is 502 bytes: value, count and 500 bytes of entries.
    list8<uint8_t[50], 10> aims;
    static void fields(auto& m, auto& f) {
        f(m.value, "value");
        f(m.aims, "count", "aims");
    }
};

// A fixed 58 bytes. The target directly follows the session pair at offset 8, and the 40-byte
// block begins at offset 18.
class PktCS_ReqLoot : public Packet<PktCS_ReqLoot, 99> {
public:
    static constexpr char kClassName[] = "PktCS_ReqLoot";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    int64_t target = 0;
    int8_t value1 = 0;
    uint8_t value2 = 0;
    uint8_t block[40] = {};
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.target, "target");
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.block, "block");
    }
};

class PktSC_AckLoot : public Packet<PktSC_AckLoot, 100> {
public:
    static constexpr char kClassName[] = "PktSC_AckLoot";
    static constexpr int kMaxSize = 40624;
    int8_t result = 0;
    LootStatement statement;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // The name given here becomes a step in the report path, which separates the fields inside
        // the statement from those of the message itself.
        f(m.statement, "LootStatement");
    }
};

class PktCS_ReqCompareLootTeam : public Packet<PktCS_ReqCompareLootTeam, 101> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCompareLootTeam";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    int64_t target = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.target, "target");
    }
};

class PktSC_AckCompareLootTeam : public Packet<PktSC_AckCompareLootTeam, 102> {
public:
    static constexpr char kClassName[] = "PktSC_AckCompareLootTeam";
    // The seven entries of LootTeamInfo fill this bound exactly: result 1, name 1 + 17, value1 1,
    // value2 and value3 8, count 1 and entries 7 * 13 = 91, together 120. An eighth entry would
    // bring it to 133, so the capacity and this maximum have to change together.
    static constexpr int kMaxSize = 120;
    int8_t result = 0;
    LootTeamInfo team;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.team, "LootTeamInfo");
    }
};

class PktCS_ReqLootLineUp : public Packet<PktCS_ReqLootLineUp, 103> {
public:
    static constexpr char kClassName[] = "PktCS_ReqLootLineUp";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // Five single bytes, not the 48 bytes of card ids that the arena lineup uses, so the two
    // members are not interchangeable despite the shared name. The request is 13 bytes.
    uint8_t lineup[5] = {};
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.lineup, "lineup");
    }
};

// Exists but is not registered: an incoming frame with this id is rejected as unregistered,
// so the class has no maximum and no factory.
class PktSC_AckLootLineUp : public Packet<PktSC_AckLootLineUp, 104> {
public:
    static constexpr char kClassName[] = "PktSC_AckLootLineUp";
    int8_t result = 0;
    // The field list still describes the one-byte payload, so the class can be walked like the
    // others even though no factory creates it.
    static void fields(auto& m, auto& f) { f(m.result, "result"); }
};

using PktSC_AckArenaGetListIPktFactory = PktFactory<PktSC_AckArenaGetList>;
using PktSC_AckArenaGetRecordsIPktFactory = PktFactory<PktSC_AckArenaGetRecords>;
using PktSC_AckArenaGetTimeRewardIPktFactory = PktFactory<PktSC_AckArenaGetTimeReward>;
using PktSC_AckArenaGetMarkRewardListIPktFactory = PktFactory<PktSC_AckArenaGetMarkRewardList>;
using PktSC_AckArenaGetMarkRewardIPktFactory = PktFactory<PktSC_AckArenaGetMarkReward>;
using PktSC_AckArenaEnterIPktFactory = PktFactory<PktSC_AckArenaEnter>;
using PktSC_AckArenaEncouragementIPktFactory = PktFactory<PktSC_AckArenaEncouragement>;
using PktSC_AckArenaBuySeizeCountIPktFactory = PktFactory<PktSC_AckArenaBuySeizeCount>;
using PktSC_AckArenaCurStatusIPktFactory = PktFactory<PktSC_AckArenaCurStatus>;
using PktSC_AckArenaCurTeamIPktFactory = PktFactory<PktSC_AckArenaCurTeam>;
using PktSC_AckLootCountIPktFactory = PktFactory<PktSC_AckLootCount>;
using PktSC_AckBuyLootCountIPktFactory = PktFactory<PktSC_AckBuyLootCount>;
using PktSC_AckSelectLootAimIPktFactory = PktFactory<PktSC_AckSelectLootAim>;
using PktSC_AckLootIPktFactory = PktFactory<PktSC_AckLoot>;
using PktSC_AckCompareLootTeamIPktFactory = PktFactory<PktSC_AckCompareLootTeam>;
