// Player-data functions: friends and friend requests, the candidate allies of an instance
// fight (friends and strangers), stamina gifts between friends, and the invitations with
// their prizes. Every index a script gives is checked against its list, negatives
// included; outside it a function returns nothing and a request is not sent.
#include <algorithm>
#include <climits>
#include <optional>

#include "events/GameEventSystem.h"
#include "res/GameTableManager.h"
#include "script/bindings/PlayerFunctionHelpers.h"
#include "script/bindings/ScriptFuntionPlayerData.h"
#include "script/bindings/TableCells.h"

namespace {

using cc::script::CellKind;
using cc::script::playerData;
using cc::script::TableColumn;
using cc::script::userIdText;
using eng::script::Out;

CPlayerData* data() { return playerData(); }

// Turns the negative answer an order lookup gives for "no entry" into no result at all, so a
// script never gets -1 as if it were an index: -1 gives nothing, 0 gives 0.
std::optional<int> presentIndex(int index) {
    if (index < 0) return std::nullopt;
    return index;
}

// --- what the lists show of a person ----------------------------------------------------

// The shown card: table id, level, star level, first attribute, the second and third of
// the card's three further values, then attributes two, three and four.
void pushShownCard(Out& out, const sFriendData* person) {
    // Callers hand over the lookup's result untested; a null person adds nothing, so the script
    // gets either all nine values or none.
    if (!person) return;
    // The values carry no names, so their order is the contract with the scripts. cardValues[0] is
    // left out on purpose of that contract, and attributes[0] stands apart from the other three
    // attributes.
    out.values(person->cardTableId, person->cardLevel, person->starLv, person->attributes[0], person->cardValues[1],
               person->cardValues[2], person->attributes[1], person->attributes[2], person->attributes[3]);
}

// Nine values for a candidate ally. The order differs from GetFriendInfo: the name comes first and
// sortValue fifth, and no user id is given, so a script cannot unpack both the same way.
void pushCandidate(Out& out, const sFriendData* person) {
    if (!person) return;
    out.values(person->name, person->cardName, person->value8, person->value16, person->sortValue,
               person->cardTableId, person->trailing[1], person->attributes[3], person->receiveState);
}

// --- friends ----------------------------------------------------------------------------

int GetFriendCount() { return data()->GetFriendCount(); }

// Takes a place in the display order and gives the index that GetFriendInfo and the other index
// functions take; the two numbers are not interchangeable.
std::optional<int> GetFriendIndexByOrder(int position) { return presentIndex(data()->GetFriendIndexByOrder(position)); }

// Unlike the lookup by order, this result does not pass through presentIndex, so a negative answer
// would reach the script as a number.
int GetFriendIndexById(long long id) { return data()->GetFriendIndexById(id); }

// Thirteen values, or none for an index without a friend. The user id goes out as decimal text, a
// form RequestAddFriend can read back for an id that is not negative.
void GetFriendInfo(Out& out, int index) {
    const sFriendData* person = data()->GetFriendInfo(index);
    if (!person) return;
    out.values(person->sortValue, person->name, person->cardName, person->value8, person->value16,
               person->cardTableId, userIdText(person->userId), person->trailing[2], person->status,
               person->giftTime, person->giftState, person->receiveTime, person->receiveState);
}

void GetFriendCardInfo(Out& out, int index) { pushShownCard(out, data()->GetFriendInfo(index)); }

int GetFriendAskItemCount() { return data()->GetFriendAskCount(); }

std::optional<int> GetFriendAskIndexByOrder(int position) {
    return presentIndex(data()->GetFriendAskIndexByOrder(position));
}

// The first eight values match those of GetFriendInfo, but from the ninth on they differ: two
// attributes and receiveState, eleven values in all.
void GetFriendAskInfo(Out& out, int index) {
    const sFriendData* person = data()->GetFriendAskListItem(index);
    if (!person) return;
    out.values(person->sortValue, person->name, person->cardName, person->value8, person->value16,
               person->cardTableId, userIdText(person->userId), person->trailing[2], person->attributes[1],
               person->attributes[2], person->receiveState);
}

void GetFriendAskCardInfo(Out& out, int index) { pushShownCard(out, data()->GetFriendAskListItem(index)); }

// A text that is no user id is answered at once, without asking the server.
void RequestAddFriend(const char* userId) {
    // Empty text, a sign, a space or a value above the signed 64-bit range ends in the prompt.
    // Leading zeros are accepted, so "007" asks for user 7.
    if (const std::optional<long long> id = cc::script::userIdFromText(userId)) {
        data()->RequestAddFriend(*id);
    } else {
        CGameEventSystem::SharedManager()->PushCommand(GED_SHOW_PROMPT, "UserIdError");
    }
}

void RequestDelFriend(int index) { data()->RequestDelFriend(index); }

// The script gives the index first, while the player data takes the answer first. Both are ints,
// so the compiler would not notice if the two were exchanged.
void RequsetAskForFriend(int index, int accept) { data()->RequsetAskForFriend(accept, index); }

void RequsetAddStranger(int index) {
    // The request goes by user id, so the index is resolved first. With no stranger there nothing
    // is sent and, unlike in RequestAddFriend, no prompt is shown.
    if (const sFriendData* stranger = data()->GetInviteStrangerListItem(index)) data()->RequestAddFriend(stranger->userId);
}

// A gift to (kind 1) or the gift received from (kind 0) the friend at that index.
void RequestGiftOrReciveStamina(int index, int kind) {
    const sFriendData* person = data()->GetFriendInfo(index);
    // Both tests come before the request, so no other kind number from a script is passed on and
    // the friend's user id is read only from an existing record.
    if (!person || (kind != STAMINA_STATUS_RECEIVED && kind != STAMINA_STATUS_GIVEN)) return;
    data()->RequestGiftOrReciveStamina(person->userId, kind);
}

int GetGiftStaminaCount() { return data()->getGiftStaminaCount(); }

void GetUserReciveFriendGiftCountInfo(Out& out) {
    // Without user info the script gets no values rather than two zeros, which would look like
    // real counts.
    if (const UserInfo* info = data()->GetUserInfo())
        out.values(info->friendGiftCounter1.get(), info->friendGiftCounter2.get());
}

// --- candidate allies -------------------------------------------------------------------

int GetInviteFriendListCount() { return data()->GetInviteFriendListCount(); }
int GetInviteStrangerListCount() { return data()->GetInviteStrangerListCount(); }

void GetInviteFriendListItem(Out& out, int index) { pushCandidate(out, data()->GetInviteFriendListItem(index)); }
// The index counts within the strangers alone, from 0. SetInviteFriendIndex counts on from the
// friend candidates, so the friend count must be added before this index is used there.
void GetInviteStrangerLisItem(Out& out, int index) { pushCandidate(out, data()->GetInviteStrangerListItem(index)); }
void GetInviteFriendCardInfo(Out& out, int index) { pushShownCard(out, data()->GetInviteFriendListItem(index)); }
void GetInviteStrangerCardInfo(Out& out, int index) { pushShownCard(out, data()->GetInviteStrangerListItem(index)); }

// Here -1 is a meaningful answer, no ally chosen, and is passed on as it is instead of being
// dropped as presentIndex would do.
int GetInviteFriendIndex() { return data()->getInviteIndex(); }

// The chosen candidate: an index into the friend candidates followed by the strangers, or
// -1 for none; any other value leaves the choice as it was.
void SetInviteFriendIndex(int index) {
    // With 3 friend candidates and 2 strangers, 0 to 2 choose a friend, 3 and 4 a stranger, and 5
    // is ignored. The counts are read at this moment only, so a choice made earlier is not tested
    // again here when the lists change.
    const int candidates = data()->GetInviteFriendListCount() + data()->GetInviteStrangerListCount();
    if (index >= -1 && index < candidates) data()->setInviteIndex(index);
}

int GetInviteCount() { return data()->getInviteCount(); }
int GetRequestInviteListIntervalTime() { return data()->GetRequestInviteListIntervalTime(); }
void RequestInviteFriend() { data()->RequestInviteFriend(); }
void RemoveInviteListItem() { data()->RemoveInviteFriendItem(); }

// --- invitations and their prizes ---------------------------------------------------------

constexpr int kInvitePrizeOpen = 1;
// These two columns are also listed in kInviteTaskColumns, so a change to the table's layout has
// to be made in both places.
constexpr int kPrizeTypeColumn = 1;
constexpr int kPrizeNeedColumn = 2;

// The cells GetInviteTaskInfo gives before the prize status. They are not in column order: column
// 9 stands between 1 and 2, and column 0 is not given.
constexpr TableColumn kInviteTaskColumns[] = {
    {1, CellKind::Int},  {9, CellKind::Int},  {2, CellKind::Int}, {3, CellKind::Text}, {4, CellKind::Text},
    {5, CellKind::Text}, {6, CellKind::Text}, {7, CellKind::Int}, {8, CellKind::Int},
};

void RequestInviteFriendInfo() { data()->RequestInviteFriendInfo(); }

void GetInviteFriendInfo(Out& out) {
    // The prize record is a reference, so there is no empty case: the script gets three values
    // even if RequestInviteFriendInfo has not been called yet.
    const ByInvitePrize& prize = data()->GetInvitePrize();
    out.values(prize.values[0], prize.values[1], prize.values[2]);
}

// A text that is no user id is answered as the server answers an unknown id.
void RequestInviteFriendPrize(const char* userId) {
    // Applies the same text test and shows the same prompt as RequestAddFriend; only the request
    // that follows differs.
    if (const std::optional<long long> id = cc::script::userIdFromText(userId)) {
        data()->RequestInviteFriendWithUserID(*id);
    } else {
        CGameEventSystem::SharedManager()->PushCommand(GED_SHOW_PROMPT, "UserIdError");
    }
}

void RequestInvitePrizeWithID(int prizeId) { data()->RequestInvitePrizeWithPrizeID(prizeId); }

// Every invited friend, whatever the invitation type.
int GetInviteFriendNum() {
    // Summed in 64 bits and limited afterwards, so large counts cannot wrap: two types of
    // 2000000000 each would give 2147483647, not a negative number.
    long long total = 0;
    for (int type = 0; type < CPlayerData::kInviteTypes; ++type) total += data()->GetInviteFriendNum(type);
    return static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
}

int GetInvitFriendNumWithInviteType(int type) { return data()->GetInviteFriendNum(type); }
// Read straight from the player data, not added up per type as in GetInviteFriendNum, so neither
// function should be assumed to stand in for the other.
int GetTotalInviteFriNum() { return data()->getTotalInvitFriendNum(); }
int GetInvitNeedUserLv() { return data()->getInvitNeedUserLvl(); }

void GetInviteTaskInfo(Out& out, int id) {
    const LoadTable::Row* row = cc::script::tableRowById(_TABLE_INVITE_PRIZE, id);
    // An unknown id or a row whose cells cannot be given ends the call here, so the status is
    // never added without the cells it belongs to.
    if (!row || !cc::script::pushCells(out, *row, kInviteTaskColumns)) return;
    out.number(data()->GetInvitePrizeStatusWithID(id));
}

bool GetIsAnyInvitePrizeObtainable() {
    // The loop has no upper bound of its own; the first position without a row ends it with false.
    for (int position = 0;; ++position) {
        const LoadTable::Row* row = cc::script::tableRowAt(_TABLE_INVITE_PRIZE, position);
        if (!row) return false;
        if (data()->GetInvitePrizeStatusWithID(position) != kInvitePrizeOpen) continue;
        const std::optional<int> type = row->GetInt(kPrizeTypeColumn);
        const std::optional<int> needed = row->GetInt(kPrizeNeedColumn);
        // The row's type picks which invitation count is compared. A need of 5 is met by 5 friends
        // of that type, while 4 moves on to the next row. A row lacking either number is passed
        // over, not taken as needing nobody.
        if (type && needed && data()->GetInviteFriendNum(*type) >= *needed) return true;
    }
}

// The functions this group offers to the scripts; a new function needs its own entry here besides
// its definition above.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetFriendCount),
    CC_SCRIPT_FN(GetFriendIndexByOrder),
    CC_SCRIPT_FN(GetFriendIndexById),
    CC_SCRIPT_FN(GetFriendInfo),
    CC_SCRIPT_FN(GetFriendCardInfo),
    CC_SCRIPT_FN(GetFriendAskItemCount),
    CC_SCRIPT_FN(GetFriendAskIndexByOrder),
    CC_SCRIPT_FN(GetFriendAskInfo),
    CC_SCRIPT_FN(GetFriendAskCardInfo),
    CC_SCRIPT_FN(RequestAddFriend),
    CC_SCRIPT_FN(RequestDelFriend),
    CC_SCRIPT_FN(RequsetAskForFriend),
    CC_SCRIPT_FN(RequsetAddStranger),
    CC_SCRIPT_FN(GetInviteFriendListCount),
    CC_SCRIPT_FN(GetInviteStrangerListCount),
    CC_SCRIPT_FN(GetInviteFriendListItem),
    CC_SCRIPT_FN(GetInviteStrangerLisItem),
    CC_SCRIPT_FN(GetInviteFriendCardInfo),
    CC_SCRIPT_FN(GetInviteStrangerCardInfo),
    CC_SCRIPT_FN(GetInviteFriendIndex),
    CC_SCRIPT_FN(SetInviteFriendIndex),
    CC_SCRIPT_FN(GetInviteCount),
    CC_SCRIPT_FN(GetRequestInviteListIntervalTime),
    CC_SCRIPT_FN(RequestInviteFriend),
    CC_SCRIPT_FN(RemoveInviteListItem),
    CC_SCRIPT_FN(GetGiftStaminaCount),
    CC_SCRIPT_FN(GetUserReciveFriendGiftCountInfo),
    CC_SCRIPT_FN(RequestGiftOrReciveStamina),
    CC_SCRIPT_FN(RequestInviteFriendInfo),
    CC_SCRIPT_FN(GetInviteFriendInfo),
    CC_SCRIPT_FN(RequestInviteFriendPrize),
    CC_SCRIPT_FN(RequestInvitePrizeWithID),
    CC_SCRIPT_FN(GetInviteFriendNum),
    CC_SCRIPT_FN(GetInvitFriendNumWithInviteType),
    CC_SCRIPT_FN(GetTotalInviteFriNum),
    CC_SCRIPT_FN(GetInvitNeedUserLv),
    CC_SCRIPT_FN(GetInviteTaskInfo),
    CC_SCRIPT_FN(GetIsAnyInvitePrizeObtainable),
};

}  // namespace

// The other player-data groups are built with the same table and class names, so a function name
// should appear in one group only.
const eng::script::BindingClass CScriptFuntionPlayerData::Friends{kTableName, kClassName, kFunctions};
