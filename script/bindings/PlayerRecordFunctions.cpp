// Player-data functions: the server list, the player record and the account requests.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "player/PlayerData.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using eng::script::Out;

CPlayerData* data() { return CPlayerData::SharedData(); }
const UserInfo* record() { return data()->GetUserInfo(); }

// The player record for an edit: the current one, or an empty one when none arrived yet.
UserInfo editableRecord() {
    // The edit works on a copy because record() hands out a const pointer. The shared data changes
    // when the caller passes the copy to SetUserInfo, so a function that edits the copy and leaves
    // out that call has no effect.
    const UserInfo* current = record();
    return current ? *current : UserInfo();
}

int GetGameServerNum() { return data()->GetGameServerCount(); }

void GetGameServerInfoByIndex(Out& out, int index) {
    const sGameServerInfo* server = data()->GetGameServerInfoByIndex(index);
    // An index without a server pushes no values at all, so the script sees nil for the id and
    // must test that before using the other seven.
    if (!server) return;
    out.values(server->id, server->name, server->ip, server->port, server->status, server->order, server->weight,
               server->enable);
}

int GetServerIndexByID(int id) { return data()->GetServerIndexByID(id); }

void SaveEverLoginedServerID(int id) {
    // One script call feeds the same id to both setters. Keep the pair together, or the saved id
    // and the login server id can differ.
    data()->SaveEverLoginedServerID(id);
    data()->setLoginServerId(id);
}

int GetEverLoginedServerID() { return data()->GetEverLoginedServerID(); }
std::string GetPlayerServerName() { return data()->GetPlayerServerName(); }

void GetUserBaseInfo(Out& out) {
    const UserInfo* info = record();
    if (!info) return;
    // The buffer is one byte longer than the field and zero-filled, so a name that fills its whole
    // array without a terminator still ends in one after the memcpy.
    char name[sizeof info->name + 1] = {};
    std::memcpy(name, info->name, sizeof info->name);
    // The 64-bit id goes out as decimal text because a double, Lua's usual number, holds whole
    // numbers exactly only up to 2^53; 9007199254740993 would arrive as 9007199254740992. The
    // longest value has 20 digits, which fits in 24 bytes with the terminator.
    char userId[24];
    std::snprintf(userId, sizeof userId, "%" PRIu64, info->userId.get());
    out.values(name, info->level, info->experience.get(), userId, info->experienceShown.get());
}

void GetUserGoldInfo(Out& out) {
    // Diamonds come before golds here, while GetGoldsAndDiamonds pushes golds first. Scripts read
    // the results by position, so neither order can be changed alone.
    if (const UserInfo* info = record()) out.values(info->diamonds.get(), info->golds.get(), info->goldInfo.get());
}

void GetGoldsAndDiamonds(Out& out) {
    if (const UserInfo* info = record()) out.values(info->golds.get(), info->diamonds.get());
}

void SetGoldsAndDiamonds(int golds, int diamonds) {
    // Starting from the whole record keeps the fields this function has no argument for, since
    // SetUserInfo is given a complete UserInfo.
    UserInfo info = editableRecord();
    info.golds.set(golds);
    info.diamonds.set(diamonds);
    data()->SetUserInfo(info);
}

void GetUserStaminaInfo(Out& out) {
    if (const UserInfo* info = record()) out.values(info->stamina.get(), info->staminaLimit.get());
}

void GetUserLeadershipInfo(Out& out) {
    if (const UserInfo* info = record()) out.values(info->leadership.get(), info->leadershipLimit.get());
}

void GetUserBuyStaminaInfo(Out& out) {
    if (const UserInfo* info = record())
        for (const auto& counter : info->staminaPurchases) out.number(counter.get());
}

void GetUserBuyBagInfo(Out& out) {
    const UserInfo* info = record();
    if (!info) return;
    // One number is pushed per counter and the purchase value follows last, so a change in the
    // array's size would move that value to another position for the scripts.
    for (const auto& counter : info->bagPurchases) out.number(counter.get());
    out.number(info->bagPurchaseValue);
}

void GetUserBuyFriendLimitInfo(Out& out) {
    const UserInfo* info = record();
    if (!info) return;
    for (const auto& counter : info->friendLimitPurchases) out.number(counter.get());
    out.number(info->friendLimitPurchaseValue);
}

void GetUserPeeragesInfo(Out& out) {
    if (const UserInfo* info = record())
        out.values(info->peerageValue1.get(), info->peerageValue2.get(), info->peerageAwardTaken,
                   info->peerageValue3.get(), info->peerageFlag != 0);
}

void GetUserLootInfo(Out& out) {
    if (const UserInfo* info = record()) out.values(info->lootCounter1, info->lootCounter2.get());
}

std::optional<uint32_t> GetUserPerfectChipInfo() {
    // Without a record the result is empty rather than 0, which lets a script tell "no record yet"
    // from "no chips".
    if (const UserInfo* info = record()) return info->perfectChips.get();
    return std::nullopt;
}

// The record's achievement points and the points of the current progress step.
void GetUserCurProgressAchievePoint(Out& out) {
    // The second value comes from the player data, not from the record, yet it too is held back
    // until a record exists.
    if (const UserInfo* info = record()) out.values(info->achievementPoints.get(), data()->GetAchievePointProgress());
}

