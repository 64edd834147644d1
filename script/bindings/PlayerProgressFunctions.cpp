// Player-data functions: quests and their prizes, achievements, their prizes and the queue
// of achievement animations.
#include <algorithm>
#include <optional>
#include <string>

#include "script/bindings/PlayerFunctionHelpers.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using cc::script::playerData;
using eng::script::Out;

CPlayerData* data() { return playerData(); }

// The achievement states whose prize can be taken.
constexpr int kAchievePrizeStates[] = {1, 2};

int GetQuestNum() { return data()->GetQuestCount(); }

std::optional<int> GetQuestIDByIndex(int index) {
    if (index < 0 || index >= data()->GetQuestCount()) return std::nullopt;
    return data()->GetQuestIDByIndex(index);
}

// The prize flag, the reward type, value 3, the four texts, values 2, 4 and 5, then the
// record's trailing flag; an unknown id gives an empty record's values.
void GetQuestInfoByID(Out& out, int id) {
    const sQuestInfo& info = data()->GetQuestInfoByID(id);
    const ClientQuestData& quest = info.quest;
    out.values(quest.value6, quest.value1, quest.value3, quest.texts[0].view(), quest.texts[1].view(),
               quest.texts[2].view(), quest.texts[3].view(), quest.value2, quest.value4, quest.value5, info.flag);
}

bool IsAnyTaskObtainable() { return data()->IsAnyTaskObtainable(); }
void ReqTaskCompleteWithID(int questId) { data()->RequestMsgQuestPrize(questId); }

int GetAchievementDataCount() { return int(data()->GetAchievementDataList().size()); }

// The id, values 3, 7, 1, 2, 4, 5 and 6, then texts 1, 5, 2, 3 and 4.
void GetAchieveDataInfoWithIndex(Out& out, int index) {
    const ClientAchievementData* achievement = data()->GetAchievementDataWithIndex(index);
    if (!achievement) return;
    const ClientAchievementData& a = *achievement;
    out.values(a.achievementId, a.value3, a.value7, a.value1, a.value2, a.value4, a.value5, a.value6,
               a.texts[0].view(), a.text5.view(), a.texts[1].view(), a.texts[2].view(), a.texts[3].view());
}

void RequestObtainAchPrizeWithID(int achievementId) { data()->RequestAchPrizeWithAchID(achievementId); }
int GetAchieveAniAchID() { return data()->GetFrontAchieveAnimationID(); }

// The first queued animation's name (its first text), taken off the queue; nothing when
// the queue is empty.
std::optional<std::string> GetPopFrontAchieveDataInfo() {
    const ClientAchievementData* front = data()->GetFrontAchieveAnimation();
    if (!front) return std::nullopt;
    std::string name(front->texts[0].view());
    data()->PopFrontAchieveAnimationData();
    return name;
}

void RequestAchievementList() { data()->RequestAchievementDataList(); }

bool GetIsObtainAchievePrize() {
    const auto& list = data()->GetAchievementDataList();
    return std::any_of(list.begin(), list.end(), [](const ClientAchievementData& a) {
        return std::find(std::begin(kAchievePrizeStates), std::end(kAchievePrizeStates), a.value7) !=
               std::end(kAchievePrizeStates);
    });
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetQuestNum),
    CC_SCRIPT_FN(GetQuestIDByIndex),
    CC_SCRIPT_FN(GetQuestInfoByID),
    CC_SCRIPT_FN(IsAnyTaskObtainable),
    CC_SCRIPT_FN(ReqTaskCompleteWithID),
    CC_SCRIPT_FN(GetAchievementDataCount),
    CC_SCRIPT_FN(GetAchieveDataInfoWithIndex),
    CC_SCRIPT_FN(RequestObtainAchPrizeWithID),
    CC_SCRIPT_FN(GetAchieveAniAchID),
    CC_SCRIPT_FN(GetPopFrontAchieveDataInfo),
    CC_SCRIPT_FN(RequestAchievementList),
    CC_SCRIPT_FN(GetIsObtainAchievePrize),
};

}  // namespace

const eng::script::BindingClass CScriptFuntionPlayerData::Progress{kTableName, kClassName, kFunctions};
