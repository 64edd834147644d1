// The Combat table and the Global reward functions, called from Lua against the real combat
// dispatcher: a fight the scripts compose themselves (the SetOffline functions), every query
// on it with positions, rounds and actions inside and outside their ranges, the pacing and
// requests, rewards and drops, the arena information, the combat fonts, and arguments of the
// wrong kind.
#include <gtest/gtest.h>

#include <string>

#include "../player/PlayerFixture.h"
#include "BindingsFixture.h"
#include "combat/CombatDispatcher.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/TestImages.h"
#include "net/messages/Catalogue.h"

namespace {

// One Lua expression and the text evalLua must give for it.
struct Case {
    const char* expression;
    const char* expected;
};

// A Lua chunk whose inline notes are Lua comments. It clears first because the dispatcher is
// shared, then pushes an action without a round and a hit without an action to show that both are
// dropped. The fight that remains has one round with two actions: position 0 hits 6 for 30 and
// heals itself by 15, then position 6 hits 0 for 200.
constexpr const char* kScriptedFight = R"(
    Combat:SetOffline_ClearCombatMember()
    Combat:SetOffline_PushCombatActionData(0, 4, 6, 1, -30, 1)  -- no round yet: nothing
    Combat:SetOffline_AddCombatRound()
    Combat:SetOffline_PushCombatHitTarget(0, 2, 15, 1)          -- no action yet: nothing
    Combat:SetOffline_SetSceneInfo(5, true, 1, 2)
    Combat:SetOffline_PushCombatMember(0, 11, 100, 90, 1, 7)
    Combat:SetOffline_PushCombatMember(6, 21, 50, 50, 3, 0)
    Combat:SetOffline_PushCombatMember(12, 21, 50, 50, 3, 0)    -- no such position: nothing
    Combat:SetOffline_PushCombatActionData(0, 4, 6, 1, -30, 1)
    Combat:SetOffline_PushCombatHitTarget(0, 2, 15, 1)          -- a heal stops at the maximum
    Combat:SetOffline_PushCombatHitTarget(-1, 2, 15, 1)         -- no such position: nothing
    Combat:SetOffline_PushCombatActionData(6, 0, 0, 1, -200, 0)
    Combat:SetOffline_PushCombatActionData(13, 0, 0, 1, -200, 0) -- no such actor: nothing
    Combat:SetOffline_SetDropData(300, 2, 9, 1, 44, 100, 3, 7, 20)
)";

class CombatFunctionsTest : public playertest::PlayerFixture {
protected:
    // The empty tables go in first, since they would otherwise overwrite the two cost tables. Init
    // has to follow the last entry because it reads them. The second cost table leaves a gap
    // between 2 and 9 on purpose for the lookups of large counts.
    void SetUp() override {
        PlayerFixture::SetUp();
        setEveryTableEmpty();
        setArchiveEntry("assets/resurge_cost.tab", "INT\tINT\n0\t10\n1\t20\n2\t30\n3\t40\n4\t50\n");
        setArchiveEntry("assets/proresurge_cost.tab", "INT\tINT\n1\t6\n2\t7\n9\t8\n");
        CGameTableManager::SharedManager()->Init();
        cc::testing::startScripts();
        user()->SetSessionValues(5, 6);
    }

    // Goes to evalLua directly because this class derives from the player fixture and so has no
    // eval of its own.
    std::string eval(const std::string& expression) {
        return cc::testing::evalLua(eng::ScriptEngineManager::shared()->engine()->luaState(), expression);
    }
    // evalLua puts "return " before its text, so statements are wrapped in a function that is
    // called at once. A chunk ending in a Lua comment needs a line break after it, or the comment
    // would swallow the closing "end". A failed ASSERT leaves this helper but not the test that
    // called it.
    void run(const std::string& chunk) { ASSERT_EQ(eval("(function() " + chunk + " end)()"), "none"); }
    // The cases run in order against the same state, so a setter in one row is seen by the rows
    // after it. Moving a row can change what later rows must expect.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
    CCombatDispatcher* combat() { return CCombatDispatcher::SharedDispatcher(); }
};

