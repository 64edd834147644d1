// Messages of the progress family: combat rounds and results, instance and event-instance
// status, quests and achievements with their prizes, the raffle award, and stamina. The
// combat records are shared with the arena and loot messages.
#pragma once

#include <array>
#include <cstdint>

#include "net/messages/MessageShapes.h"
#include "net/messages/Records.h"
#include "net/messages/SocialMessages.h"

// One action within a combat round.
struct Combat_Action_t : cc::wire::Kinds {
    // The capacity is not stated; decided from the combat maxima: at most 6 effects.
    static constexpr size_t kEffectCapacity = 6;
    // A full action takes 4 + 1 + 1 + 6 * 7 + 1 + 7 = 56 bytes, the basis for the size of a whole
    // combat.
    uint32_t actor = 0;
    uint8_t kind = 0;
    // Each element is seven bytes without inner structure, so code that interprets them has to
    // pick out the bytes itself.
    list8<uint8_t[7], kEffectCapacity> effects;  // per-target effect records, raw
    uint8_t followUpFlag = 0;                    // 1: a follow-up record follows
    uint8_t followUp[7] = {};
    static void fields(auto& r, auto& f) {
        f(r.actor, "actor");
        f(r.kind, "kind");
        f(r.effects, "effect_count", "effects");
        f(r.followUpFlag, "follow-up_flag");
        // Only the exact value 1 brings the record. A flag of 0 or 2 ends the action here, and
        // followUp keeps its earlier content.
        if (r.followUpFlag != 1) return;
        f(r.followUp, "follow-up");
    }
};

// One combat round: its actions.
struct ComBat_Round_t : cc::wire::Kinds {
    // A full round takes 1 + 24 * 56 = 1345 bytes. The action limit therefore weighs on the
    // maximum of each message that carries rounds.
    list8<Combat_Action_t, 24> actions;
    static void fields(auto& r, auto& f) { f(r.actions, "action_count", "actions"); }
};

// The combat members (18 bytes each) are not itemised and are kept as raw runs.
using CombatMember = uint8_t[18];

// A complete player-versus-player combat.
struct PvPCombatInfo : cc::wire::Kinds {
    str8<17> opponentName;
    uint8_t value1 = 0;
    int8_t value2 = 0;
    // Here the count stands directly before the rounds, so a counted list is enough; the combat
    // answer has to handle the two separately.
    list8<ComBat_Round_t, 30> rounds;
    // At most 1 + 12 * 18 = 217 bytes.
    list8<CombatMember, 12> records;
    static void fields(auto& r, auto& f) {
        f(r.opponentName, "opponent_name");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.rounds, "round_count", "rounds");
        f(r.records, "record_count", "records");
    }
};

// One quest.
struct ClientQuestData : cc::wire::Kinds {
    uint32_t questId = 0;
    // The number of texts is part of the format: four are visited each time with no count before
    // them, so an unused one still has to be sent as an empty string.
    std::array<str8<31>, 4> texts;  // name, description and the like
    uint8_t value1 = 0;             // reward type
    uint32_t value2 = 0;
    uint8_t value3 = 0;
    uint32_t value4 = 0;
    uint32_t value5 = 0;
    // Last in the record, so a field added before it would shift the prize flag for an existing
    // peer.
    uint8_t value6 = 0;  // prize flag: 1 = the prize can be taken
    static void fields(auto& r, auto& f) {
        f(r.questId, "quest_id");
        f(r.texts, "texts");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
        f(r.value5, "value_5");
        f(r.value6, "value_6");
    }
};

// One achievement.
struct ClientAchievementData : cc::wire::Kinds {
    uint32_t achievementId = 0;
    std::array<str8<31>, 4> texts;
    uint8_t value1 = 0;
    uint32_t value2 = 0;
    uint8_t value3 = 0;
    // Stands between value3 and value4, apart from the four texts above, so it cannot simply
    // become a fifth array element.
    str8<31> text5;
    uint8_t value4 = 0;
    uint32_t value5 = 0;
    uint32_t value6 = 0;
    uint8_t value7 = 0;
    static void fields(auto& r, auto& f) {
        f(r.achievementId, "achievement_id");
        f(r.texts, "texts");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.text5, "text_5");
        f(r.value4, "value_4");
        f(r.value5, "value_5");
        f(r.value6, "value_6");
        f(r.value7, "value_7");
    }
};

