// Test messages of different shapes for the framework tests: scalars with a conditional
// tail, fixed runs, counted strings (unsigned and signed lengths) and a counted array of
// records that hold strings of their own.
#pragma once

#include <cstdint>

#include "net/Packet.h"

namespace nettest {

using cc::wire::CountedArray;
using cc::wire::CountedString;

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
        f(m.result);
        if (m.result != 0) return;
        f(m.flag);
        f(m.count);
        f(m.golds);
        f(m.key);
        f(m.uin);
    }
};

class PktSC_TestRuns : public Packet<PktSC_TestRuns, 13> {
public:
    static constexpr char kClassName[] = "PktSC_TestRuns";
    static constexpr int kMaxSize = 48;
    uint8_t uuid[16] = {};
    char name[8] = {};
    int64_t lineup[3] = {};
    static void fields(auto& m, auto& f) {
        f(m.uuid);
        f(m.name);
        f(m.lineup);
    }
};

class PktSC_TestStrings : public Packet<PktSC_TestStrings, 15> {
public:
    static constexpr char kClassName[] = "PktSC_TestStrings";
    static constexpr int kMaxSize = 64;
    CountedString<uint8_t, 8> title;
    uint8_t kind = 0;
    CountedString<uint16_t, 32> text;
    CountedString<int32_t, 16> token;
    static void fields(auto& m, auto& f) {
        f(m.title);
        f(m.kind);
        f(m.text);
        f(m.token);
    }
};

struct TestCardRecord {
    int64_t id = 0;
    uint8_t level = 0;
    CountedString<uint8_t, 6> name;
    static void fields(auto& r, auto& f) {
        f(r.id);
        f(r.level);
        f(r.name);
    }
};

class PktSC_TestCards : public Packet<PktSC_TestCards, 17> {
public:
    static constexpr char kClassName[] = "PktSC_TestCards";
    static constexpr int kMaxSize = 72;
    uint32_t check = 0;
    CountedArray<uint8_t, TestCardRecord, 4> cards;
    static void fields(auto& m, auto& f) {
        f(m.check);
        f(m.cards);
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
    static constexpr int kMaxSize = 40002;
    CountedString<uint16_t, 40000> blob;
    static void fields(auto& m, auto& f) { f(m.blob); }
};

using PktSC_TestLargeIPktFactory = PktFactory<PktSC_TestLarge>;

}  // namespace nettest
