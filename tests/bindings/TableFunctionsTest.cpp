// The game-table functions of Global on small tables: keyed cells of each kind, lists
// split at "|", the "All" keys, rows by position, counts, and nothing for missing rows,
// keys, indices and cells of another kind.
#include <gtest/gtest.h>

#include "BindingsFixture.h"

namespace {

// SetUp runs again before each test, so both the base set-up and the loading of the tables are
// repeated. The base part comes first because loadTables belongs to the base fixture and works on
// what it has prepared.
class TableFunctionsTest : public cc::testing::BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        loadTables();
    }
};

// One script expression and the text that eval must give for it. Strings appear in single quotes,
// numbers bare, several results are joined by a comma and a space, no result at all reads "none",
// and a raised error starts with "error: ".
struct Case {
    const char* expression;
    const char* expected;
};

// Each row reads one cell by id and column key. The kind of the cell decides the form of the
// result: StarLv gives the bare number 106, while CommonSkillNum gives the text '3'. A list cell
// returns its item count first and then the items as texts, so CardActivationId gives 3 and then
// '7', '8', '9'. An empty list counts as 0, not as none, as ActivationIdCount3 shows.
TEST_F(TableFunctionsTest, KeyedCells) {
    const Case cases[] = {
        {"Global:GetTableData_Card(1001, 'Name')", "'Knight'"},
        {"Global:GetTableData_Card(1001, 'StarLv')", "106"},
        {"Global:GetTableData_Card(1001, 'HpFactorA')", "16.5"},
        {"Global:GetTableData_Card(1001, 'BasePrice')", "125"},
        {"Global:GetTableData_Card(1001, 'CommonSkillNum')", "'3'"},
        {"Global:GetTableData_Card(1001, 'ChipNum')", "139"},
        {"Global:GetTableData_Card(1001, 'CardBackground')", "'text40'"},
        {"Global:GetTableData_Card(1001, 'CardActivationId')", "3, '7', '8', '9'"},
        {"Global:GetTableData_Card(1001, 'NoSuchKey')", "none"},
        {"Global:GetTableData_Card(1002, 'Name')", "none"},
        {"Global:GetTableData_CardActivation(5, 'ActivationGroupName')", "'Guard'"},
        {"Global:GetTableData_CardActivation(5, 'ActivationIdCount1')", "2"},
        {"Global:GetTableData_CardActivation(5, 'ActivationIdCount3')", "0"},
        {"Global:GetTableData_CardActivation(5, 'ActivationIdCount4')", "3"},
        {"Global:GetTableData_SkillEffect(300, 'TargetFirstEffect')", "'s3'"},
        {"Global:GetTableData_SkillEffect(300, 'HitPointType')", "16"},
        {"Global:GetTableData_SkillEffect(300, 'AfterSkillInterval')", "26.25"},
        {"Global:GetTableData_Suit(9, 'Part3ID')", "3"},
        {"Global:GetTableData_Suit(9, 'EffectOn')", "'Attack+5'"},
        {"Global:GetTableData_Equipment(4, 'Name')", "'Sword'"},
        // Column 4 of this table holds a text where a number belongs.
        {"Global:GetTableData_Equipment(4, 'Type')", "none"},
        {"Global:GetTableData_ArenaReward(2, 'RewardArg')", "10"},
        {"Global:GetTableData_ArenaReward(-7, 'AllRewardNum')", "3"},
        {"Global:GetTableData_CombatScene(1, 'BackgroundImage')", "none"},  // empty table
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed expression tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

// The index base differs between functions. List items and level columns count from 1:
// ActivationId1 holds '11' and '12', so 1 and 2 answer while 0, 3 and -1 give none. CardMap counts
// from 0, so position 2 is the third row. The 'All' key returns the row as separate results;
// select(11, ...) keeps results 11 to 24, which is 14 values and ends with the 26.25 that
// AfterSkillInterval gives alone.
TEST_F(TableFunctionsTest, ListsRowsAndCounts) {
    const Case cases[] = {
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId1', 0)", "none"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId1', 1)", "'11'"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId1', 2)", "'12'"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId1', 3)", "none"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId1', -1)", "none"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId4', 3)", "'43'"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId3', 1)", "none"},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId6', 1)", "none"},
        {"Global:GetTableData_CardLevelUp(1, 1)", "10"},
        {"Global:GetTableData_CardLevelUp(1, 4)", "40"},
        {"Global:GetTableData_CardLevelUp(1, 5)", "none"},
        {"Global:GetTableData_CardLevelUp(1, 0)", "none"},
        {"Global:GetTableData_CardMap(0)", "1001"},  // by position, not by id
        {"Global:GetTableData_CardMap(2)", "1003"},
        {"Global:GetTableData_CardMap(3)", "none"},
        {"Global:GetTableData_Suit(9, 'All')", "'Dragon', 'Arena', 'Attack+5', 1, 2, 3, 4, 5"},
        {"select('#', Global:GetTableData_SkillEffect(300, 'All'))", "24"},
        {"select(11, Global:GetTableData_SkillEffect(300, 'All'))",
         "'s11', 14.25, 15, 16, 's17', 's18', 19.25, 's20', 's21', 's22', 's23', 's24', 25.25, 26.25"},
        {"Global:GetPeeragesInfo(2)",
         "'r1', 'r2', 'r3', 'r4', 50, 60, 70, 80, 90, 100, 110, 120, 130, 'r28'"},
        {"Global:GetPeeragesInfo(3)", "none"},
        {"Global:GetInviteTaskNum()", "2"},
        {"Global:GetTableData_Player(1)", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

// The receiver counts as Param 1, so with the colon call the id is Param 2 and the key Param 3.
// The dot call puts 1001 in the receiver's place and 'Name' in the id's place; both are wrong, and
// the message names the first. A numeric string such as '1001' is refused too, although Lua's own
// arithmetic would convert it.
TEST_F(TableFunctionsTest, ArgumentErrors) {
    const Case cases[] = {
        {"Global.GetTableData_Card(1001, 'Name')",
         "error: ToLua Error 'CGlobalScriptFuntion::GetTableData_Card' Param 1 is not Global."},
        {"Global:GetTableData_Card('1001', 'Name')",
         "error: ToLua Error 'CGlobalScriptFuntion::GetTableData_Card' Param 2 is not Number."},
        {"Global:GetTableData_Card(1001)",
         "error: ToLua Error 'CGlobalScriptFuntion::GetTableData_Card' Param 3 is not String."},
        {"Global:GetTableData_CardActivationItemIdByIndex(5, 'ActivationId1')",
         "error: ToLua Error 'CGlobalScriptFuntion::GetTableData_CardActivationItemIdByIndex' Param 4 is not Number."},
        {"Global:GetTableData_CardLevelUp(1, '1')",
         "error: ToLua Error 'CGlobalScriptFuntion::GetTableData_CardLevelUp' Param 3 is not Number."},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

}  // namespace
