// Player-data functions: the raffle and its drawn cards, purchases with diamonds (stamina,
// bag space, friend slots), stamina, the peerage award, and the usage reports the scripts
// record.
#include <ctime>
#include <string_view>

#include "player/PlayerPlatform.h"
#include "player/UserData.h"
#include "player/WallClock.h"
#include "script/bindings/PlayerFunctionHelpers.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using cc::script::playerData;
using eng::script::Out;

CPlayerData* data() { return playerData(); }

void RequestRaffleMessage(int kind) { data()->RequestRaffleMessage(RaffleType(kind)); }
int GetRaffleCount() { return data()->getRaffleCount(); }

// The drawn card's table id, the value after it, its star level and the four values that
// follow in the award record.
void GetRaffleCardInfo(Out& out, int index) {
    const sRaffleData* card = data()->GetRaffleCardInfoByIndex(index);
    if (!card) return;
    out.values(card->tableId, card->value1, card->starLv, card->value2, card->value3, card->value4, card->value5);
}

void RequestBuyStamina() { data()->RequestBuyStamina(); }
void RequestBuyBag() { data()->RequestBuyBag(); }
void RequestBuyFriendLimit() { data()->RequestBuyFriendLimit(); }
int GetCurrentStaminaCount() { return data()->getCurrentStaminaCount(); }

// The kind of the last peerage award (its golds and diamonds are already in the record).
int GetPeeragesAward() { return data()->GetPeeragesAward().awardType; }

void RequestPeeragesAward() { data()->RequestPeeragesAward(); }
void RequestPeeragesUp() { data()->RequestPeeragesUp(); }

// The report kinds the scripts name: the number added to the channel's hundred, and for
// the two daily ones, whose report is kept pending until it has been delivered, the stamp
// of the last delivery.
struct CollectKind {
    std::string_view name;
    int number;
    int (CPlayerData::*dailyStamp)() const;
};

constexpr CollectKind kCollectKinds[] = {
    {"COLLECT_DATA_TYPE_OPENGAME", 1, &CPlayerData::GetOpenGameStamp},
    {"COLLECT_DATA_TYPE_CLICKBEGIN", 2, &CPlayerData::GetLoginSuccessStamp},
    {"COLLECT_DATA_TYPE_REGISTERFINISH", 3, nullptr},
    {"COLLECT_DATA_TYPE_NEWCOMERFINISH", 4, nullptr},
    {"COLLECT_DATA_TYPE_ENTERFIRSTFB", 5, nullptr},
};

bool sameLocalDay(long long stamp, long long now) { return cc::LocalTime(stamp).tm_mday == cc::LocalTime(now).tm_mday; }

void AddCollectDataItem(std::string_view name) {
    for (const CollectKind& kind : kCollectKinds) {
        if (kind.name != name) continue;
        const int code = cc::GetPlayerPlatform()->GetReportChannel() * 100 + kind.number;
        if (kind.dailyStamp) {
            const int stamp = (data()->*kind.dailyStamp)();
            if (stamp != 0 && sameLocalDay(stamp, cc::WallSeconds())) return;
            data()->SetCollectDataType(code);
        }
        CUserData::sharedUserData()->AddCollectDataItem(code);
        return;
    }
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(RequestRaffleMessage),
    CC_SCRIPT_FN(GetRaffleCount),
    CC_SCRIPT_FN(GetRaffleCardInfo),
    CC_SCRIPT_FN(RequestBuyStamina),
    CC_SCRIPT_FN(RequestBuyBag),
    CC_SCRIPT_FN(RequestBuyFriendLimit),
    CC_SCRIPT_FN(GetCurrentStaminaCount),
    CC_SCRIPT_FN(GetPeeragesAward),
    CC_SCRIPT_FN(RequestPeeragesAward),
    CC_SCRIPT_FN(RequestPeeragesUp),
    CC_SCRIPT_FN(AddCollectDataItem),
};

}  // namespace

const eng::script::BindingClass CScriptFuntionPlayerData::Purchases{kTableName, kClassName, kFunctions};
