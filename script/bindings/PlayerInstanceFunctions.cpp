// Player-data functions: story instances and their stages, event instances, and entering a
// stage.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/WallClock.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using eng::script::Out;
using eng::script::Rest;

CPlayerData* data() { return CPlayerData::SharedData(); }

constexpr size_t kMaxFbName = 48;
constexpr int kNodeGroup = 5;  // id, name and three values per stage of AddFbInfo

// Joins the two bytes, low one first, and keeps the sign: 0x2C 0x01 gives 300, and 0xFF 0xFF gives
// -1.
int stageId(const uint8_t (&bytes)[2]) { return int16_t(eng::loadLittleEndian<uint16_t>(bytes)); }

void GetFbInfo(Out& out, int index) {
    const FbInfo* fb = data()->GetFbInfo(index);
    if (!fb) return;
    out.values(fb->name.view(), fb->stageCounts[0], fb->instanceId, fb->state, fb->stageCounts[1], fb->stageCounts[2]);
}

void GetFbNodeInfo(Out& out, int index, int node) {
    const FbStageInfo* stage = data()->GetFbNodeInfo(index, node);
    if (!stage) return;
    // Six values; value6 is also two bytes, low one first, but is read without a sign, so 0xFF
    // 0xFF gives 65535 here.
    out.values(stage->name.view(), stage->value1[0], stage->value3, stage->value4, stage->value2[0],
               int(eng::loadLittleEndian<uint16_t>(stage->value6)));
}

void ClearFbInfo() { data()->ClearFbInfo(); }

// The instance (id, name, state, and the difficulty whose stage table takes the stages),
// then one stage per group of five arguments: id, name, values 1, 2 and 3.
void AddFbInfo(int id, const char* name, int state, int difficulty, Rest rest) {
    FbInfo fb;
    fb.instanceId = static_cast<uint8_t>(id);
    const std::string_view text(name);
    fb.name.assign(text.substr(0, std::min(text.size(), kMaxFbName)), false);
    fb.state = static_cast<uint8_t>(state);
    // A difficulty outside the tables falls back to table 0, which keeps the array accesses below
    // within bounds.
    const int table = difficulty >= 0 && difficulty < int(FbInfo::kDifficulties) ? difficulty : 0;
    // A group is read only if all five arguments are there. With the first at 5 and the top at 14,
    // groups start at 5 and 10; with the top at 13 the second is left out.
    for (int at = rest.first(); at + kNodeGroup - 1 <= rest.top(); at += kNodeGroup) {
        // A wrong argument type or a full stage table ends the reading, but the stages already
        // taken stay and the instance is still added. Testing before a slot is taken keeps the
        // count equal to the filled stages.
        if (!rest.isNumber(at) || !rest.isText(at + 1) || !rest.isNumber(at + 2) || !rest.isNumber(at + 3) ||
            !rest.isNumber(at + 4) || fb.stageCounts[table] >= FbInfo::kStageCapacity) {
            break;
        }
        FbStageInfo& stage = fb.stages[table][fb.stageCounts[table]++];
        const int stageNumber = rest.integer(at);
        // Stored low byte first, the order stageId uses for event stages: 300 becomes 44 and 1.
        stage.stageId[0] = static_cast<uint8_t>(stageNumber);
        stage.stageId[1] = static_cast<uint8_t>(stageNumber >> 8);
        const std::string_view stageName(rest.text(at + 1));
        stage.name.assign(stageName.substr(0, std::min(stageName.size(), kMaxFbName)), false);
        stage.value1[0] = static_cast<uint8_t>(rest.integer(at + 2));
        stage.value2[0] = static_cast<uint8_t>(rest.integer(at + 3));
        stage.value3 = static_cast<uint8_t>(rest.integer(at + 4));
    }
    data()->AddFbInfo(fb);
}

void RequestMsgFbConfirm(bool confirm) { data()->RequestMsgFbConfirm(confirm); }

int GetActivityFbInfoCount() { return data()->GetActivityFbCount(); }

// The event instance's 32-bit value 2 counts seconds from the last event-instance answer:
// the number shown is what is left of it now, never below 0.
void pushActivityFb(Out& out, const EventFbInfo* fb) {
    if (!fb) return;
    // Both limits matter. With value2 at 600 and the answer at second 1000, second 1250 shows 350
    // and second 1700 shows 0. If the clock is set back to 900, elapsed is -100 and counts as 0,
    // so 600 is shown and not 700.
    const long long elapsed = cc::WallSeconds() - static_cast<long long>(data()->getRequestActivityFbTime());
    const long long left = std::max(0LL, static_cast<long long>(fb->value2) - std::max(0LL, elapsed));
    out.values(fb->instanceId, fb->name.view(), fb->value1, left, int(fb->stages.size()));
}

void GetActivityFbInfoItemByIndex(Out& out, int position) {
    // The order lookup gives an instance id, not a list index, so the record is then fetched by
    // id; a negative id means no entry and the script gets nothing.
    const int id = data()->GetActivityFbIdIndexByOrder(position);
    if (id >= 0) pushActivityFb(out, data()->GetActivityFbInfoItemByFbId(id));
}

void GetActivityFbInfoItemByFbId(Out& out, int id) { pushActivityFb(out, data()->GetActivityFbInfoItemByFbId(id)); }

void GetActivityFbNodeInfoByFbId(Out& out, int id, int node) {
    // The lookup takes the instance id and the stage's place within it; without such a stage the
    // script gets no values instead of five.
    const EventFbStageInfo* stage = data()->GetActivityFbNodeInfo(id, node);
    if (!stage) return;
    out.values(stageId(stage->stageId), stage->name.view(), stage->value1, stage->value2, stage->value4[0]);
}

void RequestUpdateActivityFbInfo() { data()->RequestUpdateActivityFbInfo(); }

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetFbInfo),
    CC_SCRIPT_FN(GetFbNodeInfo),
    CC_SCRIPT_FN(ClearFbInfo),
    CC_SCRIPT_FN(AddFbInfo),
    CC_SCRIPT_FN(RequestMsgFbConfirm),
    CC_SCRIPT_FN(GetActivityFbInfoCount),
    CC_SCRIPT_FN(GetActivityFbInfoItemByIndex),
    CC_SCRIPT_FN(GetActivityFbInfoItemByFbId),
    CC_SCRIPT_FN(GetActivityFbNodeInfoByFbId),
    CC_SCRIPT_FN(RequestUpdateActivityFbInfo),
};

}  // namespace

// Shares its table and class names with the other player-data groups, so these function names must
// stay distinct from theirs.
const eng::script::BindingClass CScriptFuntionPlayerData::Instances{kTableName, kClassName, kFunctions};