// One stage of an instance.
struct FbStageInfo : cc::wire::Kinds {
    // Two single bytes rather than an int16_t, so a reader of this field has to combine them
    // itself.
    uint8_t stageId[2] = {};  // an int16
    str8<49> name;
    // An array of one byte is still one byte on the wire; use value1[0] to get at the number.
    uint8_t value1[1] = {};
    uint8_t value2[1] = {};
    uint8_t value3 = 0;
    uint8_t value4 = 0;
    uint8_t value5[4] = {};
    uint8_t value6[2] = {};
    static void fields(auto& r, auto& f) {
        f(r.stageId, "stage_id");
        f(r.name, "name");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
        f(r.value5, "value_5");
        f(r.value6, "value_6");
    }
};

// One instance with its stages, one stage list per difficulty.
struct FbInfo : cc::wire::Kinds {
    static constexpr size_t kDifficulties = 3;
    // The limit applies to each difficulty, so one instance holds up to 3 * 20 = 60 stages.
    static constexpr size_t kStageCapacity = 20;
    uint8_t instanceId = 0;
    str8<49> name;
    uint8_t state = 0;
    // The three stage counts come first, then the three stage lists.
    uint8_t stageCounts[kDifficulties] = {};
    // The first index is the difficulty and the second the stage. Entries at or beyond
    // stageCounts[d] do not belong to the message and may hold old or default content.
    FbStageInfo stages[kDifficulties][kStageCapacity];
    static void fields(auto& r, auto& f) {
        f(r.instanceId, "instance_id");
        f(r.name, "name");
        f(r.state, "state");
        // Counts and items are visited in separate loops, because a counted list would put each
        // count directly before its own stages. The capacity goes along with each count since the
        // array behind it has a fixed size.
        for (auto& n : r.stageCounts) f.count(n, kStageCapacity, "stage_counts");
        // With counts 2, 0 and 1 the wire carries stages[0][0], stages[0][1] and then
        // stages[2][0]. The counts must already be known here, so this loop cannot move above the
        // other.
        for (size_t d = 0; d < kDifficulties; ++d) f.items(r.stages[d], r.stageCounts[d], "stages");
    }
};

// One stage of an event instance.
struct EventFbStageInfo : cc::wire::Kinds {
    uint8_t stageId[2] = {};
    str8<49> name;
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint8_t value3[4] = {};
    uint8_t value4[1] = {};
    static void fields(auto& r, auto& f) {
        f(r.stageId, "stage_id");
        f(r.name, "name");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
    }
};

// One event instance with its stages.
struct EventFbInfo : cc::wire::Kinds {
    uint8_t instanceId = 0;
    str8<49> name;
    uint8_t value1 = 0;
    uint32_t value2 = 0;
    // The count is signed, unlike those of the other lists in these messages, so changing it to
    // list8 would turn a negative count into a large one.
    listI8<EventFbStageInfo, 20> stages;  // a negative count means no stages
    static void fields(auto& r, auto& f) {
        f(r.instanceId, "instance_id");
        f(r.name, "name");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.stages, "stage_count", "stages");
    }
};

// One entry of the event-instance completion state.
struct EventFbComState : cc::wire::Kinds {
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t value3 = 0;
    str8<31> text;
    static void fields(auto& r, auto& f) {
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.text, "text");
    }
};

// One quest of the first quest list, with its extra value.
struct ClientQuestDataWithValue : cc::wire::Kinds {
    ClientQuestData quest;
    // Follows the complete quest record, so ClientQuestData keeps one layout for both quest lists
    // and a change to it alters both.
    uint32_t value = 0;
    static void fields(auto& r, auto& f) {
        f(r.quest, "quest");
        f(r.value, "value");
    }
};

