// Global functions: typed reads of the game tables. Rows by id go through the table's id
// index, rows by position through their place in the file; every cell is read through the
// checked accessor, so a missing row, key, column or a cell of another kind returns
// nothing.
#include <string>
#include <vector>

#include "res/GameTableManager.h"
#include "script/bindings/GlobalScriptFuntion.h"
#include "script/bindings/TableCells.h"

namespace {

using cc::script::CellKind;
using eng::script::Out;
using cc::script::TableColumn;
using cc::script::TableKey;

// Short names that keep the key and column lists below readable.
constexpr CellKind kInt = CellKind::Int;
constexpr CellKind kReal = CellKind::Real;
constexpr CellKind kText = CellKind::Text;

// Each entry is the script's key, the column it reads and the kind of cell expected there. The
// keys are what scripts pass in, so renaming one breaks its callers, and a column moved in the
// table file has to be moved here too.
constexpr TableKey kCardKeys[] = {
    {"Name", 1, kText},
    {"PortraitImage", 2, kText},
    {"CardImage", 3, kText},
    {"VocationIcon", 4, kText},
    {"VocationFrame", 5, kText},
    {"StarLv", 6, kInt},
    {"Vocation", 7, kInt},
    {"SmallFrameImage", 8, kText},
    {"BigFrameImage", 9, kText},
    {"ButtonVocationImage", 10, kText},
    {"GetSource", 11, kText},
    {"Leadership", 12, kInt},
    {"ExpType", 13, kInt},
    {"LvCeil", 14, kInt},
    {"HpBase", 15, kInt},
    {"HpFactorA", 16, kReal},
    {"HpFactorB", 17, kReal},
    {"AttackBase", 18, kInt},
    {"AttackFactorA", 19, kReal},
    {"AttackFactorB", 20, kReal},
    {"HighLvNum", 21, kInt},
    {"PassivityLvNum", 22, kInt},
    {"CaptainLvNum", 23, kInt},
    {"BaseExp", 24, kInt},
    {"BasePrice", 25, kInt},
    {"CommonSkillNum", 36, CellKind::IntOrText},
    {"EnhancedLv", 38, kInt},
    {"ChipNum", 39, kInt},
    {"CardBackground", 40, kText},
    {"CardActivationId", 41, CellKind::Split},
};

// The five activation id lists are columns 3 to 7.
constexpr int kFirstActivationColumn = 3;
// Sizes kActivationListKeys, so a sixth entry there would not compile until this is raised.
constexpr int kActivationLists = 5;

// The five count keys read the same columns, 3 to 7, as the lists in kActivationListKeys. A count
// and its items therefore come from one cell.
constexpr TableKey kActivationKeys[] = {
    {"ActivationGroupName", 1, kText},
    {"ActivationGroupInfo", 2, kText},
    {"ActivationIdCount1", 3, CellKind::SplitCount},
    {"ActivationIdCount2", 4, CellKind::SplitCount},
    {"ActivationIdCount3", 5, CellKind::SplitCount},
    {"ActivationIdCount4", 6, CellKind::SplitCount},
    {"ActivationIdCount5", 7, CellKind::SplitCount},
};

// Kept apart from kActivationKeys because these keys need an item index as well. Their reader uses
// only the column of an entry.
constexpr TableKey kActivationListKeys[kActivationLists] = {
    {"ActivationId1", kFirstActivationColumn + 0, kText},
    {"ActivationId2", kFirstActivationColumn + 1, kText},
    {"ActivationId3", kFirstActivationColumn + 2, kText},
    {"ActivationId4", kFirstActivationColumn + 3, kText},
    {"ActivationId5", kFirstActivationColumn + 4, kText},
};

constexpr TableKey kCombatSceneKeys[] = {
    {"BeginAreaImage", 1, kText}, {"BackgroundImage", 2, kText}, {"EndAreaImage", 3, kText},
    {"PushBGMFile", 4, kText},    {"FinalBGMFile", 5, kText},
};

// "All" has no column of its own; its kind selects the list passed as the last argument of
// pushKeyedCell. Columns 12 and 13, the heal hit effect and animation, are not in that list, so
// scripts read them by key. The gap shifts the positions: column 14 is the 12th value and column
// 26 the 24th.
constexpr TableKey kSkillEffectKeys[] = {
    {"TargetFirstEffect", 3, kText},    {"TargetFirstAnim", 4, kText},   {"DamageHitEffect", 10, kText},
    {"DamageHitAnim", 11, kText},       {"HealHitEffect", 12, kText},    {"HealHitAnim", 13, kText},
    {"HitPointType", 16, kInt},         {"HitSound", 23, kText},         {"BeforeSkillInterval", 25, kReal},
    {"AfterSkillInterval", 26, kReal},  {"All", 0, CellKind::All},
};

// "All": columns 1-11 and 14-26.
constexpr TableColumn kSkillEffectAll[] = {
    {1, kText},  {2, kText},  {3, kText},  {4, kText},  {5, kInt},   {6, kText},  {7, kText},  {8, kReal},
    {9, kInt},   {10, kText}, {11, kText}, {14, kReal}, {15, kInt},  {16, kInt},  {17, kText}, {18, kText},
    {19, kReal}, {20, kText}, {21, kText}, {22, kText}, {23, kText}, {24, kText}, {25, kReal}, {26, kReal},
};

constexpr TableKey kInitiativeSkillKeys[] = {
    {"Name", 2, kText},          {"Describe", 3, kText},
    {"LvCeil", 5, kInt},         {"FireRateBase", 6, kInt},
    {"SkillLevelUpRate", 13, kInt}, {"FireRateCoefficient", 7, CellKind::Split},
};

constexpr TableKey kPassiveSkillKeys[] = {{"Name", 1, kText}, {"Describe", 2, kText}};

constexpr TableKey kCaptainSkillKeys[] = {{"Name", 1, kText}, {"Describe", 2, kText}, {"SkillGrade", 10, kInt}};

constexpr TableKey kEquipmentKeys[] = {
    {"Name", 1, kText}, {"PortraitImage", 2, kText}, {"BaseFrameImage", 3, kText}, {"Type", 4, kInt}, {"Value", 5, kInt},
};

// The icon image in column 7 is not part of "All" and has to be read by its own key.
constexpr TableKey kSuitKeys[] = {
    {"Name", 1, kText},    {"Part1ID", 2, kInt},   {"Part2ID", 3, kInt}, {"Part3ID", 4, kInt},
    {"Part4ID", 5, kInt},  {"Part5ID", 6, kInt},   {"IconImage", 7, kText}, {"Source", 8, kText},
    {"EffectOn", 9, kText}, {"All", 0, CellKind::All},
};

// "All": Name, Source, EffectOn, then the five part ids.
constexpr TableColumn kSuitAll[] = {
    {1, kText}, {8, kText}, {9, kText}, {2, kInt}, {3, kInt}, {4, kInt}, {5, kInt}, {6, kInt},
};

constexpr TableKey kArenaRewardKeys[] = {
    {"RewardType", 1, kInt}, {"RewardArg", 2, kInt}, {"IconPic", 3, kText}, {"IconFramePic", 4, kText},
    {"RewardCondition", 5, kInt},
};
// Kept out of kArenaRewardKeys because it asks about the whole table and not about a cell of one
// row.
constexpr const char* kArenaRewardCountKey = "AllRewardNum";

// The order of a column list is the order in which the script receives the values, so a column
// inserted in the middle shifts the later results.
constexpr TableColumn kPlayerLevelColumns[] = {{1, kInt}, {2, kInt}, {3, kInt}, {4, kInt}, {5, kInt}, {6, kInt}};
constexpr int kCardLevelUpColumns = 4;
// Shared by the instance and the activity explanations; a change here affects both.
constexpr TableColumn kExplainColumns[] = {{1, kText}, {2, kText}};

constexpr TableColumn kCardEvolutionColumns[] = {
    {1, kInt},  {2, kInt},  {3, kInt},  {4, kInt},  {5, kText}, {6, kText}, {7, kText},
    {8, kText}, {9, kText}, {10, kInt}, {11, kInt}, {12, kInt}, {13, kInt}, {14, kInt},
};

// Columns 14 to 27 are skipped, so column 28 reaches the script as the 14th value.
constexpr TableColumn kPeerageColumns[] = {
    {1, kText}, {2, kText}, {3, kText}, {4, kText}, {5, kInt},  {6, kInt},  {7, kInt},
    {8, kInt},  {9, kInt},  {10, kInt}, {11, kInt}, {12, kInt}, {13, kInt}, {28, kText},
};

// Returns the listed cells of one row as separate values, or none when the id has no row.
void pushRowById(Out& out, int table, int id, std::span<const TableColumn> columns) {
    if (const LoadTable::Row* row = cc::script::tableRowById(table, id)) cc::script::pushCells(out, *row, columns);
}

void GetTableData_Card(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_CARDS, id, key, kCardKeys);
}