// Reads the fight back through the query functions, at valid indexes and just past them. An index
// outside the fixed ranges gives no value, while an unused place inside them gives zero.
TEST_F(CombatFunctionsTest, TheFightRecordOfAScriptedFight) {
    run(kScriptedFight);
    // Position 0 starts with 90 of 100, and the heal of 15 would make 105 but stops at 100; the
    // hit of 200 then leaves 0, not -100. Position 6 goes from 50 to 20. Rounds run from 0 to 29,
    // positions from 0 to 11, and action 24 is already out of range. That is why round 1, which
    // was not added, counts 0 actions while round 30 gives none. Members made by a script have
    // card id -1, which reads as two halves of 4294967295.
    expectAll({
        {"Combat:GetMaxLimitRoundNum()", "30"},
        {"Combat:GetRoundTotalNum()", "1"},
        {"Combat:GetActionTotalNum(0)", "2"},
        {"Combat:GetActionTotalNum(1)", "0"},
        {"Combat:GetActionTotalNum(30)", "none"},
        {"Combat:GetActionTotalNum(-1)", "none"},
        {"Combat:GetActionData(0, 0)", "0, 4, 2"},
        {"Combat:GetActionData(0, 1)", "6, 0, 1"},
        {"Combat:GetActionData(0, 2)", "none"},
        {"Combat:GetActionData(0, -1)", "none"},
        {"Combat:GetActionData(-1, 0)", "none"},
        {"Combat:GetCombatHitTarget(0, 0, 0)", "6, 1, -30, 1"},
        {"Combat:GetCombatHitTarget(0, 0, 1)", "0, 2, 15, 1"},
        {"Combat:GetCombatHitTarget(0, 0, 2)", "none"},
        {"Combat:GetCombatHitTarget(0, 1, -1)", "none"},
        {"Combat:GetCombatHitDataByTarget(0, 0, 6)", "1, -30, 1"},
        {"Combat:GetCombatHitDataByTarget(0, 1, 0)", "1, -200, 0"},
        {"Combat:GetCombatHitDataByTarget(0, 0, 11)", "none"},
        {"Combat:GetCombatHitDataByTarget(0, 0, 12)", "none"},
        {"Combat:GetMemberNum()", "2"},
        {"Combat:GetMemberInfo(0)", "0, 11, 1, 100, 90, 1, 4294967295, 4294967295"},
        {"Combat:GetMemberInfo(1)", "6, 21, 3, 50, 50, 0, 4294967295, 4294967295"},
        {"Combat:GetMemberInfo(2)", "none"},
        {"Combat:GetMemberInfo(-1)", "none"},
        {"Combat:GetMemberHP(0, 0, 0)", "100"},
        {"Combat:GetMemberHP(6, 0, 0)", "20"},
        {"Combat:GetMemberHP(0, 0, 1)", "0"},
        {"Combat:GetMemberHP(3, 0, 0)", "0"},
        {"Combat:GetMemberHP(12, 0, 0)", "none"},
        {"Combat:GetMemberHP(-1, 0, 0)", "none"},
        {"Combat:GetMemberHP(0, 30, 0)", "none"},
        {"Combat:GetMemberHP(0, 0, 24)", "none"},
        {"Combat:GetMemberRoundAttr(6, 0, 0)", "20, 1"},
        {"Combat:GetMemberRoundAttr(0, 0, 1)", "0, 0"},
        {"Combat:GetMemberRoundAttr(0, -1, 0)", "none"},
        {"Combat:InitMemberRoundAttr()", "none"},
        {"Combat:GetCombatType()", "0"},
        {"Combat:GetSceneID()", "5"},
        {"Combat:GetSceneRound()", "1, 2"},
        {"Combat:IsEnemyDestroyed()", "true"},
        {"Combat:GetTeamDestroyCount()", "0"},
        {"Combat:GetTeamReliveMaxLimit()", "0"},
        {"Combat:GetComabatDropNum()", "2"},
        {"Combat:GetComabatDropData(0)", "1, 44, 100, 0"},
        {"Combat:GetComabatDropData(1)", "3, 7, 20, 0"},
        {"Combat:GetComabatDropData(2)", "none"},
        {"Combat:GetComabatDropBeforData()", "180, 2, 9, 0"},
    });
    // Clearing empties the record.
    run("Combat:SetOffline_ClearCombatMember()");
    // After clearing, the scene id reads -1 rather than 0, so an empty record can be told from
    // scene 0.
    expectAll({{"Combat:GetRoundTotalNum()", "0"}, {"Combat:GetMemberNum()", "0"}, {"Combat:GetSceneID()", "-1"},
               {"Combat:GetComabatDropNum()", "0"}});
}