class PktCS_ReqCombat : public Packet<PktCS_ReqCombat, 35> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCombat";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // A one-byte array, which is why the test in fields() looks at element 0; the array itself
    // used as a condition would be true regardless of its content.
    uint8_t hasChoice[1] = {};  // nonzero: the choice fields follow
    uint8_t choiceKind = 0;     // 0: a target list follows
    // Sent only when hasChoice is nonzero and choiceKind is 0. Targets set under other conditions
    // stay out of the message.
    list8<uint8_t, 5> targets;  // lineup positions
    uint8_t hasTeam[1] = {};    // nonzero: the lineup follows
    // Kept as bytes without a count: either all 48 are sent or none, so empty places still take
    // their 8 bytes.
    uint8_t lineup[48] = {};    // six 8-byte card ids
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.hasChoice, "has_choice");
        // The two optional parts are independent. Without either, the body is 4 + 4 + 1 + 1 = 10
        // bytes; a choice of kind 0 with three targets and no lineup adds 1 + 1 + 3 and makes 15.
        if (m.hasChoice[0] != 0) {
            f(m.choiceKind, "choice_kind");
            if (m.choiceKind == 0) f(m.targets, "target_count", "targets");
        }
        // This flag is sent even when no choice was made, so it must stay outside the block above.
        f(m.hasTeam, "has_team");
        if (m.hasTeam[0] != 0) f(m.lineup, "lineup");
    }
};

class PktSC_AckCombat : public Packet<PktSC_AckCombat, 36> {
public:
    static constexpr char kClassName[] = "PktSC_AckCombat";
    // Thirty full rounds take 30 * 1345 = 40350 bytes, and the other fields fit in what remains. A
    // seventh effect per action would add 7 * 24 * 30 = 5040 bytes and exceed the limit.
    static constexpr int kMaxSize = 40652;
    static constexpr size_t kRoundCapacity = 30;
    int8_t result = 0;
    std::array<uint8_t, 5> values = {};
    // The round count comes before a 2-byte value, then the rounds.
    uint8_t roundCount = 0;
    uint8_t value[2] = {};
    // Only the first roundCount entries belong to the message.
    ComBat_Round_t rounds[kRoundCapacity];
    list8<CombatMember, 12> records;
    // Has a fixed length and no flag before it, so it takes its 57 bytes even when there is
    // nothing to report.
    uint8_t trailer[57] = {};  // the drop notice, not itemised: kept as a raw run
    uint8_t valueA = 0;
    uint8_t valueB = 0;
    int32_t valueC = 0;
    int32_t valueD = 0;
    static void fields(auto& m, auto& f) {
        // Unlike most answers, this one does not test result: a failure carries the same fields as
        // a success. With no rounds and no records that is still 1 + 5 + 1 + 2 + 1 + 57 + 2 + 8 =
        // 77 bytes.
        f(m.result, "result");
        f(m.values, "values");
        // Must come before the call to items, which uses the number to decide how many rounds to
        // visit.
        f.count(m.roundCount, kRoundCapacity, "round_count");
        f(m.value, "value");
        f.items(m.rounds, m.roundCount, "rounds");
        f(m.records, "record_count", "records");
        f(m.trailer, "trailer");
        f(m.valueA, "value_A");
        f(m.valueB, "value_B");
        f(m.valueC, "value_C");
        f(m.valueD, "value_D");
    }
};

class PktCS_ReqCombatStatement : public Packet<PktCS_ReqCombatStatement, 49> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCombatStatement";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t flag[1] = {};
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.flag, "flag");
    }
};

class PktSC_CombatStatement : public Packet<PktSC_CombatStatement, 50> {
public:
    static constexpr char kClassName[] = "PktSC_CombatStatement";
    static constexpr int kMaxSize = 492;
    int32_t value1 = 0;
    uint32_t value2 = 0;
    // Sixty entries take 480 bytes; with the count and the two values that is 489, within the
    // limit of 492.
    list8<uint8_t[8], 60> entries;
    static void fields(auto& m, auto& f) {
        // Both values carry the same label, so a listing of this message can tell them apart only
        // by position.
        f(m.value1, "value");
        f(m.value2, "value");
        f(m.entries, "count", "entries");
    }
};

