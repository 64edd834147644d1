// Player-data functions: the card list, locks, captain skills, and the sale, fusion and
// evolution selections.
#include <algorithm>
#include <set>

#include "script/bindings/PlayerFunctionHelpers.h"
#include "res/GameTableManager.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using eng::script::Out;

// The card table's base price column.
constexpr int kCardColumnBasePrice = 25;

// Fetched for each call and not stored, so the functions share no state except the player data
// itself.
CPlayerData* data() { return CPlayerData::SharedData(); }

using cc::script::cardId;

int GetCardCount() { return data()->GetCardCount(); }

void GetCardInfo(Out& out, int index) {
    // An index without a card gives no values. Otherwise thirteen follow in a fixed order, with
    // the two id halves in places 7 and 8. The star level is not among them.
    const sCardData* card = data()->GetCardInfo(index);
    if (!card) return;
    out.values(card->tableId, card->level, card->combat1, card->combat2, card->value32, card->value16,
               card->id.low.get(), card->id.high.get(), card->combat3, card->combat4, card->captainSkill,
               card->learnSkill, card->finalValue);
}

// Ids come from scripts as two halves, while the selection functions below take list indices. This
// is the step from one to the other.
int GetCardIndexById(uint32_t low, uint32_t high) { return data()->GetCardIndexById(cardId(low, high)); }
int GetCardIndexByOrder(int orderType, int position) { return data()->GetCardIndexByOrder(orderType, position); }
int GetCardTeamIndexByOrder(int orderType, int position) {
    return data()->GetCardTeamIndexByOrder(orderType, position);
}

void ClearCard() { data()->ClearCard(); }

// A card made by a script: its further combat values repeat the first two, it has no
// captain or learnable skill, and its star level comes from its card table row.
void AddCard(uint32_t low, uint32_t high, int tableId, int level, int value32, int value16, int combat1,
             int combat2) {
    // Sets each field that GetCardInfo reports, so a field added there needs a value here as well.
    sCardData card;
    card.id = cardId(low, high);
    card.tableId = tableId;
    card.level = level;
    // Derived from the table id and not passed in, so a script cannot give a card a star level
    // that contradicts its table row.
    card.starLv = CPlayerData::CardStarLevel(tableId);
    card.value32 = value32;
    card.value16 = value16;
    card.combat1 = card.combat3 = combat1;
    card.combat2 = card.combat4 = combat2;
    // -1 stands for no skill, here and in the next line.
    card.captainSkill = -1;
    card.learnSkill = -1;
    card.finalValue = 0;
    data()->AddCardInfo(card);
}

// Returns a number and not a boolean. In Lua 0 counts as true, so a script has to compare the
// result with 1 and must not test it directly.
int CardIsLock(uint32_t low, uint32_t high) { return data()->CardIsLock(cardId(low, high)) ? 1 : 0; }
void SetCardLock(uint32_t low, uint32_t high, int locked) { data()->SetCardLock(cardId(low, high), locked != 0); }
// SetCardLock above only passes the change to the player data; writing the file is a call of its
// own for the script.
void WriteLockCardIdToFile() { data()->WriteCardLockToFile(); }

int GetCardCollectionCount() { return data()->GetCardCollectionCount(); }
int CheckCardInCollectionByID(int id) { return data()->CheckCardInCollectionByID(id); }
void SaveCardCollectionToFile() { data()->SaveCardCollectionToFile(); }

void SetCardLearnableSkill(int index, int skill) { data()->SetCardLearnableSkill(index, skill); }
void SetCardCaptainSkill(int index, int skill) { data()->SetCardCaptainSkill(index, skill); }

// Learns the skill that SetCardLearnableSkill put on the card.
void RequestCaptainLearnSkill(int index) {
    // The skill is read from the card and not taken from the script, so SetCardLearnableSkill has
    // to come first. An index without a card sends no request.
    if (const sCardData* card = data()->GetCardInfo(index)) data()->RequestCaptainLearnSkill(index, card->learnSkill);
}

void ResetCaptainLearnSkill(int index, int value) { data()->ResetCaptainLearnSkill(index, value); }
int GetMaxFreeTimesToResetCapSkill() { return data()->getMaxFreeTimesToResetCapSkill(); }

int GetCurrentFreeTimesToResetCapSkill() {
    const UserInfo* info = data()->GetUserInfo();
    // Without user info no reset counts as used, so the full allowance is reported.
    long long used = info ? info->usedFreeResets.get() : 0;
    // Never below zero: with an allowance of 3 and 1 used the result is 2, with 5 used it is 0 and
    // not -2. The 0LL gives std::max two arguments of the same type.
    return static_cast<int>(std::max(0LL, data()->getMaxFreeTimesToResetCapSkill() - used));
}

int GetDiamondForResetCaptainSkill() { return data()->getDiamondForResetCaptainSkill(); }

// --- sale -----------------------------------------------------------------------------