// Covers the values that scripts keep in the dispatcher between calls, then the two requests,
// whose content depends on the formation and the relive set just before.
TEST_F(CombatFunctionsTest, PacingStateAndRequests) {
    run(kScriptedFight);
    // Two delayed hits on position 6 give 1.5, so the durations are not added up and a later,
    // shorter one does not replace the longer. SetFormation takes six card ids as pairs of low and
    // high half. A resurge count of 1000 gets the last row, 50. In the other table it gets 7, the
    // row of 2, and not the row of 9 that lies behind the gap.
    expectAll({
        {"Combat:SetCombatScheduling(0.5)", "none"},
        {"Combat:AddCombatDelayHitEvent(6, 0, 1, 1.5)", "none"},
        {"Combat:AddCombatDelayHitEvent(6, 0, 2, 0.75)", "none"},
        {"Combat:GetTargetDelayHitDuration(6)", "1.5"},
        {"Combat:GetTargetDelayHitDuration(5)", "0"},
        {"Combat:GetTargetDelayHitDuration(12)", "none"},
        {"Combat:SetCurrRound(1)", "none"},
        {"Combat:GetCurrRound()", "1"},
        {"Combat:SetCurrAction(3)", "none"},
        {"Combat:GetCurrAction()", "3"},
        {"Combat:SetCurrMemberReliveCount(2)", "none"},
        {"Combat:GetCurrReliveCount()", "2"},
        {"Combat:SetFormation(5, 1, 0, 0, -1, -1, 7, 0, 0, 0, 0, 0)", "none"},
        {"Combat:SetMemberRelive(5, 1)", "none"},
        {"Combat:GetResurgeCost(1000)", "50"},
        {"Combat:GetResurgeCost(2)", "30"},
        {"Combat:GetProresurgeCost(1)", "6"},
        {"Combat:GetProresurgeCost(1000)", "7"},
        {"Combat:GetProresurgeCost(-1)", "none"},
    });
    // The pair 5, 1 becomes one 64-bit id with 1 in the upper half.
    EXPECT_EQ(combat()->GetFormation(0), 0x1'00000005LL);
    // The pair 0, 0 is kept as -1, the same value as a pair with every bit set, so both mean an
    // empty slot.
    EXPECT_EQ(combat()->GetFormation(1), -1);
    EXPECT_EQ(combat()->GetFormation(2), -1) << "all bits set reads as -1";
    EXPECT_EQ(combat()->GetFormation(3), 7);

    // Reading the sent frames also removes them, so this call drops whatever went out earlier and
    // the two requests below are frames 0 and 1.
    sent();
    expectAll({{"Combat:RequestNextRoundCombatData(false)", "none"}, {"Combat:RequestCombatReward(true)", "none"}});
    std::vector<playertest::SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 2u);
    // SetMemberRelive(5, 1) named the card by its two id halves. The request names it by its slot
    // in the formation instead, which is why the target is 0.
    PktCS_ReqCombat next = frames[0].as<PktCS_ReqCombat>();
    EXPECT_EQ(next.choiceKind, 0);
    ASSERT_EQ(next.targets.size(), 1u);
    EXPECT_EQ(next.targets.items[0], 0) << "the relived card stands in slot 0";
    EXPECT_EQ(next.hasTeam[0], 1) << "the member at position 0 has card id -1, the formation another";
    EXPECT_EQ(frames[1].as<PktCS_ReqCombatStatement>().flag[0], 1);
}