class PktCS_ReqCombatInvite : public cc::msg::UoidKeyRequest<PktCS_ReqCombatInvite, 59> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCombatInvite";
};

class PktSC_AckCombatInvite : public Packet<PktSC_AckCombatInvite, 60> {
public:
    static constexpr char kClassName[] = "PktSC_AckCombatInvite";
    static constexpr int kMaxSize = 21480;
    int8_t result = 0;
    list8<friend_card_info, 118> friends;
    list8<friend_card_info, 118> helpers;  // the players who may be invited to help
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // A failure ends before both lists. On success both counts are present, even when one of
        // the lists is empty.
        if (m.result != 0) return;
        f(m.friends, "count", "friend_card_info");
        f(m.helpers, "count", "friend_card_info");
    }
};

class PktCS_Reqfbstatus : public cc::msg::CheckCodeRequest<PktCS_Reqfbstatus, 37> {
public:
    static constexpr char kClassName[] = "PktCS_Reqfbstatus";
};

class PktSC_Ackfbstatus : public Packet<PktSC_Ackfbstatus, 38> {
public:
    static constexpr char kClassName[] = "PktSC_Ackfbstatus";
    static constexpr int kMaxSize = 385712;
    int8_t result = 0;
    // Each instance can bring 60 stages, so a full answer describes up to 99 * 60 = 5940 of them.
    // This explains a maximum far above that of the other answers.
    list8<FbInfo, 99> instances;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // The condition covers only the list, as checkCode is still to come; a failure is 5 bytes
        // long.
        if (m.result == 0) f(m.instances, "count", "instances");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqEventfbstate : public cc::msg::CheckCodeRequest<PktCS_ReqEventfbstate, 39> {
public:
    static constexpr char kClassName[] = "PktCS_ReqEventfbstate";
};

class PktSC_AckEventfbState : public Packet<PktSC_AckEventfbState, 40> {
public:
    static constexpr char kClassName[] = "PktSC_AckEventfbState";
    static constexpr int kMaxSize = 85768;
    int8_t result = 0;
    // Each entry has one stage list of up to 20, not one per difficulty like the ordinary
    // instances.
    list8<EventFbInfo, 64> instances;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result == 0) f(m.instances, "count", "event_instances");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqEventfbcomstate : public cc::msg::KeyUoidRequest<PktCS_ReqEventfbcomstate, 41> {
public:
    static constexpr char kClassName[] = "PktCS_ReqEventfbcomstate";
};

// The one asymmetric message of the catalogue: the receiver always reads the result and
// the count, but the sender writes only the result when it is not 0 (so a server that
// sends an error still sends a zero count).
class PktSC_AckEventfbComState : public Packet<PktSC_AckEventfbComState, 42> {
public:
    static constexpr char kClassName[] = "PktSC_AckEventfbComState";
    static constexpr int kMaxSize = 2052;
    // Marks the class as one whose written form may differ from what is read, so writing a failure
    // and reading the result back does not give a matching round trip.
    static constexpr bool kAsymmetric = true;
    int8_t result = 0;
    list8<EventFbComState, 64> entries;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Only the writing side stops here. For result 5 the writer produces the single byte 5,
        // while the reader expects 5 followed by a count, at least two bytes. Dropping the second
        // condition would leave the count unread.
        if (m.result != 0 && !f.kReceiverView) return;
        f(m.entries, "count", "entries");
    }
};

class PktCS_ReqQuestInfo : public cc::msg::CheckCodeRequest<PktCS_ReqQuestInfo, 26> {
public:
    static constexpr char kClassName[] = "PktCS_ReqQuestInfo";
};

class PktSC_AckQuestInfo : public Packet<PktSC_AckQuestInfo, 27> {
public:
    static constexpr char kClassName[] = "PktSC_AckQuestInfo";
    static constexpr int kMaxSize = 118824;
    int8_t result = 0;  // 0 = lists follow
    list8<ClientQuestDataWithValue, 8> firstList;
    // 800 quests are beyond a uint8 count, so this list needs the wider one although the first
    // list does not.
    list32<ClientQuestData, 800> secondList;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Both lists depend on the same result, and each has its own count. The check code stays
        // outside the braces so that it is read after a failure as well.
        if (m.result == 0) {
            f(m.firstList, "first_count", "first_list");
            f(m.secondList, "second_count", "second_list");
        }
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqObtainQuestPrize : public Packet<PktCS_ReqObtainQuestPrize, 57> {
public:
    static constexpr char kClassName[] = "PktCS_ReqObtainQuestPrize";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    // The quest is named by the questId of its record, not by its place in either list.
    uint32_t questId = 0;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.questId, "quest_id");
    }
};