void AddSaleCard(int index) { data()->AddSaleCard(index); }
void RemoveSaleCard(int index) { data()->RemoveSaleCard(index); }
void ClearSaleCardList() { data()->ClearSaleCardList(); }
int GetSaleCardCount() { return data()->GetSaleCardAmount(); }
// The length of the sorted order, and the bound for the positions that GetSaleCardTableIDByIndex
// accepts.
int GetSaleCardOrderAmount() { return data()->GetSaleCardOrderAmount(); }

// The order is built for the current sale set, so a position is never read from an order
// of an earlier set.
void GetSaleCardTableIDByIndex(Out& out, int position) {
    // Positions outside the order push nothing, and the check keeps them from reaching the lookup.
    if (position < 0 || position >= data()->GetSaleCardOrderAmount()) return;
    // Two steps: the position gives an index into the card list, and that index gives the card.
    if (const sCardData* card = data()->GetCardInfo(data()->GetSaleCardIdByOrderIndex(position)))
        out.values(card->tableId, card->level);
}

void GetSaleCardAmountAndTotalPrice(Out& out) {
    // Summed in 64 bits, since many prices of 32 bits can exceed an int together.
    long long total = 0;
    for (int index : data()->GetSaleCardList()) {
        const sCardData* card = data()->GetCardInfo(index);
        // One card that cannot be priced ends the function without any values, so a script never
        // sees a total that leaves cards out. The same goes for a missing table row or price.
        if (!card) return;
        const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDS, card->tableId);
        std::optional<int32_t> basePrice = row ? row->GetInt(kCardColumnBasePrice) : std::nullopt;
        if (!basePrice) return;
        // The base price plus a tenth of it per level. The product is formed before the division,
        // which drops the fraction: base 105 at level 3 gives 105 + 315 / 10 = 136, while dividing
        // first would give 135. The cast keeps the product from overflowing 32 bits.
        total += *basePrice + static_cast<long long>(*basePrice) * card->level / 10;
    }
    // An empty sale set passes the loop untouched and gives 0 and 0.
    out.values(data()->GetSaleCardAmount(), total);
}

void GetSaleCardHigherCertainStarAmount(Out& out, int star) {
    int highest = 0;
    for (int index : data()->GetSaleCardList()) {
        const sCardData* card = data()->GetCardInfo(index);
        if (!card) return;
        // The result is the highest star level that reaches the limit, not a number of cards. For
        // levels 3, 5 and 4 and the limit 4 it is 5; if no card reaches the limit it is 0.
        if (card->starLv >= star) highest = std::max(highest, card->starLv);
    }
    out.number(highest);
}

void RequestSoldCard() { data()->RequestSoldCard(); }

// --- fusion and evolution --------------------------------------------------------------

void pushIndices(Out& out, const std::set<int>& indices) {
    // The count goes first, so a script knows how many numbers follow. The set is sorted and free
    // of duplicates: indices 7 and 2 arrive as 2, 2, 7, and an empty set as a single 0.
    out.number(static_cast<lua_Number>(indices.size()));
    for (int index : indices) out.number(index);
}

void SetFusionMainCardByIndex(int index) { data()->SetFusionMainCardByIndex(index); }
int GetFusionMainCardIndex() { return data()->GetFusionMainCardIndex(); }
void GetMaterialCardList(Out& out) { pushIndices(out, data()->GetMaterialCardList()); }
void ClearMaterialCardList() { data()->ClearMaterialCardList(); }
void AddMaterialCard(int index) { data()->AddMaterialCard(index); }
void RemoveMaterialCard(int index) { data()->RemoveMaterialCard(index); }
bool HasMaterialCard(int index) { return data()->HasMaterialCard(index); }
// The temporary set has its own add, remove and clear functions. Changes made through them do not
// go through the functions of the material set above.
void GetMaterialCardListTemp(Out& out) { pushIndices(out, data()->GetMaterialCardListTemp()); }
void ClearMaterialCardListTemp() { data()->ClearMaterialCardListTemp(); }
void AddMaterialCardTemp(int index) { data()->AddMaterialCardTemp(index); }
void RemoveMaterialCardTemp(int index) { data()->RemoveMaterialCardTemp(index); }
void InitMaterialCardListTemp() { data()->InitMaterialCardListTemp(); }

// Over the temporary set: how many cards reach the star level, and the highest of them.
void GetMaterialCardHigherCertainStarAmount(Out& out, int star) {
    int count = 0;
    int highest = 0;
    for (int index : data()->GetMaterialCardListTemp()) {
        const sCardData* card = data()->GetCardInfo(index);
        // A card that cannot be found is skipped here, whereas the sale version gives up without a
        // result.
        if (!card || card->starLv < star) continue;
        ++count;
        highest = std::max(highest, card->starLv);
    }
    // Both values are pushed in every case. For levels 3, 4 and 5 and the limit 4 they are 2 and
    // 5; without a match they are 0 and 0.
    out.values(count, highest);
}

