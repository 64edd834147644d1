// The Combat table: the combat window scripts read the fight record round by round and
// action by action, read every member's hit points after every action, pace the playback,
// request the next round or the statement, and compose fights of their own (SetOffline_*).
// Positions (0-11), rounds (0-29) and actions (0-23) outside their ranges, negatives
// included, return nothing.
#include "script/bindings/ScriptFuntionCombat.h"

#include <algorithm>
#include <optional>

#include "combat/CombatDispatcher.h"
#include "res/GameTableManager.h"
#include "engine/script/Binding.h"

namespace {

using eng::script::Out;
using eng::script::Rest;
using namespace cc::combat;

CCombatDispatcher* combat() { return CCombatDispatcher::SharedDispatcher(); }

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
// Low 1 and high 2 give 8589934593. GetMemberInfo does the reverse split.
long long cardIdOf(uint32_t low, uint32_t high) { return static_cast<long long>(uint64_t(high) << 32 | low); }

// --- the fight record ---

int GetMaxLimitRoundNum() { return kMaxRounds; }
int GetRoundTotalNum() { return combat()->GetCombatRoundTotalNum(); }

std::optional<int> GetActionTotalNum(int round) {
    // A round outside the range returns nothing, which a script can tell apart from a round with 0
    // actions.
    if (!IsRound(round)) return std::nullopt;
    return combat()->GetActionTotalNum(round);
}

void GetActionData(Out& out, int round, int action) {
    const sCombatActionData* data = combat()->GetActionData(round, action);
    // Round and action are not checked here or in the two hit functions below; they rely on the
    // dispatcher returning null when there is no such action.
    if (!data) return;
    // The third value is the number of targets. It bounds the index of GetCombatHitTarget, which
    // runs from 0 to that number minus 1.
    out.values(data->actor, data->effect, int(data->targets.size()));
}

void GetCombatHitTarget(Out& out, int round, int action, int index) {
    const sCombatActionData* data = combat()->GetActionData(round, action);
    if (!data || index < 0 || index >= int(data->targets.size())) return;
    const sHitTarget& target = data->targets[size_t(index)];
    // The flag is sent as 1 or 0, not as a boolean. Since 0 counts as true in Lua, scripts have to
    // compare it with a number.
    out.values(target.position, target.kind, target.change, target.flag ? 1 : 0);
}

void GetCombatHitDataByTarget(Out& out, int round, int action, int position) {
    const sCombatActionData* data = combat()->GetActionData(round, action);
    if (!data || !IsPosition(position)) return;
    // The search stops at the first target with this position. If one action hits a position
    // twice, the second hit is reachable only by index through GetCombatHitTarget. The position is
    // not returned, as the caller already has it.
    for (const sHitTarget& target : data->targets) {
        if (target.position != position) continue;
        out.values(target.kind, target.change, target.flag ? 1 : 0);
        return;
    }
}

int GetMemberNum() { return combat()->GetMemberNum(); }

void GetMemberInfo(Out& out, int index) {
    const sMemberInfo* member = combat()->GetMemberInfo(index);
    if (!member) return;
    // The id is made unsigned before it is split, so the right shift fills with zeros. A member
    // with card id -1, as the scripted fights use, comes out as 4294967295 twice.
    const uint64_t id = static_cast<uint64_t>(member->cardId);
    out.values(member->position, member->tableId, member->kind, member->hpMax, member->hpStart, member->value8,
               uint32_t(id), uint32_t(id >> 32));
}

// The position is the first argument here and in GetMemberRoundAttr, unlike the action functions
// above, which begin with the round. Swapped arguments would compile and read another member's
// entry.
std::optional<int> GetMemberHP(int position, int round, int action) {
    const sMemberCombatAttr* attr = combat()->GetMemberRoundAttr(position, round, action);
    if (!attr) return std::nullopt;
    return attr->hp;
}

void GetMemberRoundAttr(Out& out, int position, int round, int action) {
    const sMemberCombatAttr* attr = combat()->GetMemberRoundAttr(position, round, action);
    if (!attr) return;
    out.values(attr->hp, int(attr->flag));
}

void InitMemberRoundAttr() { combat()->InitMemberRoundAttr(); }
int GetCombatType() { return combat()->Header().combatType; }
int GetSceneID() { return combat()->Header().sceneId; }
void GetSceneRound(Out& out) { out.values(combat()->Header().sceneRound, combat()->Header().sceneRoundTotal); }
bool IsEnemyDestroyed() { return combat()->Header().enemyDestroyed; }
int GetTeamDestroyCount() { return combat()->Header().teamDestroyCount; }
int GetTeamReliveMaxLimit() { return combat()->Header().teamReliveLimit; }

// --- pacing and state set by the scripts ---

void SetCombatScheduling(float seconds) { combat()->SetCombatScheduling(seconds); }
void AddCombatDelayHitEvent(int a, int b, int c, float delay) { combat()->AddCombatDelayHitEvent(a, b, c, delay); }

std::optional<float> GetTargetDelayHitDuration(int position) {
    // The range is tested first so that a position off the field gives nothing, not a duration.
    if (!IsPosition(position)) return std::nullopt;
    return combat()->GetTargetDelayHitDuration(position);
}

// The current round, action and relive count are plain fields of the dispatcher. They are stored
// without a range check and read back unchanged, so the script is responsible for setting valid
// numbers.
void SetCurrRound(int round) { combat()->m_nCurrRound = round; }
int GetCurrRound() { return combat()->m_nCurrRound; }
void SetCurrAction(int action) { combat()->m_nCurrAction = action; }
int GetCurrAction() { return combat()->m_nCurrAction; }
void SetCurrMemberReliveCount(int count) { combat()->m_nCurrMemberReliveCount = count; }
int GetCurrReliveCount() { return combat()->m_nCurrMemberReliveCount; }
void SetMemberRelive(uint32_t low, uint32_t high) { combat()->SetMemberRelive(cardIdOf(low, high)); }

void SetFormation(uint32_t l0, uint32_t h0, uint32_t l1, uint32_t h1, uint32_t l2, uint32_t h2, uint32_t l3,
                  uint32_t h3, uint32_t l4, uint32_t h4, uint32_t l5, uint32_t h5) {
    // The twelve arguments are low and high halves in slot order. Every slot is written on each
    // call, so one call replaces the whole formation and an unused slot still needs its pair; 0, 0
    // gives id 0.
    const long long ids[kSidePositions] = {cardIdOf(l0, h0), cardIdOf(l1, h1), cardIdOf(l2, h2),
                                           cardIdOf(l3, h3), cardIdOf(l4, h4), cardIdOf(l5, h5)};
    for (int slot = 0; slot < kSidePositions; ++slot) combat()->SetFormation(slot, ids[slot]);
}

// Column 1 of the row whose id is the count, or the last id of the table beyond it.
std::optional<int> costOf(int table, int count) {
    const LoadTable* costs = CGameTableManager::SharedManager()->GetTableData(table);
    if (!costs) return std::nullopt;
    // The limit assumes row ids run from 0 without gaps, making the last id the row count minus 1.
    // With 10 rows, count 12 uses row 9 and count 4 uses row 4. There is no lower limit: a
    // negative count, or an empty table with its limit of -1, is looked up as it is and returns
    // nothing if no row has that id.
    const LoadTable::Row* row = costs->GetFieldDataById(std::min(count, costs->GetRowCount() - 1));
    if (!row) return std::nullopt;
    return row->GetInt(1);
}

std::optional<int> GetResurgeCost(int count) { return costOf(_TABLE_RESURGE_COST, count); }
std::optional<int> GetProresurgeCost(int count) { return costOf(_TABLE_PRORESURGE_COST, count); }

// --- requests ---

void RequestNextRoundCombatData(bool first) { combat()->RequestNextRoundCombatData(first); }
// The reward is asked for through the dispatcher's statement request; the flag is passed on
// unchanged.
void RequestCombatReward(bool flag) { combat()->RequestCombatStatement(flag); }

// --- rewards and drops ---

void GetRewardBaseData(Out& out) {
    const sCombatReward& reward = combat()->Reward();
    // The last three numbers are the list sizes. Scripts use them as the limits for the zero-based
    // indices of the card, equipment and chip functions below.
    out.values(reward.value1, reward.value2, int(reward.cards.size()), int(reward.equipment.size()),
               int(reward.chips.size()));
}

std::optional<int> GetRewardCardInfo(int index) {
    const auto& cards = combat()->Reward().cards;
    if (index < 0 || index >= int(cards.size())) return std::nullopt;
    return cards[size_t(index)].tableId;
}

std::optional<int> GetRewardEquipmentInfo(int index) {
    const auto& equipment = combat()->Reward().equipment;
    if (index < 0 || index >= int(equipment.size())) return std::nullopt;
    // An equipment entry is itself the number returned, whereas a card entry is a structure from
    // which only the table id is taken.
    return equipment[size_t(index)];
}

void GetRewardChipInfo(Out& out, int index) {
    const auto& chips = combat()->Reward().chips;
    if (index < 0 || index >= int(chips.size())) return;
    out.values(chips[size_t(index)].id, chips[size_t(index)].count);
}

int GetComabatDropNum() { return combat()->GetDropNum(); }

void GetComabatDropData(Out& out, int index) {
    const sCombatDrop* drop = combat()->GetDropData(index);
    if (!drop) return;
    out.values(drop->type, drop->itemId, drop->value, drop->count);
}

void GetComabatDropBeforData(Out& out) {
    const sDropTotals& totals = combat()->GetDropTotals();
    // The first three totals come in the order in which SetOffline_SetDropData takes its first
    // three arguments; the 16-bit counter is added at the end.
    out.values(totals.total32, int(totals.counter8), totals.counter32, int(totals.counter16));
}

// --- arena fight information ---

void GetArenaEnemyInfo(Out& out) {
    const sArenaCombatBaseInfo& info = combat()->ArenaInfo();
    // values[0] to values[3] are also returned by GetArenaInfo, but at other positions there, so
    // the two result lists are not interchangeable.
    out.values(info.enemyName, info.values[0], info.values[1], info.values[2], info.values[3]);
}

// The last four of the six values, the flag, then the first two.
void GetArenaInfo(Out& out) {
    const sArenaCombatBaseInfo& info = combat()->ArenaInfo();
    out.values(info.values[2], info.values[3], info.further[0], info.further[1], info.flag, info.values[0],
               info.values[1]);
}

int GetArenaEnemyCardNum() { return int(combat()->ArenaInfo().enemyCards.size()); }
int GetArenaMyCardNum() { return int(combat()->ArenaInfo().myCards.size()); }

// Both arena card functions share this helper, which keeps their range check and result order the
// same. It is not registered, so scripts cannot call it.
void pushCard(Out& out, const std::vector<CombatCardData>& cards, int index) {
    if (index < 0 || index >= int(cards.size())) return;
    const CombatCardData& card = cards[size_t(index)];
    out.values(card.id, card.value8, card.value1, card.value2);
}

void GetArenaEnemyCardInfo(Out& out, int index) { pushCard(out, combat()->ArenaInfo().enemyCards, index); }
void GetArenaMyCardInfo(Out& out, int index) { pushCard(out, combat()->ArenaInfo().myCards, index); }

// --- presentation ---

eng::BitmapLabel* GetCombatFont(eng::Node* node, const char* fontFile, const char* text) {
    return combat()->GetCombatFont(node, fontFile, text);
}

// --- the scripts' own fights ---

void SetOffline_ClearCombatMember() { combat()->ClearCombatData(); }

void SetOffline_SetSceneInfo(int sceneId, bool enemyDestroyed, int currentRound, int totalRounds) {
    sCombatHeader& header = combat()->Header();
    // header is a reference, so this resets the dispatcher's own header. Fields without an
    // argument here, such as the team destroy count and the relive limit, would otherwise keep the
    // values of the previous fight.
    header = sCombatHeader{};
    // A scripted fight is marked as an instance fight, which is what GetCombatType returns
    // afterwards.
    header.combatType = kInstanceFight;
    header.sceneId = sceneId;
    header.enemyDestroyed = enemyDestroyed;
    header.sceneRound = currentRound;
    header.sceneRoundTotal = totalRounds;
}

void SetOffline_PushCombatMember(int position, int tableId, int hpMax, int hpStart, int kind, int flag) {
    // A position off the field drops the member without telling the script. Note that the
    // arguments put kind after the hit points, while GetMemberInfo returns it before them.
    if (!IsPosition(position)) return;
    sMemberInfo member;
    member.position = position;
    // Scripts supply no card id, so -1 stands in for it.
    member.cardId = -1;
    member.tableId = tableId;
    member.hpMax = hpMax;
    member.hpStart = hpStart;
    member.kind = kind;
    member.value8 = flag != 0 ? 1 : 0;
    combat()->PushCombatMember(member);
}

void SetOffline_AddCombatRound() { combat()->AddCombatRound(); }

void SetOffline_PushCombatActionData(int actor, int effect, int target, int kind, int change, int flag) {
    // Both positions must be valid, or the whole action is dropped and not just its target.
    if (!IsPosition(actor) || !IsPosition(target)) return;
    // An action is created with its first hit target; further ones come from
    // SetOffline_PushCombatHitTarget. Neither call names a round or action, so the order of the
    // script's calls is what ties them together.
    combat()->PushCombatAction(actor, effect, {target, kind, change, flag != 0});
}

void SetOffline_PushCombatHitTarget(int target, int kind, int change, int flag) {
    if (!IsPosition(target)) return;
    combat()->PushCombatHitTarget({target, kind, change, flag != 0});
}

// The drop notice of a scripted fight: the 32-bit total and the 8-bit and 32-bit counters,
// then up to six groups of (type, item id, value), stopping at the first group that is not
// three numbers. The groups carry no count (0), and the 16-bit counter is 0.
void SetOffline_SetDropData(uint32_t total, int counter8, uint32_t counter32, Rest groups) {
    Dropout_Notify_t notice;
    notice.total32.set(total);
    // Clamping stops a large counter at 255; a bare cast would turn 300 into 44.
    notice.counter8 = static_cast<uint8_t>(std::clamp(counter8, 0, 255));
    notice.counter32.set(counter32);
    int slot = 0;
    // The argument index advances by three while the slot advances by one. With the first group at
    // 4, slot 2 reads arguments 10, 11 and 12.
    for (int at = groups.first(); slot < kDropSlots; at += 3, ++slot) {
        if (!groups.isNumber(at) || !groups.isNumber(at + 1) || !groups.isNumber(at + 2)) break;
        notice.slots[slot].type = static_cast<int8_t>(std::clamp(groups.integer(at), -128, 127));
        // The item id is cut to its low 16 bits, so 65537 becomes 1, while the type and the value
        // next to it are clamped: a value of 70000 is stored as 65535.
        notice.slots[slot].itemId.set(static_cast<uint16_t>(groups.integer(at + 1)));
        notice.slots[slot].value.set(static_cast<uint16_t>(std::clamp(groups.integer(at + 2), 0, 0xFFFF)));
    }
    // The notice is a local variable, so its address is valid only during this call and must not
    // be kept.
    combat()->SetDropData(&notice);
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetMaxLimitRoundNum),
    CC_SCRIPT_FN(GetRoundTotalNum),
    CC_SCRIPT_FN(GetActionTotalNum),
    CC_SCRIPT_FN(GetActionData),
    CC_SCRIPT_FN(GetCombatHitTarget),
    CC_SCRIPT_FN(GetCombatHitDataByTarget),
    CC_SCRIPT_FN(GetMemberNum),
    CC_SCRIPT_FN(GetMemberInfo),
    CC_SCRIPT_FN(GetMemberHP),
    CC_SCRIPT_FN(GetMemberRoundAttr),
    CC_SCRIPT_FN(InitMemberRoundAttr),
    CC_SCRIPT_FN(GetCombatType),
    CC_SCRIPT_FN(GetSceneID),
    CC_SCRIPT_FN(GetSceneRound),
    CC_SCRIPT_FN(IsEnemyDestroyed),
    CC_SCRIPT_FN(GetTeamDestroyCount),
    CC_SCRIPT_FN(GetTeamReliveMaxLimit),
    CC_SCRIPT_FN(SetCombatScheduling),
    CC_SCRIPT_FN(AddCombatDelayHitEvent),
    CC_SCRIPT_FN(GetTargetDelayHitDuration),
    CC_SCRIPT_FN(SetCurrRound),
    CC_SCRIPT_FN(GetCurrRound),
    CC_SCRIPT_FN(SetCurrAction),
    CC_SCRIPT_FN(GetCurrAction),
    CC_SCRIPT_FN(SetCurrMemberReliveCount),
    CC_SCRIPT_FN(GetCurrReliveCount),
    CC_SCRIPT_FN(SetMemberRelive),
    CC_SCRIPT_FN(SetFormation),
    CC_SCRIPT_FN(GetResurgeCost),
    CC_SCRIPT_FN(GetProresurgeCost),
    CC_SCRIPT_FN(RequestNextRoundCombatData),
    CC_SCRIPT_FN(RequestCombatReward),
    CC_SCRIPT_FN(GetRewardBaseData),
    CC_SCRIPT_FN(GetRewardCardInfo),
    CC_SCRIPT_FN(GetRewardEquipmentInfo),
    CC_SCRIPT_FN(GetRewardChipInfo),
    CC_SCRIPT_FN(GetComabatDropNum),
    CC_SCRIPT_FN(GetComabatDropData),
    CC_SCRIPT_FN(GetComabatDropBeforData),
    CC_SCRIPT_FN(GetArenaEnemyInfo),
    CC_SCRIPT_FN(GetArenaInfo),
    CC_SCRIPT_FN(GetArenaEnemyCardNum),
    CC_SCRIPT_FN(GetArenaMyCardNum),
    CC_SCRIPT_FN(GetArenaEnemyCardInfo),
    CC_SCRIPT_FN(GetArenaMyCardInfo),
    CC_SCRIPT_FN(GetCombatFont),
    CC_SCRIPT_FN(SetOffline_ClearCombatMember),
    CC_SCRIPT_FN(SetOffline_SetSceneInfo),
    CC_SCRIPT_FN(SetOffline_PushCombatMember),
    CC_SCRIPT_FN(SetOffline_AddCombatRound),
    CC_SCRIPT_FN(SetOffline_PushCombatActionData),
    CC_SCRIPT_FN(SetOffline_PushCombatHitTarget),
    CC_SCRIPT_FN(SetOffline_SetDropData),
};
// The number must be changed along with the list. An entry lost or added by accident stops the
// build, but one name replaced by another goes unnoticed.
static_assert(std::size(kFunctions) == 53);

}  // namespace

const eng::script::BindingClass CScriptFuntionCombat::Functions{kTableName, kClassName, kFunctions};