class PktSC_AckObtainQuestPrize : public Packet<PktSC_AckObtainQuestPrize, 58> {
public:
    static constexpr char kClassName[] = "PktSC_AckObtainQuestPrize";
    // A success takes 1 + 4 + 1 + 2 = 8 bytes. The answer does not repeat the quest id, so the
    // quest has to be known from the request.
    static constexpr int kMaxSize = 12;
    int8_t result = 0;
    uint32_t rewardId = 0;
    uint8_t rewardValue = 0;
    uint16_t rewardCount = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.rewardId, "reward_id");
        f(m.rewardValue, "reward_value");
        f(m.rewardCount, "reward_count");
    }
};

class PktCS_ReqAchievementInfo : public cc::msg::CheckCodeRequest<PktCS_ReqAchievementInfo, 147> {
public:
    static constexpr char kClassName[] = "PktCS_ReqAchievementInfo";
};

class PktSC_AckAchievementInfo : public Packet<PktSC_AckAchievementInfo, 148> {
public:
    static constexpr char kClassName[] = "PktSC_AckAchievementInfo";
    static constexpr int kMaxSize = 72016;
    int8_t result = 0;
    list32<ClientAchievementData, 400> achievements;
    // Like checkCode it lies outside the condition, so a failure takes 1 + 4 + 4 = 9 bytes.
    uint32_t value = 0;      // always present
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result == 0) f(m.achievements, "count", "achievements");
        f(m.value, "value");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqAchievementPrize : public Packet<PktCS_ReqAchievementPrize, 149> {
public:
    static constexpr char kClassName[] = "PktCS_ReqAchievementPrize";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    uint32_t achievementId = 0;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.achievementId, "achievement_id");
    }
};

class PktSC_AckAchievementPrize : public Packet<PktSC_AckAchievementPrize, 150> {
public:
    static constexpr char kClassName[] = "PktSC_AckAchievementPrize";
    static constexpr int kMaxSize = 16;
    int8_t result = 0;
    // Repeats the id from the request, which the quest prize answer does not do.
    uint32_t achievementId = 0;
    uint8_t value1 = 0;
    int32_t value2 = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.achievementId, "achievement_id");
        f(m.value1, "value");
        f(m.value2, "value");
    }
};

class PktCS_ReqGetAward : public Packet<PktCS_ReqGetAward, 63> {
public:
    static constexpr char kClassName[] = "PktCS_ReqGetAward";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // One signed byte each for this and value, so the request has a fixed body of 4 + 4 + 1 + 1 =
    // 10 bytes.
    int8_t raffleKind = 0;
    int8_t value = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.raffleKind, "raffle_kind");
        f(m.value, "value");
    }
};

class PktSC_AckGetAward : public Packet<PktSC_AckGetAward, 64> {
public:
    static constexpr char kClassName[] = "PktSC_AckGetAward";
    // Met exactly by 1 + 1 + 10 * 19 = 192 bytes; an eleventh award would make it 211.
    static constexpr int kMaxSize = 192;
    // 0 and 1 carry awards; the awards are absent only for results above 1.
    int8_t result = 0;
    // The capacity is not stated; decided from the maximum of 192: 10 award records.
    list8<uint8_t[19], 10> awards;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // result is signed, so a negative one such as -1 passes this test and its award list is
        // read. Changing the test to != 0 would lose the awards that come with result 1.
        if (m.result > 1) return;
        f(m.awards, "count", "awards");
    }
};

class PktCS_ReqIncreasePhysical : public cc::msg::UoidKeyRequest<PktCS_ReqIncreasePhysical, 65> {
public:
    static constexpr char kClassName[] = "PktCS_ReqIncreasePhysical";
};