void GetTableData_CardActivation(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_ACTIVATION, id, key, kActivationKeys);
}

// Items count from 1.
void GetTableData_CardActivationItemIdByIndex(Out& out, int id, const char* key, int index) {
    // Finds which of the five list columns the key means; an unknown key ends the call below, as a
    // missing row does.
    const TableKey* list = cc::script::findKey(kActivationListKeys, key);
    const LoadTable::Row* row = cc::script::tableRowById(_TABLE_ACTIVATION, id);
    if (!list || !row) return;
    const char* text = row->GetString(list->column);
    if (!text) return;
    std::vector<std::string> items = cc::script::splitItems(text);
    // The lower bound is tested before the cast, since a negative index would turn into a huge
    // unsigned number. With three items, 1 to 3 are valid, while 0 and 4 return nothing.
    if (index < 1 || static_cast<size_t>(index) > items.size()) return;
    // Scripts count from 1 and the vector from 0, so index 1 reads element 0.
    out.text(items[static_cast<size_t>(index) - 1]);
}

void GetTableData_CombatScene(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_COMBAT_SCENE_INFO, id, key, kCombatSceneKeys);
}

// The additional column list serves the "All" key; tables without that key leave the argument out.
void GetTableData_SkillEffect(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_SKILL_EFFECT, id, key, kSkillEffectKeys, kSkillEffectAll);
}