void SetUserInfo(int level, int experience, int golds, int diamonds, int stamina, int staminaLimit,
                 int leadership, int leadershipLimit, int goldInfo) {
    UserInfo info = editableRecord();
    // The cast keeps the low 8 bits, so the level must lie in 0 to 255; 300 would be stored as 44.
    info.level = static_cast<uint8_t>(level);
    info.experience.set(static_cast<uint32_t>(experience));
    info.golds.set(golds);
    info.diamonds.set(diamonds);
    // Stamina, leadership and their limits are cut to 16 bits in the same way: 70000 would be
    // stored as 4464.
    info.stamina.set(static_cast<uint16_t>(stamina));
    info.staminaLimit.set(static_cast<uint16_t>(staminaLimit));
    info.leadership.set(static_cast<uint16_t>(leadership));
    info.leadershipLimit.set(static_cast<uint16_t>(leadershipLimit));
    info.goldInfo.set(static_cast<uint32_t>(goldInfo));
    data()->SetUserInfo(info);
}

// The request functions return no value, so the call itself tells a script nothing about the
// outcome.
void RequestUserInfo() { data()->RequestUserInfo(); }
void RequestTeamInfo() { data()->RequestTeamInfo(); }
void RequestCardInfo() { data()->RequestCardInfo(); }
void RequestEquipInfoAsk() { data()->RequestEquipInfoAsk(); }
void RequestPlayerData() { data()->RequestPlayerData(); }
void RequestUserAccount() { data()->ReqUserAccount(); }
// This check is called on the class and not through data(), so it needs neither the shared object
// nor a record.
bool CheckUserName(const char* name) { return CPlayerData::CheckUserName(name); }
// What a purchase costs and how many draws it buys; 0, 0 for a key that names none.
void GetBuyConfingValue(Out& out, std::string_view key) {
    // The zeros are what the script receives when the lookup leaves both variables untouched.
    int cost = 0;
    int count = 0;
    data()->GetBuyConfingValue(key, cost, count);
    out.values(cost, count);
}

unsigned GetPlayerLoginTime() { return data()->getLoginTime(); }
void ClearAllMsgCheckCode() { data()->ClearAllMsgRequestCheckCode(); }

// The number of instances, or a value of the current fight selection; other keys return
// nothing.
std::optional<double> GetPlayerInfo(const char* key) {
    // Keys are compared exactly, including case. Every result passes through a double, so
    // IsLastFbNode reaches the script as a number; Lua treats 0 as true, so the script has to
    // compare it with 0.
    if (std::strcmp(key, "FbCount") == 0) return data()->GetFbCount();
    if (std::strcmp(key, "FbId") == 0) return data()->getFbIndex();
    if (std::strcmp(key, "NodeId") == 0) return data()->getFbNodeIndex();
    if (std::strcmp(key, "NodeType") == 0) return data()->getFbNodeType();
    if (std::strcmp(key, "IsLastFbNode") == 0) return data()->getIsLastFbNode();
    return std::nullopt;
}

// The current fight selection; other keys change nothing.
void SetPlayerInfo(int value, const char* key) {
    // The value comes first and the key second. FbCount can be read through GetPlayerInfo but has
    // no branch here, so setting it changes nothing.
    if (std::strcmp(key, "FbId") == 0)
        data()->setFbIndex(value);
    else if (std::strcmp(key, "NodeId") == 0)
        data()->setFbNodeIndex(static_cast<unsigned>(value));
    else if (std::strcmp(key, "NodeType") == 0)
        data()->setFbNodeType(value);
    else if (std::strcmp(key, "IsLastFbNode") == 0)
        data()->setIsLastFbNode(value);
}

// Scripts reach the functions above through their entries here, so a new function needs one as
// well. The helpers data, record and editableRecord are left out.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetGameServerNum),
    CC_SCRIPT_FN(GetGameServerInfoByIndex),
    CC_SCRIPT_FN(GetServerIndexByID),
    CC_SCRIPT_FN(SaveEverLoginedServerID),
    CC_SCRIPT_FN(GetEverLoginedServerID),
    CC_SCRIPT_FN(GetPlayerServerName),
    CC_SCRIPT_FN(GetUserBaseInfo),
    CC_SCRIPT_FN(GetUserGoldInfo),
    CC_SCRIPT_FN(GetGoldsAndDiamonds),
    CC_SCRIPT_FN(SetGoldsAndDiamonds),
    CC_SCRIPT_FN(GetUserStaminaInfo),
    CC_SCRIPT_FN(GetUserLeadershipInfo),
    CC_SCRIPT_FN(GetUserBuyStaminaInfo),
    CC_SCRIPT_FN(GetUserBuyBagInfo),
    CC_SCRIPT_FN(GetUserBuyFriendLimitInfo),
    CC_SCRIPT_FN(GetUserPeeragesInfo),
    CC_SCRIPT_FN(GetUserLootInfo),
    CC_SCRIPT_FN(GetUserPerfectChipInfo),
    CC_SCRIPT_FN(GetUserCurProgressAchievePoint),
    CC_SCRIPT_FN(SetUserInfo),
    CC_SCRIPT_FN(RequestUserInfo),
    CC_SCRIPT_FN(RequestTeamInfo),
    CC_SCRIPT_FN(RequestCardInfo),
    CC_SCRIPT_FN(RequestEquipInfoAsk),
    CC_SCRIPT_FN(RequestPlayerData),
    CC_SCRIPT_FN(RequestUserAccount),
    CC_SCRIPT_FN(CheckUserName),
    CC_SCRIPT_FN(GetBuyConfingValue),
    CC_SCRIPT_FN(GetPlayerLoginTime),
    CC_SCRIPT_FN(ClearAllMsgCheckCode),
    CC_SCRIPT_FN(GetPlayerInfo),
    CC_SCRIPT_FN(SetPlayerInfo),
    // Registered a second time under the same name, as the scripts have always had it.
    CC_SCRIPT_FN(RequestEquipInfoAsk),
};

}  // namespace

const eng::script::BindingClass CScriptFuntionPlayerData::Record{kTableName, kClassName, kFunctions};
