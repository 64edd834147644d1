// Global functions that put a reward into the combat dispatcher, for fights whose reward the
// scripts know themselves.
#include <vector>

#include "combat/CombatDispatcher.h"
#include "engine/script/Binding.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Out;
using eng::script::Rest;

// The reward is emptied and takes the two base values and one card per table id (arguments
// 5 to 4+n, each a number; nothing changes when one is not).
void AddRewardCardData(Out& out, int value1, int value2, int count, Rest ids) {
    std::vector<int> tableIds;
    for (int i = 0; i < count; ++i) {
        const int at = ids.first() + i;
        if (!ids.isNumber(at)) {
            char text[256];
            eng::script::formatArgError(text, sizeof text, CGlobalScriptFuntion::kClassName, "AddRewardCardData", at,
                                        "Number");
            out.fail("%s", text);
            return;
        }
        tableIds.push_back(ids.integer(at));
    }
    cc::combat::sCombatReward& reward = CCombatDispatcher::SharedDispatcher()->Reward();
    reward = cc::combat::sCombatReward{};
    reward.value1 = value1;
    reward.value2 = static_cast<uint32_t>(value2);
    for (int tableId : tableIds) {
        sCardData card;
        card.id = card_id_t::none();
        card.tableId = tableId;
        card.level = 0;
        reward.cards.push_back(card);
    }
}

// The reward's equipment list becomes the numbers at arguments 3 to 2+n, up to the first
// argument that is not a number.
void AddRewardEquipmentData(int count, Rest ids) {
    std::vector<int>& equipment = CCombatDispatcher::SharedDispatcher()->Reward().equipment;
    equipment.clear();
    for (int i = 0; i < count && ids.isNumber(ids.first() + i); ++i) equipment.push_back(ids.integer(ids.first() + i));
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(AddRewardCardData),
    CC_SCRIPT_FN(AddRewardEquipmentData),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::CombatReward{kTableName, kClassName, kFunctions};