void GetTableData_InitiativeSkill(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_INITIATIVE_SKILL, id, key, kInitiativeSkillKeys);
}

void GetTableData_PassiveSkill(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_PASSIVE_SKILL, id, key, kPassiveSkillKeys);
}

void GetTableData_CaptainSkill(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_CAPTAIN_SKILL, id, key, kCaptainSkillKeys);
}

void GetTableData_Player(Out& out, int id) { pushRowById(out, _TABLE_PLAYER_LEVELUP, id, kPlayerLevelColumns); }

void GetTableData_CardLevelUp(Out& out, int id, int column) {
    // The script names the column by number here, not by key, so the range is checked first: 1 to
    // 4 are read, 0 and 5 return nothing.
    if (column < 1 || column > kCardLevelUpColumns) return;
    if (const LoadTable::Row* row = cc::script::tableRowById(_TABLE_CARD_LEVELUP, id))
        cc::script::pushCell(out, *row, {column, kInt});
}

void GetTableData_Equipment(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_EQUIPMENT, id, key, kEquipmentKeys);
}

// With "All" the values follow kSuitAll and not the column order: the source, column 8, is the
// second value and the first part id, column 2, the fourth.
void GetTableData_Suit(Out& out, int id, const char* key) {
    cc::script::pushKeyedCell(out, _TABLE_SUIT, id, key, kSuitKeys, kSuitAll);
}

void GetTableData_ArenaReward(Out& out, int id, const char* key) {
    // Wrapping the key in a string_view compares the characters; two plain pointers would compare
    // addresses. For this key the id is ignored.
    if (std::string_view(key) == kArenaRewardCountKey) {
        if (const LoadTable* table = CGameTableManager::SharedManager()->GetTableData(_TABLE_ARENA_REWARD))
            out.number(table->GetRowCount());
        // Returns even when the table is missing, so the count key is never looked up as a cell
        // key.
        return;
    }
    cc::script::pushKeyedCell(out, _TABLE_ARENA_REWARD, id, key, kArenaRewardKeys);
}

// The row by its place in the file.
void GetTableData_CardMap(Out& out, int line) {
    // Only column 1 of the row is returned, as an integer.
    if (const LoadTable::Row* row = cc::script::tableRowAt(_TABLE_CARDMAP, line))
        cc::script::pushCell(out, *row, {1, kInt});
}

void GetTableData_InstanceExplain(Out& out, int id) { pushRowById(out, _TABLE_INSTANCE_EXPLAIN, id, kExplainColumns); }

void GetTableData_ActivityFbExplain(Out& out, int id) {
    pushRowById(out, _TABLE_ACTIVITY_FB_EXPLAIN, id, kExplainColumns);
}

void GetCardEvolutionInfo(Out& out, int id) { pushRowById(out, _TABLE_CARD_EVOLUTION, id, kCardEvolutionColumns); }

// Reads the military rank table, although the script function speaks of peerages.
void GetPeeragesInfo(Out& out, int id) { pushRowById(out, _TABLE_MILITARY_RANK, id, kPeerageColumns); }

// The number of tasks is the number of rows in the invite prize table. A missing table gives no
// value, which a script can tell from a table with 0 rows.
std::optional<int> GetInviteTaskNum() {
    const LoadTable* table = CGameTableManager::SharedManager()->GetTableData(_TABLE_INVITE_PRIZE);
    if (!table) return std::nullopt;
    return table->GetRowCount();
}

// A new table reader becomes visible to scripts only once it is listed here.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetTableData_Card),
    CC_SCRIPT_FN(GetTableData_CardActivation),
    CC_SCRIPT_FN(GetTableData_CardActivationItemIdByIndex),
    CC_SCRIPT_FN(GetTableData_CombatScene),
    CC_SCRIPT_FN(GetTableData_SkillEffect),
    CC_SCRIPT_FN(GetTableData_InitiativeSkill),
    CC_SCRIPT_FN(GetTableData_PassiveSkill),
    CC_SCRIPT_FN(GetTableData_CaptainSkill),
    CC_SCRIPT_FN(GetTableData_Player),
    CC_SCRIPT_FN(GetTableData_CardLevelUp),
    CC_SCRIPT_FN(GetTableData_Equipment),
    CC_SCRIPT_FN(GetTableData_Suit),
    CC_SCRIPT_FN(GetTableData_ArenaReward),
    CC_SCRIPT_FN(GetTableData_CardMap),
    CC_SCRIPT_FN(GetTableData_InstanceExplain),
    CC_SCRIPT_FN(GetTableData_ActivityFbExplain),
    CC_SCRIPT_FN(GetCardEvolutionInfo),
    CC_SCRIPT_FN(GetPeeragesInfo),
    CC_SCRIPT_FN(GetInviteTaskNum),
};

}  // namespace

// The names kTableName and kClassName resolve because a static member's initialiser is looked up
// in the scope of its class.
const eng::script::BindingClass CGlobalScriptFuntion::Tables{kTableName, kClassName, kFunctions};
