// Player-data functions: the arena (its header, battlefields with their fight reports,
// difficulties and teams, the mark exchange, the PvP teams and the arena-locked cards) and
// its requests, among them the playback of a recorded fight.
#include <ctime>
#include <optional>

#include "player/CombatDispatcherInterface.h"
#include "player/WallClock.h"
#include "script/bindings/PlayerFunctionHelpers.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using cc::script::cardId;
using cc::script::playerData;
using eng::script::Out;

// Looked up again for every call and not kept, so no pointer to the player data is stored in this
// file.
CPlayerData* data() { return playerData(); }

// The requests return nothing to the script. The getters further down read what the player data
// holds at the moment they are called.
void RequestArenaInfo() { data()->RequestArenaInfo(); }
void RequestArenaMarkRewardListInfo() { data()->RequestArenaMarkRewardListInfo(); }
void RequestCurrentArenaStatus() { data()->RequestCurrentArenaStatus(); }
void RequestArenaExit() { data()->RequestArenaExit(); }
void RequestCurrentArenaLockCard() { data()->RequestCurrentArenaLockCard(); }
// The second number is narrowed to a signed char, so only -128 to 127 arrive unchanged; 200 would
// become -56. The type is cast without a range check.
void RequestArenaEnter(int type, int value) { data()->RequestArenaEnter(eArenaType(type), static_cast<signed char>(value)); }
void RequestBuyArenaAttackCount(int count) { data()->RequestBuyArenaAttackCount(count); }
void RequestArenaEncouragement(int type) { data()->RequestArenaEncouragement(EncouragementType(type)); }
void RequestGetArenaMarkReward(int item) { data()->RequestGetArenaMarkReward(item); }
void JudgeCurrentArenaStatusRequestMsg() { data()->JudgeCurrentArenaStatusRequestMsg(); }

// The nine arena values, the number of battlefields, the further value, the time of the
// last encouragement and the mark balance.
void GetArenaBaseInfo(Out& out) {
    const sArenaHeader& header = data()->GetArenaHeader();
    // The order is what scripts rely on. The nine values take places 1 to 9, so the battlefield
    // count is the 10th result and the mark balance the 13th; another entry in the array would
    // shift all four that follow.
    for (int32_t value : header.values) out.number(value);
    out.values(data()->GetArenaBattlefieldCount(), header.furtherValue, header.encouragementTime, header.markBalance);
}

int GetArenaBattlefieldIndexByType(int type) { return data()->GetArenaBattlefieldIndexByType(type); }

void GetArenaBattlefieldInfo(Out& out, int index) {
    const sArenaBattlefieldInfo* field = data()->GetArenaBattlefieldInfo(index);
    // An index without a battlefield gives no values at all, not zeros.
    if (!field) return;
    // The sixth value is the number of fight reports, which bounds the report index a script can
    // use for this battlefield.
    out.values(field->arenaType, field->state, field->values[0], field->values[1], field->values[2],
               int(field->reports.size()));
}

void GetArenaDifficultyInfo(Out& out, int index, int difficulty) {
    const sArenaBattlefieldInfo* field = data()->GetArenaBattlefieldInfo(index);
    if (!field) return;
    // The argument is compared with the difficulty stored in each entry and is not a position in
    // the list.
    for (const sArenaDifficultyInfo& entry : field->difficulties) {
        if (entry.difficulty != difficulty) continue;
        out.values(entry.value1, entry.value2);
        // Ends at the first match, so the script gets one pair of values even if a difficulty
        // occurred twice. Without a match it gets nothing.
        return;
    }
}

// The report's value, the opponent's name, its two further values, the fight record id and
// the hour and minute of the fight in local time.
void GetArenaBattlefieldReportInfo(Out& out, int field, int report) {
    const sArenaBattlefieldReportInfo* info = data()->GetArenaBattlefieldReportInfo(field, report);
    if (!info) return;
    // The split into hour and minute follows the time zone of the device. The numbers are not
    // padded: a fight at 9:05 gives 9 and 5, and the script has to write the zero.
    const std::tm local = cc::LocalTime(static_cast<long long>(info->fightTime));
    out.values(info->value, info->opponentName, info->value1, info->value2, info->recordId, local.tm_hour,
               local.tm_min);
}

void GetArenaBattlefieldTeamMember(Out& out, int field, int slot) {
    // A card id travels as two numbers, low half first. A Lua number stored as a double holds
    // whole numbers exactly only up to 2 to the power of 53, so one combined 64-bit number could
    // lose digits. An empty slot pushes nothing.
    if (const card_id_t* id = data()->GetArenaBattlefieldTeamMember(field, slot)) out.values(id->low.get(), id->high.get());
}

int GetArenaMarkExchangeItemNum() { return data()->GetArenaMarkExchangeItemInfoNum(); }

// Turns a position in the sorted exchange list into the index that GetArenaMarkExchangeItemInfo
// takes. A script that shows the list in order calls this first for each row.
std::optional<int> GetArenaMarkExchangeItemInfoOrder(int position) {
    const int index = data()->GetArenaMarkExchangeItemInfoOrder(position);
    // A negative index means there is no such position; the script then gets nothing instead of a
    // number it might use as an index.
    if (index < 0) return std::nullopt;
    return index;
}