// Fills the reward twice, first from a server statement and then from scripts, to show which parts
// each call replaces and which arguments end a list quietly or raise an error.
TEST_F(CombatFunctionsTest, RewardsFromTheStatementAndFromTheScripts) {
    PktSC_CombatStatement statement;
    statement.value1 = 250;
    statement.value2 = 40;
    // Each entry is eight bytes: the kind (1 card, 2 equipment, 3 chip), the id with its low byte
    // first, and for a chip the amount. The third entry is therefore chip 8 with amount 4.
    const uint8_t entries[3][8] = {{1, 12, 0, 0, 0, 5, 0, 0}, {2, 33, 0, 0, 0, 0, 0, 0}, {3, 8, 0, 0, 0, 4, 0, 0}};
    // The count serves as the write position and grows with each copy, so it ends at 3.
    for (const auto& entry : entries) std::memcpy(statement.entries.items[statement.entries.count++], entry, 8);
    combat()->SetCombatStatement(statement);
    // The base data is two amounts followed by the numbers of cards, equipment and chips.
    // AddRewardCardData starts over, so the equipment and chip counts drop to 0. A wrong card id
    // raises an error and leaves the old reward in place, as the unchanged 7, 8, 2, 0, 0 shows. In
    // the equipment list 'x' just ends it, so 31 and 32 count and 34 does not. A card count of -1
    // is accepted and gives an empty list.
    expectAll({
        {"Combat:GetRewardBaseData()", "250, 40, 1, 1, 1"},
        {"Combat:GetRewardCardInfo(0)", "12"},
        {"Combat:GetRewardCardInfo(1)", "none"},
        {"Combat:GetRewardEquipmentInfo(0)", "33"},
        {"Combat:GetRewardEquipmentInfo(-1)", "none"},
        {"Combat:GetRewardChipInfo(0)", "8, 4"},
        {"Combat:GetRewardChipInfo(1)", "none"},
        // The scripts' own reward: a fresh one with the cards' table ids, then the equipment.
        {"Global:AddRewardCardData(7, 8, 2, 15, 16)", "none"},
        {"Combat:GetRewardBaseData()", "7, 8, 2, 0, 0"},
        {"Combat:GetRewardCardInfo(1)", "16"},
        {"Global:AddRewardEquipmentData(3, 31, 32, 'x', 34)", "none"},
        {"Combat:GetRewardBaseData()", "7, 8, 2, 2, 0"},
        {"Combat:GetRewardEquipmentInfo(1)", "32"},
        {"Global:AddRewardEquipmentData(0)", "none"},
        {"Combat:GetRewardBaseData()", "7, 8, 2, 0, 0"},
        {"Global:AddRewardCardData(1, 2, 2, 15, 'x')",
         "error: ToLua Error 'CGlobalScriptFuntion::AddRewardCardData' Param 6 is not Number."},
        {"Global:AddRewardCardData(1, 2, 3, 15, 16)",
         "error: ToLua Error 'CGlobalScriptFuntion::AddRewardCardData' Param 7 is not Number."},
        {"Combat:GetRewardBaseData()", "7, 8, 2, 0, 0"},
        {"Global:AddRewardCardData(1, 2, -1)", "none"},
        {"Combat:GetRewardBaseData()", "1, 2, 0, 0, 0"},
    });
    EXPECT_TRUE(combat()->Reward().cards.empty());
}

// Checks the arena queries before and after a server answer is loaded, with one enemy card in the
// second record of its block.
TEST_F(CombatFunctionsTest, TheArenaInformation) {
    expectAll({{"Combat:GetArenaEnemyInfo()", "'', 0, 0, 0, 0"}, {"Combat:GetArenaMyCardNum()", "0"}});
    PktSC_AckArenaEnter answer;
    answer.value1[0] = 6;
    answer.value2[0] = 11;
    eng::storeLittleEndian<int32_t>(-12, answer.value3);
    answer.combat.opponentName.assign("zed", false);
    answer.values2 = {13, 14, 0};
    answer.values3 = {15, 16};
    // Records filled with 0xFF count as empty, so block1, left like this, yields no cards of the
    // player's own.
    std::memset(answer.block1, 0xFF, sizeof answer.block1);
    std::memset(answer.block2, 0xFF, sizeof answer.block2);
    // A card record takes 13 bytes: a four-byte id, a one-byte value and two more four-byte
    // values, here 21, 3, 40 and 50.
    const uint8_t card[13] = {21, 0, 0, 0, 3, 40, 0, 0, 0, 50, 0, 0, 0};
    // Offset 13 is the second record. The card is still found at index 0 below, because empty
    // records are skipped and do not hold a place.
    std::memcpy(answer.block2 + 13, card, 13);
    combat()->LoadArenaCombat(answer);
    expectAll({
        {"Combat:GetCombatType()", "1"},
        {"Combat:GetArenaEnemyInfo()", "'zed', 11, -12, 13, 14"},
        {"Combat:GetArenaInfo()", "13, 14, 15, 16, false, 11, -12"},
        {"Combat:GetArenaMyCardNum()", "0"},
        {"Combat:GetArenaEnemyCardNum()", "1"},
        {"Combat:GetArenaEnemyCardInfo(0)", "21, 3, 40, 50"},
        {"Combat:GetArenaEnemyCardInfo(1)", "none"},
        {"Combat:GetArenaMyCardInfo(0)", "none"},
    });
}

