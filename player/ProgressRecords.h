// The records of the progress half of the player data: quests, the arena's header,
// battlefields, PvP teams and mark exchange items, and the arena's enumerations. Quests,
// achievements and instances keep the answers' own records (ClientQuestData,
// ClientAchievementData, FbInfo, EventFbInfo).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/ArenaMessages.h"
#include "net/messages/CombatMessages.h"
#include "net/messages/Records.h"

// One quest: the answer's record and a flag that ordinary quests store as 0.
struct sQuestInfo {
    ClientQuestData quest;
    bool flag = false;
};

enum eArenaType : int {
    ARENA_TYPE_0 = 0,
    ARENA_TYPE_1 = 1,
    ARENA_TYPE_2 = 2,
    ARENA_TYPE_3 = 3,
    ARENA_TYPE_4 = 4,
    ARENA_TYPE_5 = 5,
};

enum EncouragementType : int {
    ENCOURAGEMENT_TYPE_0 = 0,
    ENCOURAGEMENT_TYPE_1 = 1,
};

// One fight report of a battlefield.
struct sArenaBattlefieldReportInfo {
    int32_t value = 0;
    std::string opponentName;
    int32_t value1 = 0;
    int32_t value2 = 0;
    unsigned long long recordId = 0;   // the recorded fight
    unsigned long long fightTime = 0;  // seconds since 1970
    int32_t further = 0;
};

// One difficulty entry of a battlefield.
struct sArenaDifficultyInfo {
    int32_t difficulty = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

struct sArenaBattlefieldInfo {
    static constexpr int kStateIdle = 1;
    int32_t arenaType = 0;
    int32_t state = kStateIdle;
    int32_t values[3] = {};
    card_id_t team[6] = {card_id_t::none(), card_id_t::none(), card_id_t::none(),
                         card_id_t::none(), card_id_t::none(), card_id_t::none()};
    std::vector<sArenaBattlefieldReportInfo> reports;
    std::vector<sArenaDifficultyInfo> difficulties;
};

// The arena header. Its nine values are, in the list answer's order, its four 32-bit
// values, its 16-bit value, its two 8-bit values (the encouragement counters) and the next
// 32-bit value, then the first of the two 32-bit values after the opponents; the second of
// those is the further value.
struct sArenaHeader {
    static constexpr int kValues = 9;
    static constexpr int kEncouragementCounter = 5;  // and the one after it
    static constexpr int kAttackerSlot = 2;
    static constexpr int kDefenderSlot = 3;

    unsigned long long listTime = 0;           // the last arena list answer, seconds since 1970
    unsigned long long encouragementTime = 0;  // the last encouragement
    int32_t values[kValues] = {};
    int32_t furtherValue = 0;
    int32_t markBalance = 0;
    int32_t attackCount = 0;  // the attack-count purchase: an 8-bit count, two 32-bit values
    int32_t attackValues[2] = {};
};

// One item of the mark exchange.
struct sArenaMarkExchangeItemInfo {
    // The item's 140-byte record of the reward list: item id (8-bit), state (8-bit), a
    // 32-bit value, two texts of 63 bytes (NUL-padded), the sort value, a further value.
    static constexpr size_t kRecordSize = 140;
    static constexpr size_t kTextSize = 63;

    int32_t itemId = 0;
    int32_t state = 0;
    int32_t value = 0;
    std::string text1;
    std::string text2;
    int32_t sortValue = 0;
    int32_t further = 0;

    static sArenaMarkExchangeItemInfo FromRecord(const uint8_t (&record)[kRecordSize]);
};
