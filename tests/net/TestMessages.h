// Test messages of different shapes for the framework tests: scalars with a conditional
// tail, fixed runs and repeated values, texts (unsigned and signed lengths) and a list of
// records that hold texts of their own.
#pragma once

#include <array>
#include <cstdint>

#include "net/Packet.h"

namespace nettest {

// The members take 20 bytes in all (1 + 1 + 2 + 4 + 4 + 8), which kMaxSize covers.
class PktSC_TestScalars : public Packet<PktSC_TestScalars, 11> {
public:
    static constexpr char kClassName[] = "PktSC_TestScalars";
    static constexpr int kMaxSize = 24;
    int8_t result = 0;
    uint8_t flag = 0;
    uint16_t count = 0;
    int32_t golds = 0;
    uint32_t key = 0;
    int64_t uin = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Must come right after result: an f that fills members in has just stored the value
        // tested here. With result = 1 the other five members are not visited.
        if (m.result != 0) return;
        f(m.flag, "flag");
        f(m.count, "count");
        f(m.golds, "golds");
        f(m.key, "key");
        f(m.uin, "uin");
    }
};

class PktSC_TestRuns : public Packet<PktSC_TestRuns, 13> {
public:
    static constexpr char kClassName[] = "PktSC_TestRuns";
    // 16 uuid bytes, 8 name bytes and 3 * 8 for lineup make 48 with none to spare, so a longer
    // array needs a larger value.
    static constexpr int kMaxSize = 48;
    uint8_t uuid[16] = {};
    char name[8] = {};
    std::array<int64_t, 3> lineup = {};
    static void fields(auto& m, auto& f) {
        f(m.uuid, "uuid");
        f(m.name, "name");
        f(m.lineup, "lineup");
    }
};

class PktSC_TestStrings : public Packet<PktSC_TestStrings, 15> {
public:
    static constexpr char kClassName[] = "PktSC_TestStrings";
    // The text capacities and kind take 8 + 1 + 32 + 16 = 57 bytes; the other 7 match lengths of
    // 1, 2 and 4 bytes.
    static constexpr int kMaxSize = 64;
    str8<8> title;
    uint8_t kind = 0;
    str16<32> text;
    strI32<16> token;
    static void fields(auto& m, auto& f) {
        f(m.title, "title");
        f(m.kind, "kind");
        f(m.text, "text");
        f(m.token, "token");
    }
};

// Not a Packet of its own; its fields function lets a record be visited member by member, in the
// order id, level, name.
struct TestCardRecord : cc::wire::Kinds {
    int64_t id = 0;
    uint8_t level = 0;
    str8<6> name;
    static void fields(auto& r, auto& f) {
        f(r.id, "id");
        f(r.level, "level");
        f(r.name, "name");
    }
};

class PktSC_TestCards : public Packet<PktSC_TestCards, 17> {
public:
    static constexpr char kClassName[] = "PktSC_TestCards";
    // Four records of 8 + 1 + 6 bytes, with one more for each name's length, make 64; check adds 4
    // and the count 1, so 69 in all.
    static constexpr int kMaxSize = 72;
    uint32_t check = 0;
    list8<TestCardRecord, 4> cards;
    static void fields(auto& m, auto& f) {
        f(m.check, "check");
        f(m.cards, "count", "cards");
    }
};

using PktSC_TestScalarsIPktFactory = PktFactory<PktSC_TestScalars>;
using PktSC_TestRunsIPktFactory = PktFactory<PktSC_TestRuns>;
using PktSC_TestStringsIPktFactory = PktFactory<PktSC_TestStrings>;
using PktSC_TestCardsIPktFactory = PktFactory<PktSC_TestCards>;

}  // namespace nettest

namespace nettest {

// A message larger than the incoming queue's default block.
class PktSC_TestLarge : public Packet<PktSC_TestLarge, 19> {
public:
    static constexpr char kClassName[] = "PktSC_TestLarge";
    // 40000 bytes of text and 2 for its length.
    static constexpr int kMaxSize = 40002;
    str16<40000> blob;
    static void fields(auto& m, auto& f) { f(m.blob, "blob"); }
};

using PktSC_TestLargeIPktFactory = PktFactory<PktSC_TestLarge>;

}  // namespace nettest