class PktSC_AckIncreasePhysical : public Packet<PktSC_AckIncreasePhysical, 66> {
public:
    static constexpr char kClassName[] = "PktSC_AckIncreasePhysical";
    // A success takes 1 + 2 + 2 + 3 * 4 = 17 bytes. The two stamina fields are 16 bits wide,
    // unlike the values after them.
    static constexpr int kMaxSize = 20;
    int8_t result = 0;  // 0 = values follow
    uint16_t staminaLimit = 0;
    uint16_t stamina = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        // The limit comes before the current amount; both have the same type, so a swap would go
        // unnoticed by the compiler.
        f(m.staminaLimit, "stamina_limit");
        f(m.stamina, "stamina");
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.value3, "value_3");
    }
};

class PktCS_ReqBuyPhyStr : public cc::msg::UoidKeyRequest<PktCS_ReqBuyPhyStr, 67> {
public:
    static constexpr char kClassName[] = "PktCS_ReqBuyPhyStr";
};

class PktSC_AckBuyPhyStr : public cc::msg::ResultOnlyAnswer<PktSC_AckBuyPhyStr, 68> {
public:
    static constexpr char kClassName[] = "PktSC_AckBuyPhyStr";
};

class PktCS_ReqEachOtherPhysical : public Packet<PktCS_ReqEachOtherPhysical, 105> {
public:
    static constexpr char kClassName[] = "PktCS_ReqEachOtherPhysical";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    // Comes back in a successful answer, which can therefore be matched to the friend without
    // keeping the request.
    int64_t friendId = 0;
    uint8_t direction = 0;  // gift or receive
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.friendId, "friend_id");
        f(m.direction, "direction");
    }
};

// Paired with its request by the ids 105 and 106, since the two class names do not match in their
// endings.
class PktSC_AckEachOtherPhy : public Packet<PktSC_AckEachOtherPhy, 106> {
public:
    static constexpr char kClassName[] = "PktSC_AckEachOtherPhy";
    static constexpr int kMaxSize = 20;
    int8_t result = 0;   // 1 and 2 are the two successes
    uint32_t value1 = 0;  // the player's new stamina
    uint32_t value2 = 0;
    int64_t friendId = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Result 0 counts as a failure here and carries no data, so it must not be treated as
        // success as in most answers. Results 1 and 2 both bring the same three fields, 17 bytes
        // in all.
        if (m.result != 1 && m.result != 2) return;
        f(m.value1, "value_1");
        f(m.value2, "value_2");
        f(m.friendId, "friend_id");
    }
};

using PktSC_AckCombatIPktFactory = PktFactory<PktSC_AckCombat>;
using PktSC_CombatStatementIPktFactory = PktFactory<PktSC_CombatStatement>;
using PktSC_AckCombatInviteIPktFactory = PktFactory<PktSC_AckCombatInvite>;
using PktSC_AckfbstatusIPktFactory = PktFactory<PktSC_Ackfbstatus>;
using PktSC_AckEventfbStateIPktFactory = PktFactory<PktSC_AckEventfbState>;
using PktSC_AckEventfbComStateIPktFactory = PktFactory<PktSC_AckEventfbComState>;
using PktSC_AckQuestInfoIPktFactory = PktFactory<PktSC_AckQuestInfo>;
using PktSC_AckObtainQuestPrizeIPktFactory = PktFactory<PktSC_AckObtainQuestPrize>;
using PktSC_AckAchievementInfoIPktFactory = PktFactory<PktSC_AckAchievementInfo>;
using PktSC_AckAchievementPrizeIPktFactory = PktFactory<PktSC_AckAchievementPrize>;
using PktSC_AckGetAwardIPktFactory = PktFactory<PktSC_AckGetAward>;
using PktSC_AckIncreasePhysicalIPktFactory = PktFactory<PktSC_AckIncreasePhysical>;
using PktSC_AckBuyPhyStrIPktFactory = PktFactory<PktSC_AckBuyPhyStr>;
using PktSC_AckEachOtherPhyIPktFactory = PktFactory<PktSC_AckEachOtherPhy>;