void RequestCardFusion() { data()->RequestCardFusion(); }
void ClearEvolveMaterials() { data()->ClearEvolveMaterials(); }
// Evolution materials are placed by slot, unlike the fusion materials, which form a plain set of
// card indices.
void AddEvolveMaterial(int slot, int index) { data()->AddEvolveMaterial(slot, index); }
// Takes the slot and not the card index; CardIsEvolveMaterial next to it takes the card index.
// Mixing them up compiles, as both are plain ints.
void RemoveEvolveMaterial(int slot) { data()->RemoveEvolveMaterial(slot); }
bool CardIsEvolveMaterial(int index) { return data()->CardIsEvolveMaterial(index); }
int GetEvolveMaterialByIndex(int slot) { return data()->GetEvolveMaterialByIndex(slot); }
// The function name is the script name, so its spelling has to stay. The player data calls the
// same request RequestMsgEvolvedCard.
void ReqestCardEvolutionAsk(int index, int mode) { data()->RequestMsgEvolvedCard(index, mode); }
void RequestCardDecompose(int index) { data()->RequestCardDecompose(index); }

// Functions that work on the card list itself; those that build up a selection of cards are in the
// second table.
constexpr eng::script::BoundFunction kCards[] = {
    CC_SCRIPT_FN(GetCardCount),
    CC_SCRIPT_FN(GetCardInfo),
    CC_SCRIPT_FN(GetCardIndexById),
    CC_SCRIPT_FN(GetCardIndexByOrder),
    CC_SCRIPT_FN(GetCardTeamIndexByOrder),
    CC_SCRIPT_FN(ClearCard),
    CC_SCRIPT_FN(AddCard),
    CC_SCRIPT_FN(CardIsLock),
    CC_SCRIPT_FN(SetCardLock),
    CC_SCRIPT_FN(WriteLockCardIdToFile),
    CC_SCRIPT_FN(GetCardCollectionCount),
    CC_SCRIPT_FN(CheckCardInCollectionByID),
    CC_SCRIPT_FN(SaveCardCollectionToFile),
    CC_SCRIPT_FN(SetCardLearnableSkill),
    CC_SCRIPT_FN(SetCardCaptainSkill),
    CC_SCRIPT_FN(RequestCaptainLearnSkill),
    CC_SCRIPT_FN(ResetCaptainLearnSkill),
    CC_SCRIPT_FN(GetMaxFreeTimesToResetCapSkill),
    CC_SCRIPT_FN(GetCurrentFreeTimesToResetCapSkill),
    CC_SCRIPT_FN(GetDiamondForResetCaptainSkill),
};

constexpr eng::script::BoundFunction kSelections[] = {
    CC_SCRIPT_FN(AddSaleCard),
    CC_SCRIPT_FN(RemoveSaleCard),
    CC_SCRIPT_FN(ClearSaleCardList),
    CC_SCRIPT_FN(GetSaleCardCount),
    CC_SCRIPT_FN(GetSaleCardOrderAmount),
    CC_SCRIPT_FN(GetSaleCardTableIDByIndex),
    CC_SCRIPT_FN(GetSaleCardAmountAndTotalPrice),
    CC_SCRIPT_FN(GetSaleCardHigherCertainStarAmount),
    CC_SCRIPT_FN(RequestSoldCard),
    CC_SCRIPT_FN(SetFusionMainCardByIndex),
    CC_SCRIPT_FN(GetFusionMainCardIndex),
    CC_SCRIPT_FN(GetMaterialCardList),
    CC_SCRIPT_FN(ClearMaterialCardList),
    CC_SCRIPT_FN(AddMaterialCard),
    CC_SCRIPT_FN(RemoveMaterialCard),
    CC_SCRIPT_FN(HasMaterialCard),
    CC_SCRIPT_FN(GetMaterialCardListTemp),
    CC_SCRIPT_FN(ClearMaterialCardListTemp),
    CC_SCRIPT_FN(AddMaterialCardTemp),
    CC_SCRIPT_FN(RemoveMaterialCardTemp),
    CC_SCRIPT_FN(InitMaterialCardListTemp),
    CC_SCRIPT_FN(GetMaterialCardHigherCertainStarAmount),
    CC_SCRIPT_FN(RequestCardFusion),
    CC_SCRIPT_FN(ClearEvolveMaterials),
    CC_SCRIPT_FN(AddEvolveMaterial),
    CC_SCRIPT_FN(RemoveEvolveMaterial),
    CC_SCRIPT_FN(CardIsEvolveMaterial),
    CC_SCRIPT_FN(GetEvolveMaterialByIndex),
    CC_SCRIPT_FN(ReqestCardEvolutionAsk),
    CC_SCRIPT_FN(RequestCardDecompose),
};

}  // namespace

// Both groups carry the same table and class names and differ just in their functions, so a script
// sees no border between them.
const eng::script::BindingClass CScriptFuntionPlayerData::Cards{kTableName, kClassName, kCards};
const eng::script::BindingClass CScriptFuntionPlayerData::Selections{kTableName, kClassName, kSelections};