// Labels come from a pool: a visible one is never handed out again, and a hidden one is shown
// again and moved to the new parent. The Lua globals set by run keep the nodes reachable for the
// later expressions.
TEST_F(CombatFunctionsTest, CombatFontsAreReusedOnceHidden) {
    const std::string font =
        writeFile("fonts/digits.fnt", readDisk(std::string(CARDCORE_TEST_DATA) + "/engine/digits.fnt"));
    // The font's texture page needs a file of its own beside the .fnt file. A PNG header with the
    // size is enough for this test.
    writeFile("fonts/digits.png", eng::testing::pngHeader(128, 64));
    run("parent = Node:create() other = Node:create() font = '" + font + "'");
    // The first two rows create three labels under parent. Both calls of the second row ask while
    // the earlier labels are visible, so they get different ones.
    expectAll({
        {"tolua.type(Combat:GetCombatFont(parent, font, '10'))", "'BitmapLabel'"},
        {"Combat:GetCombatFont(parent, font, '1') == Combat:GetCombatFont(parent, font, '0')", "false"},
        {"Combat:GetCombatFont(parent, 'missing.fnt', '1')", "none"},
        {"Combat:GetCombatFont('parent', font, '1')",
         "error: ToLua Error 'CScriptFuntionCombat::GetCombatFont' Param 2 is not Node."},
        {"Combat:GetCombatFont(parent, 1, '1')",
         "error: ToLua Error 'CScriptFuntionCombat::GetCombatFont' Param 3 is not String."},
    });
    // This makes a fourth label under parent and hides it, which leaves exactly one label free for
    // reuse.
    run("first = Combat:GetCombatFont(parent, font, '10') first:setVisible(false)");
    // The reused label leaves parent for other, so parent goes from four children to three and
    // other has one.
    expectAll({
        {"Combat:GetCombatFont(other, font, '7') == first", "true"},
        {"first:isVisible(), other:getChildrenCount(), parent:getChildrenCount()", "true, 1, 3"},
    });
    EXPECT_EQ(combat()->GetCombatFont(nullptr, font, "1"), nullptr);
}

// Parameters are numbered with the table itself as 1, so the first value after a colon call is
// Param 2. The checks are strict: the text '0' is not taken as a number, nor the number 1 as a
// Bool. A missing argument is reported like one of the wrong kind, at the first position that
// fails.
TEST_F(CombatFunctionsTest, ArgumentsOfTheWrongKind) {
    expectAll({
        {"Combat.GetRoundTotalNum()", "error: ToLua Error 'CScriptFuntionCombat::GetRoundTotalNum' Param 1 is not Combat."},
        {"Combat:GetActionData('0', 0)", "error: ToLua Error 'CScriptFuntionCombat::GetActionData' Param 2 is not Number."},
        {"Combat:GetCombatHitTarget(0, 0)",
         "error: ToLua Error 'CScriptFuntionCombat::GetCombatHitTarget' Param 4 is not Number."},
        {"Combat:GetMemberHP(0, 0, nil)", "error: ToLua Error 'CScriptFuntionCombat::GetMemberHP' Param 4 is not Number."},
        {"Combat:SetCombatScheduling(true)",
         "error: ToLua Error 'CScriptFuntionCombat::SetCombatScheduling' Param 2 is not Number."},
        {"Combat:AddCombatDelayHitEvent(1, 2, 3)",
         "error: ToLua Error 'CScriptFuntionCombat::AddCombatDelayHitEvent' Param 5 is not Number."},
        {"Combat:RequestNextRoundCombatData(1)",
         "error: ToLua Error 'CScriptFuntionCombat::RequestNextRoundCombatData' Param 2 is not Bool."},
        {"Combat:RequestCombatReward()", "error: ToLua Error 'CScriptFuntionCombat::RequestCombatReward' Param 2 is not Bool."},
        {"Combat:SetFormation(1, 2, 3)", "error: ToLua Error 'CScriptFuntionCombat::SetFormation' Param 5 is not Number."},
        {"Combat:SetMemberRelive(1)", "error: ToLua Error 'CScriptFuntionCombat::SetMemberRelive' Param 3 is not Number."},
        {"Combat:SetOffline_SetSceneInfo(1, 1, 1, 1)",
         "error: ToLua Error 'CScriptFuntionCombat::SetOffline_SetSceneInfo' Param 3 is not Bool."},
        {"Combat:SetOffline_PushCombatMember(0, 1, 2, 3, 4)",
         "error: ToLua Error 'CScriptFuntionCombat::SetOffline_PushCombatMember' Param 7 is not Number."},
        {"Combat:SetOffline_SetDropData(1, 2)",
         "error: ToLua Error 'CScriptFuntionCombat::SetOffline_SetDropData' Param 4 is not Number."},
        {"Combat:GetResurgeCost('1')", "error: ToLua Error 'CScriptFuntionCombat::GetResurgeCost' Param 2 is not Number."},
        {"Global:AddRewardEquipmentData()",
         "error: ToLua Error 'CGlobalScriptFuntion::AddRewardEquipmentData' Param 2 is not Number."},
    });
}

}  // namespace
