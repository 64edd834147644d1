// The player-data functions of Global against the real player data: the player record and
// servers, cards and their selections, team and line-up, equipment and chips, the requests
// they send, and the argument errors that name CScriptFuntionPlayerData.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../player/PlayerFixture.h"
#include "BindingsFixture.h"
#include "engine/script/ScriptEngine.h"
#include "net/messages/Catalogue.h"

namespace {

// One Lua expression and the text eval must give for it.
struct Case {
    const char* expression;
    const char* expected;
};

// Card table rows: id, name, four texts, star level (6), integers up to the maximum level
// (14) and the base price (25).
std::string cardRow(int id, int star, int maxLevel, int basePrice) {
    // Writes columns 0 to 6; the loop adds 7 to 25, which makes 26 in all. Columns without a
    // meaning for these tests are 0.
    std::string row = std::to_string(id) + "\tn\tp\tc\tv\tf\t" + std::to_string(star);
    for (int column = 7; column <= 25; ++column) {
        int value = column == 14 ? maxLevel : column == 25 ? basePrice : 0;
        row += "\t" + std::to_string(value);
    }
    return row;
}

class PlayerFunctionsTest : public playertest::PlayerFixture {
protected:
    // Builds the card table and then starts the scripts. The tables are emptied first so that the
    // card table replaces its empty form, and Init reads them once they are complete.
    void SetUp() override {
        PlayerFixture::SetUp();
        std::string types = "INT";
        // The type line must match cardRow column by column: one INT, five STRING for columns 1 to
        // 5, then INT up to column 25.
        for (int column = 1; column <= 25; ++column) types += column >= 1 && column <= 5 ? "\tSTRING" : "\tINT";
        setEveryTableEmpty();
        setArchiveEntry("assets/cards.tab",
                        types + "\n" + cardRow(1001, 3, 50, 100) + "\n" + cardRow(1002, 5, 60, 200) + "\n");
        CGameTableManager::SharedManager()->Init();
        cc::testing::startScripts();
    }

    std::string eval(const std::string& expression) {
        return cc::testing::evalLua(eng::ScriptEngineManager::shared()->engine()->luaState(), expression);
    }
    // Rows share the player data and run in order, so a row can rely on what an earlier one has
    // added or selected.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }

    // Three cards: 0 = table 1001 level 1, 1 = table 1002 level 3 (id 2^33 + 1), 2 = 1001 level 2.
    void addCards() {
        // The first two arguments are the low and high half of the card id, followed by the table
        // id and the level. The ids differ from the indexes 0, 1 and 2, so a mix-up of the two
        // shows in the tests.
        ASSERT_EQ(eval("Global:AddCard(5, 0, 1001, 1, 11, 12, 13, 14)"), "none");
        ASSERT_EQ(eval("Global:AddCard(1, 2, 1002, 3, 0, 0, 0, 0)"), "none");
        ASSERT_EQ(eval("Global:AddCard(9, 0, 1001, 2, 0, 0, 0, 0)"), "none");
    }
};

// Fills a record with distinct values so that a swapped field is noticed, then changes part of it
// from a script and reads it again.
TEST_F(PlayerFunctionsTest, ThePlayerRecordAndTheServers) {
    EXPECT_EQ(eval("Global:GetUserBaseInfo()"), "none");  // no record yet
    EXPECT_EQ(eval("Global:GetGoldsAndDiamonds()"), "none");
    UserInfo info;
    // The id does not fit into 32 bits, and scripts receive it as text.
    info.userId.set(12345678901ull);
    info.level = 7;
    std::strcpy(info.name, "Ann");
    info.experience.set(120);
    info.experienceShown.set(200);
    info.golds.set(50);
    info.diamonds.set(9);
    info.stamina.set(30);
    info.staminaLimit.set(60);
    info.leadershipLimit.set(40);
    info.leadership.set(25);
    info.goldInfo.set(77);
    info.peerageValue1.set(1);
    info.peerageFlag = 1;
    info.peerageValue2.set(2);
    info.peerageValue3.set(3);
    info.peerageAwardTaken = 1;
    info.lootCounter1 = 4;
    info.lootCounter2.set(500);
    info.perfectChips.set(6);
    info.usedFreeResets.set(2);
    for (int i = 0; i < 6; ++i) info.staminaPurchases[i].set(uint32_t(10 + i));
    player()->SetUserInfo(info);
    player()->setMaxFreeTimesToResetCapSkill(3);
    player()->InsertGameServerInfo({1, "North", "10.0.0.1", "", 6001, 1, 2, 3, true});
    player()->InsertGameServerInfo({7, "South", "10.0.0.7", "", 6007, 0, 5, 6, false});
    // GetUserGoldInfo gives the diamonds first, while SetGoldsAndDiamonds takes the golds first.
    // SetUserInfo changes level, experience, golds, diamonds, stamina, leadership and the gold
    // info, but not the name, the id or the shown experience of 200. The free resets are the
    // maximum less those used, 3 - 2 = 1. Servers are indexed in the order they were inserted, so
    // id 7 has index 1, and an unknown id gives -1.
    expectAll({
        {"Global:GetUserBaseInfo()", "'Ann', 7, 120, '12345678901', 200"},
        {"Global:GetUserGoldInfo()", "9, 50, 77"},
        {"Global:GetUserStaminaInfo()", "30, 60"},
        {"Global:GetUserLeadershipInfo()", "25, 40"},
        {"Global:GetUserBuyStaminaInfo()", "10, 11, 12, 13, 14, 15"},
        {"Global:GetUserPeeragesInfo()", "1, 2, 1, 3, true"},
        {"Global:GetUserLootInfo()", "4, 500"},
        {"Global:GetUserPerfectChipInfo()", "6"},
        {"Global:GetCurrentFreeTimesToResetCapSkill()", "1"},
        {"Global:SetGoldsAndDiamonds(100, 5)", "none"},
        {"Global:GetGoldsAndDiamonds()", "100, 5"},
        {"Global:SetUserInfo(8, 130, 60, 7, 31, 61, 26, 41, 78)", "none"},
        {"Global:GetUserBaseInfo()", "'Ann', 8, 130, '12345678901', 200"},
        {"Global:GetUserGoldInfo()", "7, 60, 78"},
        {"Global:GetUserLeadershipInfo()", "26, 41"},
        {"Global:SetUserInfo(8, 130, 60, 7, 31, 61, 26, 41)",
         "error: ToLua Error 'CScriptFuntionPlayerData::SetUserInfo' Param 10 is not Number."},
        {"Global:GetGameServerNum()", "2"},
        {"Global:GetGameServerInfoByIndex(1)", "7, 'South', '10.0.0.7', 6007, 0, 5, 6, false"},
        {"Global:GetGameServerInfoByIndex(2)", "none"},
        {"Global:GetServerIndexByID(7)", "1"},
        {"Global:GetServerIndexByID(8)", "-1"},
        {"Global:SaveEverLoginedServerID(7)", "none"},
        {"Global:GetEverLoginedServerID()", "7"},
        {"Global:GetPlayerServerName()", "'South'"},
        {"Global:CheckUserName('Ann')", "true"},
        {"Global:CheckUserName('   ')", "false"},
        {"Global:SetPlayerInfo(4, 'FbId')", "none"},
        {"Global:SetPlayerInfo('4', 'FbId')",
         "error: ToLua Error 'CScriptFuntionPlayerData::SetPlayerInfo' Param 2 is not Number."},
    });
    EXPECT_EQ(player()->getFbIndex(), 4);
    // Saving the last used server also selects it for login, which is why its name could be read
    // above.
    EXPECT_EQ(player()->getLoginServerId(), 7);
}

// Goes through the sale, material and evolve selections. They hold card indexes rather than ids,
// so they depend on the order of the card list.
TEST_F(PlayerFunctionsTest, CardsAndTheirSelections) {
    addCards();
    // In sorted order come card 0 (star 3, level 1), card 2 (star 3, level 2) and card 1 (star 5),
    // so place 2 gives index 1. The sale query for star 4 answers 5, the star of the matching card
    // and not a number of cards; the material query gives the number first and then the star. A
    // material list starts with its count and shows the indexes in rising order, although 2 was
    // added before 1. Evolve slots 5 and -1 are refused, so card 1 is not an evolve material.
    expectAll({
        {"Global.GetCardCount()", "error: ToLua Error 'CScriptFuntionPlayerData::GetCardCount' Param 1 is not Global."},
        {"Global:GetCardCount()", "3"},
        {"Global:GetCardInfo(0)", "1001, 1, 13, 14, 11, 12, 5, 0, 13, 14, -1, -1, 0"},
        {"Global:GetCardInfo(3)", "none"},
        {"Global:GetCardInfo(-1)", "none"},
        {"Global:GetCardIndexById(5, 0)", "0"},
        {"Global:GetCardIndexById(1, 2)", "1"},
        {"Global:GetCardIndexById(1, 0)", "-1"},
        {"Global:GetCardIndexByOrder(0, 0)", "0"},   // star 3 cards first, by table id, level
        {"Global:GetCardIndexByOrder(0, 2)", "1"},
        {"Global:GetCardIndexByOrder(4, 0)", "-1"},
        {"Global:AddCard(5, 0, 1001, 1, 0, 0, 0)",
         "error: ToLua Error 'CScriptFuntionPlayerData::AddCard' Param 9 is not Number."},
        {"Global:SetCardLock(1, 2, 1)", "none"},
        {"Global:CardIsLock(1, 2)", "1"},
        {"Global:CardIsLock(5, 0)", "0"},
        {"Global:AddSaleCard(0)", "none"},
        {"Global:AddSaleCard(1)", "none"},
        {"Global:AddSaleCard(7)", "none"},  // no such card: not selected
        {"Global:GetSaleCardCount()", "2"},
        {"Global:GetSaleCardOrderAmount()", "2"},
        {"Global:GetSaleCardTableIDByIndex(1)", "1002, 3"},
        {"Global:GetSaleCardTableIDByIndex(2)", "none"},
        {"Global:GetSaleCardTableIDByIndex(-1)", "none"},
        // 100 + 100 * 1 / 10, and 200 + 200 * 3 / 10.
        {"Global:GetSaleCardAmountAndTotalPrice()", "2, 370"},
        {"Global:GetSaleCardHigherCertainStarAmount(4)", "5"},
        {"Global:GetSaleCardHigherCertainStarAmount(6)", "0"},
        {"Global:AddMaterialCard(2)", "none"},
        {"Global:AddMaterialCard(1)", "none"},
        {"Global:GetMaterialCardList()", "2, 1, 2"},
        {"Global:HasMaterialCard(0)", "false"},
        {"Global:InitMaterialCardListTemp()", "none"},
        {"Global:GetMaterialCardListTemp()", "2, 1, 2"},
        {"Global:GetMaterialCardHigherCertainStarAmount(3)", "2, 5"},
        {"Global:GetMaterialCardHigherCertainStarAmount(4)", "1, 5"},
        {"Global:AddEvolveMaterial(0, 2)", "none"},
        {"Global:AddEvolveMaterial(5, 1)", "none"},
        {"Global:AddEvolveMaterial(-1, 1)", "none"},
        {"Global:GetEvolveMaterialByIndex(0)", "2"},
        {"Global:GetEvolveMaterialByIndex(5)", "-1"},
        {"Global:CardIsEvolveMaterial(2)", "true"},
        {"Global:CardIsEvolveMaterial(1)", "false"},
    });
    // A selected index whose card has gone makes the sale figures unknown.
    const card_id_t gone[] = {card_id_t::fromValue((uint64_t(2) << 32) | 1), card_id_t::fromValue(9)};
    // Both cards must go. With one removed, two would remain and the selected index 1 would still
    // find a card; now index 0 is the last one.
    player()->RemoveCard(gone, 2);
    EXPECT_EQ(eval("Global:GetSaleCardAmountAndTotalPrice()"), "none");
    EXPECT_EQ(eval("Global:GetSaleCardHigherCertainStarAmount(1)"), "none");
}

// Reads back what scripts and the chip record put in, with the first index past each list giving
// no value or -1.
TEST_F(PlayerFunctionsTest, TeamLineupEquipmentAndChips) {
    addCards();
    ChipInfo chip;
    chip.chipId.set(31);
    chip.value = 2;
    chip.owned.set(4);
    chip.needed.set(10);
    chip.cardTableId.set(1002);
    // Low bytes come first: 01 01 00 00 reads as 257 and 02 01 as 258, the last two values of the
    // chip query.
    const uint8_t further[6] = {0x01, 0x01, 0x00, 0x00, 0x02, 0x01};
    std::memcpy(chip.further, further, sizeof further);
    player()->AddCardChipInfoItem(chip);
    // A member is added by id halves but can be asked for by table id or by server id, and another
    // key gives no value. The chip stations of a suit are a count of 5 and then the base value
    // plus each offset: 100 + 1 = 101 up to 100 - 5 = 95.
    expectAll({
        {"Global:GetMemberCardId(0, 'TableId')", "none"},
        {"Global:GetMemberCardId(0, 'ServerId')", "none"},
        {"Global:AddTeamMember(1, 2)", "none"},
        {"Global:GetTeamMemberCount()", "1"},
        {"Global:GetTeamMemberCardId(0)", "1, 2"},
        {"Global:GetTeamMemberCardId(1)", "none"},
        {"Global:GetMemberCardId(0, 'TableId')", "1002"},
        {"Global:GetMemberCardId(0, 'ServerId')", "1, 2"},
        {"Global:GetMemberCardId(0, 'Other')", "none"},
        {"Global:GetMemberCardId(0)", "error: ToLua Error 'CScriptFuntionPlayerData::GetMemberCardId' Param 3 is not String."},
        {"Global:CardIsTeamMember(1)", "true"},
        {"Global:SetLineupDataItem(2, 5, 0, 1)", "none"},
        {"Global:GetLineupDataItem(2)", "5, 0, 1"},
        {"Global:GetLineupDataItem(6)", "none"},
        {"Global:AddEquipInfo(3, 100, 1, 2, 3, 4, -5)", "none"},
        {"Global:GetEquipSuitCount()", "1"},
        {"Global:GetEquipSuitByIndex(0)", "3, 100, 1, 2, 3, 4, -5"},
        {"Global:GetEquipSuitByIndex(1)", "none"},
        {"Global:GetEquipChipsStation(3)", "5, 101, 102, 103, 104, 95"},
        {"Global:GetEquipChipsStation(4)", "none"},
        {"Global:AddSellEquipmentInfo(7, 8)", "none"},
        {"Global:GetSellRquipmentInfoCount()", "1"},
        {"Global:GetSellRquipmentItemInfo(0)", "7, 8"},
        {"Global:GetSellRquipmentItemInfo(1)", "none"},
        {"Global:GetCardChipInfoCount()", "1"},
        {"Global:GetCardChipItemInfoByIndex(0)", "2, 4, 10, 1002, 257, 258"},
        {"Global:GetCardChipItemInfoByIndex(1)", "none"},
        {"Global:GetCardChipOrderByIndex(0)", "0"},
        {"Global:GetCardChipOrderByIndex(1)", "-1"},
    });
    // The script passes three values for a line-up item; the fourth field of the record stays at
    // -1.
    EXPECT_EQ(player()->GetLineupDataItem(2)->value, -1);
}

// Checks the frames that scripts cause. Reading the sent frames empties the list, so at(0) is the
// first frame since the previous read.
TEST_F(PlayerFunctionsTest, RequestsGoOutThroughThePlayerData) {
    addCards();
    // The first argument is the number of indexes that follow. An index of -1 is passed over, so
    // cards 0 and 2 go out with their ids 5 and 9.
    EXPECT_EQ(eval("Global:RequestTeamOrder(3, 0, -1, 2)"), "none");
    auto team = sent().at(0).as<PktCS_ReqTeamCard>();
    ASSERT_EQ(team.cards.count, 2u);
    EXPECT_EQ(team.cards.items[0].value(), 5u);
    EXPECT_EQ(team.cards.items[1].value(), 9u);

    // The first index without a card ends the list; at most five are taken.
    EXPECT_EQ(eval("Global:RequestTeamOrder(3, 1, 8, 0)"), "none");
    EXPECT_EQ(sent().at(0).as<PktCS_ReqTeamCard>().cards.count, 1u);
    // Repeated indexes are kept, so seven entries for three cards still fill the five places.
    EXPECT_EQ(eval("Global:RequestTeamOrder(7, 0, 1, 2, 0, 1, 2, 0)"), "none");
    EXPECT_EQ(sent().at(0).as<PktCS_ReqTeamCard>().cards.count, 5u);

    // Here the ids come as pairs of halves. The pair 0, 0 is skipped without ending the list, so
    // the third pair becomes the second card.
    EXPECT_EQ(eval("Global:RequestTeamOrderById(5, 0, 0, 0, 1, 2)"), "none");
    team = sent().at(0).as<PktCS_ReqTeamCard>();
    ASSERT_EQ(team.cards.count, 2u);
    EXPECT_EQ(team.cards.items[1].value(), (uint64_t(2) << 32) | 1);

    // The skill has to be stored on the card first, because the request takes just the card index
    // and sends the stored skill with it.
    EXPECT_EQ(eval("Global:SetCardLearnableSkill(1, 77)"), "none");
    EXPECT_EQ(eval("Global:RequestCaptainLearnSkill(1)"), "none");
    const auto learn = sent().at(0).as<PktCS_ReqLearnCaptainSkill>();
    EXPECT_EQ(learn.skill, 77);
    EXPECT_EQ(learn.card.value(), (uint64_t(2) << 32) | 1);
    EXPECT_EQ(eval("Global:RequestCaptainLearnSkill(3)"), "none");
    // Index 3 has no card, so the call returns normally but sends nothing.
    EXPECT_TRUE(sent().empty());

    EXPECT_EQ(eval("Global:RequestPlayerData()"), "none");
    // This read also clears the 14 frames, so the id lists below hold just the frames of their own
    // request.
    EXPECT_EQ(sent().size(), 14u);
    EXPECT_EQ(eval("Global:RequestEquipInfoAsk()"), "none");
    EXPECT_EQ(sentIds(), std::vector<int>{PktCS_ReqEquipmentInfo::kId});
    EXPECT_EQ(eval("Global:RequestUserInfo()"), "none");
    // The order counts too: the user data is asked for before the stamina increase.
    EXPECT_EQ(sentIds(), (std::vector<int>{PktCS_ReqUserData::kId, PktCS_ReqIncreasePhysical::kId}));
}

}  // namespace