void GetArenaMarkExchangeItemInfo(Out& out, int index) {
    const sArenaMarkExchangeItemInfo* item = data()->GetArenaMarkExchangeItemInfo(index);
    if (!item) return;
    out.values(item->state, item->value, item->text1, item->text2, item->sortValue, item->further, item->itemId);
}

void GetBuyArenaAttcakCountInfo(Out& out) {
    // Reads the same header as GetArenaBaseInfo, but hands out the attack fields, which that
    // function leaves out.
    const sArenaHeader& header = data()->GetArenaHeader();
    out.values(header.attackCount, header.attackValues[0], header.attackValues[1]);
}

bool ArenaCardIsLock(uint32_t low, uint32_t high) { return data()->ArenaCardIsLock(cardId(low, high)); }

void GetPvPTeamMemberId(Out& out, int type, int slot) {
    const sPvPTeamMember* member = data()->GetPvPTeamMember(type, slot);
    if (!member) return;
    out.values(member->id.low.get(), member->id.high.get(), member->leaderFlag);
}

// A card of the card list that stands in any slot of any PvP team.
bool CardIsPvPTeamMember(uint32_t low, uint32_t high) {
    // The team check works on list indices, so the id is looked up first. A card not in the list
    // gives a negative index, and the order of the two conditions keeps that index out of the
    // second call.
    const int index = data()->GetCardIndexById(cardId(low, high));
    return index >= 0 && data()->CardIsPvPTeamMember(index, ARENA_TYPE_0);
}

void SetPvPTeamMember(int type, uint32_t low, uint32_t high, int slot, int leaderFlag) {
    // The order of the arguments changes: scripts give the type first, the player data takes the
    // card id first.
    data()->SetPvPTeamMember(cardId(low, high), type, slot, leaderFlag);
}

void RemovePvPTeamMember(int type, uint32_t low, uint32_t high) {
    data()->RemovePvPTeamMember(cardId(low, high), eArenaType(type));
}

void ClearPvPTeamMemberWithType(int type) { data()->ClearPvPTeamMemberWithType(eArenaType(type)); }

// A fight the combat dispatcher already holds is played at once; any other is asked for.
void RequestFightPlayback(int field, int report) {
    const sArenaBattlefieldReportInfo* info = data()->GetArenaBattlefieldReportInfo(field, report);
    if (!info) return;
    // The dispatcher looks records up by a long long, while the request below sends the id in its
    // stored form.
    const long long recordId = static_cast<long long>(info->recordId);
    cc::CombatDispatcherInterface* dispatcher = cc::GetCombatDispatcher();
    // Without a dispatcher the fight cannot be played from memory, so that case also takes the
    // request branch.
    if (dispatcher && dispatcher->GetPvPCombatRecord(recordId)) {
        dispatcher->PlayPvPCombatRecord(recordId);
    } else {
        data()->RequestFightPlayback(info->recordId);
    }
}

// An entry names just the function, so the function's name is also the script name. Renaming one
// here changes what scripts have to call.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(RequestArenaInfo),
    CC_SCRIPT_FN(RequestArenaMarkRewardListInfo),
    CC_SCRIPT_FN(RequestCurrentArenaStatus),
    CC_SCRIPT_FN(RequestArenaExit),
    CC_SCRIPT_FN(RequestCurrentArenaLockCard),
    CC_SCRIPT_FN(RequestArenaEnter),
    CC_SCRIPT_FN(RequestBuyArenaAttackCount),
    CC_SCRIPT_FN(RequestArenaEncouragement),
    CC_SCRIPT_FN(RequestGetArenaMarkReward),
    CC_SCRIPT_FN(JudgeCurrentArenaStatusRequestMsg),
    CC_SCRIPT_FN(GetArenaBaseInfo),
    CC_SCRIPT_FN(GetArenaBattlefieldIndexByType),
    CC_SCRIPT_FN(GetArenaBattlefieldInfo),
    CC_SCRIPT_FN(GetArenaDifficultyInfo),
    CC_SCRIPT_FN(GetArenaBattlefieldReportInfo),
    CC_SCRIPT_FN(GetArenaBattlefieldTeamMember),
    CC_SCRIPT_FN(GetArenaMarkExchangeItemNum),
    CC_SCRIPT_FN(GetArenaMarkExchangeItemInfoOrder),
    CC_SCRIPT_FN(GetArenaMarkExchangeItemInfo),
    CC_SCRIPT_FN(GetBuyArenaAttcakCountInfo),
    CC_SCRIPT_FN(ArenaCardIsLock),
    CC_SCRIPT_FN(GetPvPTeamMemberId),
    CC_SCRIPT_FN(CardIsPvPTeamMember),
    CC_SCRIPT_FN(SetPvPTeamMember),
    CC_SCRIPT_FN(RemovePvPTeamMember),
    CC_SCRIPT_FN(ClearPvPTeamMemberWithType),
    CC_SCRIPT_FN(RequestFightPlayback),
};

}  // namespace

// Uses the same table and class names as the card and selection groups, so scripts find all of
// them in one place.
const eng::script::BindingClass CScriptFuntionPlayerData::Arena{kTableName, kClassName, kFunctions};
