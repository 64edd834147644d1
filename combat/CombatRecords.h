// The records combat playback holds for the scripts: the members, the rounds with their
// actions and hit targets, the hit-point table's entries, the drops, the reward statement,
// the arena fight information, the delayed hits, and the limits every index is checked
// against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/PlayerData.h"

namespace cc::combat {

// Positions 0-5 are the player's side (the formation slots), 6-11 the opposing side.
constexpr int kMaxPositions = 12;
constexpr int kSidePositions = 6;
// The rounds and the actions per round a fight holds and the hit-point table covers.
constexpr int kMaxRounds = 30;
constexpr int kMaxActions = 24;
// Hit targets one action holds: at most one per position.
constexpr int kMaxHitTargets = kMaxPositions;
constexpr int kDropSlots = 6;

constexpr bool IsPosition(int position) { return position >= 0 && position < kMaxPositions; }
constexpr bool IsRound(int round) { return round >= 0 && round < kMaxRounds; }
constexpr bool IsAction(int action) { return action >= 0 && action < kMaxActions; }

enum MemberKind : int {
    kOwnCard = 1,
    kAllyCard = 2,
    kOpposingMember = 3,
};

struct sMemberInfo {
    int position = 0;
    long long cardId = -1;
    int tableId = 0;  // left unset (0) when the player has no such card
    int value8 = 0;
    int hpMax = 0;
    int hpStart = 0;
    int kind = kOpposingMember;
};

struct sHitTarget {
    int position = 0;
    int kind = 0;
    int change = 0;  // negative for damage
    bool flag = false;
};

struct sCombatActionData {
    int actor = 0;
    int effect = 0;  // from the skill-effect table; 0 when the skill has no row
    std::vector<sHitTarget> targets;
};

struct sCombatRound {
    std::vector<sCombatActionData> actions;
};

// One entry of the hit-point table: a member's hit points and flag after an action.
struct sMemberCombatAttr {
    int hp = 0;
    int8_t flag = 0;
};

struct sCombatDrop {
    int type = -1;  // -1 none
    int itemId = -1;
    int value = 0;
    int count = 0;
};

// The four totals of the drop notice, reduced by the drops.
struct sDropTotals {
    uint32_t total32 = 0;
    uint8_t counter8 = 0;
    uint32_t counter32 = 0;
    uint16_t counter16 = 0;
};

struct sRewardChip {
    int id = 0;
    int count = 0;
};

struct sCombatReward {
    int value1 = 0;
    uint32_t value2 = 0;
    std::vector<sCardData> cards;
    std::vector<int> equipment;
    std::vector<sRewardChip> chips;
};

// One card of the arena fight's card lists.
struct CombatCardData {
    int id = -1;  // card id or table id
    int value8 = 0;
    int value1 = 0;
    int value2 = 0;
};

struct sArenaCombatBaseInfo {
    std::string enemyName;
    int values[4] = {};
    bool flag = false;
    int further[2] = {};
    std::vector<CombatCardData> myCards;
    std::vector<CombatCardData> enemyCards;
};

// A delayed hit: (a, b, c) all -1 marks a free slot.
struct sCombatDelayHitEvent {
    int a = -1;
    int b = -1;
    int c = -1;
    float delay = 0;
    float elapsed = 0;

    bool used() const { return a != -1 && b != -1 && c != -1; }
};

enum CombatType : int {
    kInstanceFight = 0,
    kArenaFight = 1,
    kRecordedFight = 2,
};

// The fight header.
struct sCombatHeader {
    int combatType = kInstanceFight;
    int sceneId = -1;
    int sceneRound = 0;       // the current scene round
    int sceneRoundTotal = 0;  // the scene rounds of the stage
    int golds = 0;            // the player's golds and diamonds after the fight
    int diamonds = 0;
    int teamReliveLimit = 0;
    int teamDestroyCount = 0;
    bool enemyDestroyed = false;
};

}  // namespace cc::combat
