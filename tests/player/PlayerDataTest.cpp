// The player data model: card orders, sale, fusion, evolution and team requests, range
// checks of caller indices, check codes, the user-name rule, the player record's packed
// setters, the refresh order and reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/res/UserDefaults.h"
#include "net/messages/Catalogue.h"

namespace {

using namespace playertest;

// Each test drives the player model behind player() directly and compares literal values with what
// it reports or with the request frames it sent. addCards gives card i the id 100 + i, so a list
// index (0, 1, ...) and a card id (100, 101, ...) cannot be mistaken for each other in an
// expectation. Request tests read their frames through sent(), which hands over the frames
// gathered since its last call; a later sent() in the same test therefore shows just the newer
// ones. Indices shift when cards are removed, so most expectations depend on the order in which
// cards were added.
class PlayerDataTest : public PlayerFixture {
protected:
    // Adds cards given as {star, table id, level}; card i gets id 100 + i.
    void addCards(const std::vector<std::array<int, 3>>& cards) {
        for (size_t i = 0; i < cards.size(); ++i) {
            // cardData takes id, table id, level and star, while the triples start with the star,
            // hence the shuffled subscripts.
            player()->AddCardInfo(cardData(100 + i, cards[i][1], cards[i][2], cards[i][0]));
        }
    }
    // Reads a whole order list by asking for position 0, 1, 2 and so on until the answer is
    // negative. An empty result therefore means that position 0 already gave -1. The loop has no
    // other end, so it relies on the query answering -1 past the last position.
    std::vector<int> order(int type, bool team = false) {
        std::vector<int> out;
        for (int position = 0;; ++position) {
            const int index = team ? player()->GetCardTeamIndexByOrder(type, position)
                                   : player()->GetCardIndexByOrder(type, position);
            if (index < 0) return out;
            out.push_back(index);
        }
    }
};

TEST_F(PlayerDataTest, CardOrderByStarThenTableIdThenLevelThenIndex) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> cards;  // {star, table id, level}
        std::vector<int> expected;
    };
    // Each expected list holds card indices, smallest key first. In the table id row all stars are
    // 1 and the ids are 30, 4 and 200, so card 1 leads, then 0, then 2; the level 9 of card 1 has
    // no say because the table id already decides.
    const Case cases[] = {
        {"star level first", {{3, 1, 1}, {1, 9, 9}, {2, 5, 5}}, {1, 2, 0}},
        {"then table id", {{1, 30, 1}, {1, 4, 9}, {1, 200, 0}}, {1, 0, 2}},
        {"then level", {{2, 7, 40}, {2, 7, 3}, {2, 7, 12}}, {1, 2, 0}},
        {"equal keys keep list order", {{2, 7, 5}, {2, 7, 5}, {2, 7, 5}}, {0, 1, 2}},
        // Right-aligned decimal text: 9 sorts before 10, as the numbers do.
        {"numbers of different widths", {{1, 10, 1}, {1, 9, 1}, {1, 100, 1}}, {1, 0, 2}},
        {"no cards", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one player, so without this the cards of the previous case would stay in
        // front and shift the indices.
        player()->ClearCard();
        addCards(c.cards);
        // All order types must agree here: without team members in play the type makes no
        // difference to the result.
        for (int type = 0; type < kCardOrderTypes; ++type) EXPECT_EQ(order(type), c.expected);
    }
}

TEST_F(PlayerDataTest, TeamOrderPutsTeamMembersFirstInSlotOrder) {
    addCards({{1, 1, 1}, {5, 5, 5}, {2, 2, 2}, {3, 3, 3}});
    // Slot order 3, 1; a member whose card is not in the list is skipped.
    for (uint64_t id : {103u, 999u, 101u}) player()->AddTeamMember(cardId(id));
    // Member 103 is index 3 and 101 is index 1, so these lead in slot order although their stars
    // are 3 and 5. The remaining cards 0 and 2 follow by star, 1 before 2.
    EXPECT_EQ(order(2, true), (std::vector<int>{3, 1, 0, 2}));
    // The plain query ignores the team: stars 1, 5, 2, 3 give 0, 2, 3, 1.
    EXPECT_EQ(order(2), (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(PlayerDataTest, OrderQueriesOutOfRangeGiveMinusOne) {
    addCards({{1, 1, 1}, {1, 2, 1}});
    // Types run from 0 to 3, so 4 is the first one outside. With two cards, position 2 is the
    // first past the end.
    const std::pair<int, int> outside[] = {{4, 0}, {-1, 0}, {0, -1}, {0, 2}, {3, 1000}};
    for (auto [type, position] : outside) {
        SCOPED_TRACE(std::to_string(type) + ", " + std::to_string(position));
        EXPECT_EQ(player()->GetCardIndexByOrder(type, position), -1);
        EXPECT_EQ(player()->GetCardTeamIndexByOrder(type, position), -1);
    }
    // The last valid position still answers, which shows that the -1 results above come from the
    // range check and not from an empty list.
    EXPECT_EQ(player()->GetCardIndexByOrder(0, 1), 1);
}

TEST_F(PlayerDataTest, OrderListsAreCachesRebuiltAfterClearing) {
    addCards({{2, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(order(0), (std::vector<int>{1, 0}));
    // Writing through the card pointer changes the sort key behind the cache's back, so code that
    // edits a card this way has to call ClearCardOrder itself. Here the stars go from 2, 1 to 2,
    // 3, which turns the order from 1, 0 into 0, 1.
    player()->GetCardInfo(1)->starLv = 3;
    EXPECT_EQ(order(0), (std::vector<int>{1, 0})) << "not rebuilt until cleared";
    player()->ClearCardOrder();
    EXPECT_EQ(order(0), (std::vector<int>{0, 1}));
}

TEST_F(PlayerDataTest, RemovingACardShiftsTheLaterIndices) {
    addCards({{1, 1, 1}, {1, 2, 1}, {1, 3, 1}});
    // The list holds an id that no card has and the same id twice. Both must be passed over, so
    // exactly one of the three cards goes.
    const card_id_t ids[] = {cardId(100), cardId(777), cardId(100)};
    player()->RemoveCard(ids, 3);
    ASSERT_EQ(player()->GetCardCount(), 2);
    EXPECT_EQ(player()->GetCardIndexById(cardId(100)), -1);
    // Card 101 moves from index 1 to 0 and card 102 from 2 to 1. An index kept across a removal
    // can thus point to another card or to none, while a lookup by id still finds the right one.
    EXPECT_EQ(player()->GetCardIndexById(cardId(101)), 0);
    EXPECT_EQ(player()->GetCardIndexById(cardId(102)), 1);
    EXPECT_EQ(player()->GetCardInfoById(cardId(102))->tableId, 3);
    EXPECT_EQ(player()->GetCardInfo(2), nullptr);
    EXPECT_EQ(player()->GetCardInfo(-1), nullptr);
}

TEST_F(PlayerDataTest, SetCardInfoOverwritesTheCardWithTheSameIdOnly) {
    addCards({{1, 1, 1}});
    player()->SetCardInfo(cardData(100, 1, 50, 1));
    // An id that is not in the list is dropped and not appended, which is why the count stays at
    // 1.
    player()->SetCardInfo(cardData(555, 1, 60, 1));
    EXPECT_EQ(player()->GetCardCount(), 1);
    EXPECT_EQ(player()->GetCardInfo(0)->level, 50);
}

// The sale set holds card indices, while the sale order is keyed by a number computed from each
// card. Two cards with the same number share one entry, so the two amounts can differ.
TEST_F(PlayerDataTest, SaleOrderKeysAndTheirCollision) {
    // Keys star x 10,000,000 + table id x 100 + index.
    std::vector<std::array<int, 3>> cards(101, {0, 0, 1});
    // The filler cards have star 0 and table id 0, so their key is just their index. Card 0 gets 1
    // x 100 + 0 = 100, the same as filler card 100, which is why the list needs 101 cards.
    cards[0] = {0, 1, 1};  // key 100
    cards[1] = {2, 0, 1};  // key 20,000,001
    cards[2] = {1, 9, 1};  // key 10,000,902
    player()->ClearCard();
    addCards(cards);
    // The indices go in from high to low to show that the order of adding does not matter.
    for (int index : {100, 2, 1, 0}) player()->AddSaleCard(index);  // card 100 has key 100 too
    player()->AddSaleCard(101);                                     // no such card: refused
    player()->AddSaleCard(-1);
    EXPECT_EQ(player()->GetSaleCardAmount(), 4);
    // Card 0 comes first in the set, so the shared key keeps it and card 100 drops out.
    ASSERT_EQ(player()->GetSaleCardOrderAmount(), 3);
    // Sorted keys are 100, 10,000,902 and 20,000,001, belonging to cards 0, 2 and 1.
    EXPECT_EQ(player()->GetSaleCardIdByOrderIndex(0), 0);
    EXPECT_EQ(player()->GetSaleCardIdByOrderIndex(1), 2);
    EXPECT_EQ(player()->GetSaleCardIdByOrderIndex(2), 1);
    // 0 is also a valid card index, so a caller cannot tell this answer from card 0 and has to
    // check the position against GetSaleCardOrderAmount first.
    EXPECT_EQ(player()->GetSaleCardIdByOrderIndex(3), 0) << "outside gives 0";
    EXPECT_EQ(player()->GetSaleCardIdByOrderIndex(-1), 0);
}

TEST_F(PlayerDataTest, SaleRequestWalksTheSetUpToTheFirstMissingCard) {
    user()->SetSessionValues(7, 9);
    addCards({{1, 1, 1}, {1, 2, 1}, {1, 3, 1}});
    for (int index : {2, 0, 1}) player()->AddSaleCard(index);
    const card_id_t gone[] = {cardId(101)};
    // The sale set still holds 0, 1 and 2, but the list is now 100, 102. Index 0 yields id 100,
    // index 1 yields 102, and the walk ends at 2.
    player()->RemoveCard(gone, 1);  // index 2 no longer has a card
    EXPECT_TRUE(player()->RequestSoldCard());
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    const auto sale = frames[0].as<PktCS_ReqCardSale>();
    EXPECT_EQ(sale.uoid, 9u);
    EXPECT_EQ(sale.key, 7u);
    ASSERT_EQ(sale.cards.count, 2);
    EXPECT_EQ(sale.cards.items[0].value(), 100u);
    EXPECT_EQ(sale.cards.items[1].value(), 102u);
    // Sending the request also registers 44 as the acknowledgement the network layer waits for.
    EXPECT_EQ(network->GetWaitingAcks(), (std::set<int>{44}));
}

// With 300 cards marked, the request is cut at 255 and still sent. Ids start at 1000, so the last
// entry, number 254, is card 1254.
TEST_F(PlayerDataTest, SaleRequestCarriesAtMost255Cards) {
    for (int i = 0; i < 300; ++i) player()->AddCardInfo(cardData(1000 + i, 1, 1, 1));
    for (int i = 0; i < 300; ++i) player()->AddSaleCard(i);
    player()->RequestSoldCard();
    const auto sale = sent().at(0).as<PktCS_ReqCardSale>();
    ASSERT_EQ(sale.cards.count, 255);
    EXPECT_EQ(sale.cards.items[254].value(), 1254u);
}

// A fusion needs a main card, chosen by list index. An index past the end is ignored and keeps the
// earlier choice, while -1 clears it, so the two kinds of outside value act differently.
TEST_F(PlayerDataTest, FusionRequest) {
    addCards({{1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 6, 1}, {1, 7, 1}, {1, 8, 1}, {1, 9, 1}});
    EXPECT_FALSE(player()->RequestCardFusion()) << "no main card";
    player()->SetFusionMainCardByIndex(8);
    player()->SetFusionMainCardByIndex(42);  // outside: keeps card 8
    EXPECT_EQ(player()->GetFusionMainCardIndex(), 8);
    // Eight materials are added from high to low. The request takes indices 0 to 5, ids 100 to
    // 105, and leaves out 6 and 7.
    for (int index : {7, 6, 5, 4, 3, 2, 1, 0}) player()->AddMaterialCard(index);
    ASSERT_TRUE(player()->RequestCardFusion());
    const auto eat = sent().at(0).as<PktCS_ReqEatCard>();
    EXPECT_EQ(eat.baseCard.value(), 108u);
    ASSERT_EQ(eat.materials.count, 6) << "at most six, in index order";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(eat.materials.items[i].value(), 100u + i);

    player()->SetFusionMainCardByIndex(-1);
    EXPECT_EQ(player()->GetFusionMainCardIndex(), -1);
    EXPECT_FALSE(player()->RequestCardFusion());
    EXPECT_TRUE(sent().empty());
}

TEST_F(PlayerDataTest, TemporaryMaterialsCopyTheMaterialSet) {
    addCards({{1, 1, 1}, {1, 2, 1}, {1, 3, 1}});
    player()->AddMaterialCard(0);
    player()->AddMaterialCard(2);
    player()->AddMaterialCardTemp(1);
    // The copy replaces what the temporary set held: index 1, added just before, is gone from the
    // result.
    player()->InitMaterialCardListTemp();
    EXPECT_EQ(player()->GetMaterialCardListTemp(), (std::set<int>{0, 2}));
    player()->RemoveMaterialCardTemp(0);
    EXPECT_TRUE(player()->HasMaterialCard(0)) << "the material set is its own";
}

// The second argument chooses whether materials go into the request: 1 includes them, 0 leaves
// them out. Materials are taken slot by slot up to the first empty one, so slots 0 and 1 supply
// ids 102 and 103 and slot 3 is not reached.
TEST_F(PlayerDataTest, EvolutionRequestWithAndWithoutMaterials) {
    addCards({{1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}});
    player()->AddEvolveMaterial(0, 2);
    player()->AddEvolveMaterial(1, 3);
    player()->AddEvolveMaterial(3, 1);  // after the empty slot 2: not sent
    ASSERT_TRUE(player()->RequestMsgEvolvedCard(0, 1));
    ASSERT_TRUE(player()->RequestMsgEvolvedCard(0, 0));
    EXPECT_FALSE(player()->RequestMsgEvolvedCard(4, 1)) << "no such card";
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 2u);
    const auto withMaterials = frames[0].as<PktCS_ReqCardEvolution>();
    EXPECT_EQ(withMaterials.card.value(), 100u);
    ASSERT_EQ(withMaterials.materials.count, 2);
    EXPECT_EQ(withMaterials.materials.items[0].value(), 102u);
    EXPECT_EQ(withMaterials.materials.items[1].value(), 103u);
    EXPECT_EQ(frames[1].payload.size(), 17u) << "without materials the count is absent";
}

// There are five slots, 0 to 4. A read gives -1 both for an empty slot and for a slot outside the
// range, and writes outside are ignored.
TEST_F(PlayerDataTest, EvolveSlotsAreRangeChecked) {
    player()->AddEvolveMaterial(4, 7);
    for (int slot : {-1, 5, 100}) {
        player()->AddEvolveMaterial(slot, 3);
        player()->RemoveEvolveMaterial(slot);
        EXPECT_EQ(player()->GetEvolveMaterialByIndex(slot), -1);
    }
    EXPECT_EQ(player()->GetEvolveMaterialByIndex(4), 7);
    EXPECT_TRUE(player()->CardIsEvolveMaterial(7));
    // Empty slots hold -1, so a plain search for -1 would match them; the query has to rule that
    // value out.
    EXPECT_FALSE(player()->CardIsEvolveMaterial(-1)) << "an empty slot is no material";
    player()->ClearEvolveMaterials();
    EXPECT_EQ(player()->GetEvolveMaterialByIndex(4), -1);
}

TEST_F(PlayerDataTest, TeamRequestTakesAtMostFiveIds) {
    const card_id_t ids[6] = {cardId(1), cardId(2), cardId(3), cardId(4), cardId(5), cardId(6)};
    // Too many ids refuse the whole request and send nothing, unlike the sale and fusion requests,
    // which cut their lists and go out.
    EXPECT_FALSE(player()->RequestMsgTeamCard(ids, 6));
    EXPECT_FALSE(player()->RequestMsgTeamCard(ids, -1));
    EXPECT_FALSE(player()->RequestMsgTeamCard(nullptr, 2));
    EXPECT_TRUE(sent().empty());
    ASSERT_TRUE(player()->RequestMsgTeamCard(ids, 5));
    const auto team = sent().at(0).as<PktCS_ReqTeamCard>();
    ASSERT_EQ(team.cards.count, 5);
    EXPECT_EQ(team.cards.items[4].value(), 5u);
}

TEST_F(PlayerDataTest, TeamMembers) {
    addCards({{1, 1, 1}, {1, 2, 1}});
    // The empty id is not stored, so it takes up no slot.
    player()->AddTeamMember(card_id_t::none());
    EXPECT_EQ(player()->GetTeamMemberCount(), 0);
    EXPECT_TRUE(player()->GetTeamMemberId(0).isNone());
    player()->AddTeamMember(cardId(101));
    player()->AddTeamMember(cardId(555));  // not a card of the list
    player()->AddTeamMember(cardId(100));
    EXPECT_EQ(player()->GetTeamMemberId(0).value(), 101u);
    // Id 555 keeps its slot, but reading it gives the empty id because no card in the list has it.
    EXPECT_TRUE(player()->GetTeamMemberId(1).isNone());
    EXPECT_TRUE(player()->GetTeamMemberId(-1).isNone());
    // This query takes a card index, not an id: index 0 is card 100, a member, and index 5 has no
    // card.
    EXPECT_TRUE(player()->CardIsTeamMember(0));
    EXPECT_FALSE(player()->CardIsTeamMember(5));
    player()->RemoveTeamMember(cardId(101));
    // The slots were 101, 555, 100. With 101 gone they are 555, 100, so slot 1 now answers 100.
    EXPECT_EQ(player()->GetTeamMemberId(1).value(), 100u) << "the others keep their order";
}

TEST_F(PlayerDataTest, LineupSlotsOutsideZeroToFiveAreIgnored) {
    sTeamCardData item;
    item.id = cardId(42);
    item.allyFlag = 1;
    player()->SetLineupDataItem(5, item);
    player()->SetLineupDataItem(6, item);
    player()->SetLineupDataItem(-1, item);
    EXPECT_EQ(player()->GetLineupDataItem(5)->id.value(), 42u);
    EXPECT_EQ(player()->GetLineupDataItem(6), nullptr);
    EXPECT_EQ(player()->GetLineupDataItem(-1), nullptr);
    EXPECT_TRUE(player()->GetLineupDataItem(0)->id.isNone());
    // A slot that was not written keeps its defaults, an empty id and the value -1.
    EXPECT_EQ(player()->GetLineupDataItem(0)->value, -1);
}

TEST_F(PlayerDataTest, CheckUserName) {
    // Length is counted in bytes, up to 16, so two GBK characters use four of them. A name of
    // spaces alone is refused, but a leading space before other text passes.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"   ", false},
        {" a", true},
        {"abcdefghijklmnop", true},    // 16 bytes
        {"abcdefghijklmnopq", false},  // 17 bytes
        {"tab\there", false},
        {"bell\a", false},
        {"cr\r", false},
        {"quote\"", false},
        {"apos'", false},
        {"com,ma", false},
        {"back\\slash", false},
        {"\xc4\xe3\xba\xc3", true},  // GBK bytes
        {"x\x0e", true},             // 14 is allowed
    };
    for (auto [name, valid] : cases) EXPECT_EQ(CPlayerData::CheckUserName(name), valid) << '"' << name << '"';
    EXPECT_FALSE(CPlayerData::CheckUserName(nullptr));
}

TEST_F(PlayerDataTest, CheckCodes) {
    EXPECT_EQ(player()->GetMsgRequestCheckCode(24), -1);
    player()->AddMsgRequestCheckCode(24, 5);
    player()->AddMsgRequestCheckCode(24, 8);
    // A second message id shows that clearing covers all of them; storing 8 for id 24 after 5
    // replaces the earlier code.
    player()->AddMsgRequestCheckCode(79, 3);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(24), 8);
    player()->ClearAllMsgRequestCheckCode();
    EXPECT_EQ(player()->GetMsgRequestCheckCode(24), -1);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(79), -1);
}

TEST_F(PlayerDataTest, RefreshSendsTheFourteenRequestsInOrderWithSessionAndCheckCodes) {
    user()->SetSessionValues(0x11, 0x22);
    player()->AddMsgRequestCheckCode(24, 240);
    player()->AddMsgRequestCheckCode(79, 790);
    player()->setMailVersion(6);
    player()->RequestPlayerData();
    const std::vector<SentFrame> frames = sent();
    std::vector<int> ids;
    for (const SentFrame& frame : frames) ids.push_back(frame.id);
    // The order of sending is part of the contract. The frame subscripts below rely on it: 2 is
    // message 24, 4 is 28, 6 is 51, 9 is 79 and 10 is 111.
    EXPECT_EQ(ids, (std::vector<int>{22, 30, 24, 37, 28, 32, 51, 26, 39, 79, 111, 137, 107, 147}));
    ASSERT_EQ(frames.size(), 14u);
    const auto userData = frames[0].as<PktCS_ReqUserData>();
    EXPECT_EQ(userData.key, 0x11u);
    EXPECT_EQ(userData.uoid, 0x22u);
    EXPECT_EQ(frames[2].as<PktCS_ReqCardInfo>().checkCode, 240u);
    // The field is unsigned, so the -1 for a missing check code arrives as 0xFFFFFFFF.
    EXPECT_EQ(frames[4].as<PktCS_ReqEquipmentInfo>().checkCode, 0xFFFFFFFFu) << "none stored: -1";
    EXPECT_EQ(frames[9].as<PktCS_ReqChipInfo>().checkCode, 790u);
    const auto friendAsk = frames[6].as<PktCS_ReqAddFriendList>();
    EXPECT_EQ(friendAsk.uoid, 0x22u);
    EXPECT_EQ(friendAsk.key, 0x11u);
    EXPECT_EQ(frames[10].as<PktCS_ReqEmailMsgInfo>().value, 6u);
    // The waiting acknowledgements are a set, so 14 entries mean that no two requests wait for the
    // same one.
    EXPECT_EQ(network->GetWaitingAcks().size(), 14u);
}

TEST_F(PlayerDataTest, UserInfoRequestAlsoAsksForTheStamina) {
    player()->RequestUserInfo();
    EXPECT_EQ(sentIds(), (std::vector<int>{22, 65}));
}

TEST_F(PlayerDataTest, RaffleRequestFieldsByType) {
    // Columns are type, raffleKind and value. Types 0 to 3 cover the four combinations of 0 and 1;
    // a type outside that range is still sent, with 255 in both fields.
    const int cases[][3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {4, 255, 255}, {-1, 255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // One entry is put in each time so that the count of 0 after the request proves the list
        // was emptied.
        player()->AddRaffleCardInfo(sRaffleData());
        player()->RequestRaffleMessage(RaffleType(c[0]));
        EXPECT_EQ(player()->GetRaffleCardCount(), 0) << "emptied before the answer";
        const auto raffle = sent().at(0).as<PktCS_ReqGetAward>();
        // The cast makes a stored -1 and 255 compare equal, whatever the sign of the field.
        EXPECT_EQ(uint8_t(raffle.raffleKind), c[1]);
        EXPECT_EQ(uint8_t(raffle.value), c[2]);
    }
}

TEST_F(PlayerDataTest, ChipOrderPutsChipsThatCannotBeExchangedFirst) {
    // The chip order needs the star from the card table, so the rows for tables 1 and 2 must be
    // loaded first.
    loadCards({cardRow(1, "low", 1, 50), cardRow(2, "high", 5, 50)});
    auto chip = [](int id, int owned, int needed, int table) {
        ChipInfo c;
        c.chipId.set(int16_t(id));
        c.owned.set(uint16_t(owned));
        c.needed.set(uint16_t(needed));
        c.cardTableId.set(uint16_t(table));
        return c;
    };
    player()->AddCardChipInfoItem(chip(10, 10, 10, 1));  // exchangeable, low star
    player()->AddCardChipInfoItem(chip(11, 9, 20, 2));   // not yet, high star
    player()->AddCardChipInfoItem(chip(12, 3, 20, 2));   // not yet, fewer owned
    player()->AddCardChipInfoItem(chip(13, 3, 20, 1));   // not yet, low star
    std::vector<int> positions;
    for (int p = 0; p < 5; ++p) positions.push_back(player()->GetCardChipIndexByOrder(p));
    // Chip 10 owns 10 of 10, which is enough to exchange, so index 0 goes last. Of the others,
    // index 3 has the lower star and index 2 owns fewer than index 1 at the same star.
    EXPECT_EQ(positions, (std::vector<int>{3, 2, 1, 0, -1}));

    // One chip without a table row costs the whole order, not just its own place: position 0 had
    // an answer before and now gives -1.
    player()->AddCardChipInfoItem(chip(14, 1, 2, 77));  // no card table row
    EXPECT_EQ(player()->GetCardChipIndexByOrder(0), -1) << "a missing row leaves the order unbuilt";
    EXPECT_EQ(player()->RequestChipExchange(5), false);
    user()->SetPerfectChipPrefered(1);
    // The argument is a list index, not an order position: index 1 is chip 11, while position 1
    // was index 2. The request works although the order is unbuilt.
    ASSERT_TRUE(player()->RequestChipExchange(1));
    const auto exchange = sent().at(0).as<PktCS_ReqChipComPose>();
    EXPECT_EQ(exchange.chip, 11);
    EXPECT_EQ(exchange.perfectChipPreferred, 1);
}

TEST_F(PlayerDataTest, CardRequestsRefuseIndicesOutsideTheList) {
    addCards({{1, 1, 1}});
    EXPECT_FALSE(player()->RequestCaptainLearnSkill(1, 3));
    EXPECT_FALSE(player()->ResetCaptainLearnSkill(-1, 3));
    EXPECT_FALSE(player()->RequestCardDecompose(1));
    EXPECT_TRUE(sent().empty());
    // The setters return nothing, so an index outside the list is dropped silently; the reads
    // below confirm that card 0 took just the value meant for it.
    player()->SetCardCaptainSkill(1, 9);
    player()->SetCardLearnableSkill(-1, 9);
    player()->SetCardCaptainSkill(0, 4);
    EXPECT_EQ(player()->GetCardInfo(0)->captainSkill, 4);
    EXPECT_EQ(player()->GetCardInfo(0)->learnSkill, -1);
    ASSERT_TRUE(player()->RequestCaptainLearnSkill(0, 3));
    const auto learn = sent().at(0).as<PktCS_ReqLearnCaptainSkill>();
    EXPECT_EQ(learn.card.value(), 100u);
    EXPECT_EQ(learn.skill, 3);
}

TEST_F(PlayerDataTest, EquipmentRecords) {
    auto equipment = [](int id, uint32_t value) {
        EquipInfo e;
        e.id = uint8_t(id);
        e.value.set(value);
        return e;
    };
    player()->AddEquipInfo(equipment(3, 0));
    player()->AddEquipInfo(equipment(5, 1));
    // The id is the key. This third record replaces the one at index 0, so the count stays at 2
    // and the value goes from 0 to 7.
    player()->AddEquipInfo(equipment(3, 7));
    ASSERT_EQ(player()->GetEquipSuitCount(), 2);
    EXPECT_EQ(player()->GetEquipSuitByIndex(0)->value.get(), 7u) << "replaced in place";
    EXPECT_TRUE(player()->HasEquipByID(3));
    EXPECT_FALSE(player()->HasEquipByID(9));
    EXPECT_EQ(player()->GetEquipSuitByIndex(2), nullptr);
    saleEquipment item;
    item.bytes[0] = 3;
    player()->AddSellEquipmentInfo(item);
    player()->RequestSellEquipment();
    const auto sale = sent().at(0).as<PktCS_ReqSaleEquipment>();
    ASSERT_EQ(sale.equipment.count, 1u);
    EXPECT_EQ(sale.equipment.items[0].bytes[0], 3);
}

TEST_F(PlayerDataTest, LocksFollowAnEvolvedCard) {
    player()->SetCardLock(cardId(1), true);
    // The lock moves from the old id to the new one and is not copied, so the old id ends
    // unlocked.
    player()->InheritLockStateAfterEvolve(cardId(1), cardId(2));
    player()->InheritLockStateAfterEvolve(cardId(7), cardId(8));
    EXPECT_FALSE(player()->CardIsLock(cardId(1)));
    EXPECT_TRUE(player()->CardIsLock(cardId(2)));
    EXPECT_FALSE(player()->CardIsLock(cardId(8))) << "an unlocked card passes nothing on";
}

TEST_F(PlayerDataTest, MaximumLevelFromTheCardTable) {
    loadCards({cardRow(4, "a", 2, 30)});
    player()->AddCardInfo(cardData(1, 4, 29, 2));
    EXPECT_FALSE(player()->IsCardReachedMaxLv(4));
    // One card of that table id at the maximum of 30 is enough; the card at level 29 does not hold
    // the answer back.
    player()->AddCardInfo(cardData(2, 4, 30, 2));
    EXPECT_TRUE(player()->IsCardReachedMaxLv(4));
    EXPECT_FALSE(player()->IsCardReachedMaxLv(5)) << "no row";
    EXPECT_EQ(CPlayerData::CardStarLevel(4), 2);
    EXPECT_EQ(CPlayerData::CardStarLevel(5), 0);
}

// The setters write little-endian bytes at the record's (partly odd) offsets.
TEST_F(PlayerDataTest, PlayerRecordSettersWriteTheirOffsets) {
    // Gives the model a record for the setters to write into. The values that follow have distinct
    // bytes, so a swapped byte order or a shifted offset shows up in the comparison.
    player()->SetUserInfo(UserInfo());
    player()->SetUserGolds(0x01020304);
    player()->SetUserDiamods(-2);
    // The level takes one byte, so 0x1FF is stored as 0xFF: the high bits are cut off, not
    // clamped.
    player()->SetCurrentLv(0x1FF);
    player()->SetCurrentExp(0x0A0B0C0D);
    player()->SetCurrentStamina(0xBEEF);
    player()->SetUserPerfectChip(0x11223344);
    player()->SetUserAchievePoint(0x55667788);
    player()->SetUsedFreeResetTimes(3);
    player()->SetUserIsGetPeeragesAward(PER_PRIZE_TAKEN);
    player()->SetUserBuyFriendLimitInfo(0x0102, 0x0304, 0x0506, 0x0708, 0x1FF);
    uint8_t bytes[164];
    std::memcpy(bytes, player()->GetUserInfo(), sizeof bytes);
    // Compares byte by byte, so a failure names the exact offset that differs.
    auto at = [&](int offset, std::vector<int> expected) {
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(bytes[offset + i], expected[i]) << "offset " << offset + i;
    };
    at(8, {0xFF});
    at(26, {0x0D, 0x0C, 0x0B, 0x0A});
    at(34, {0x04, 0x03, 0x02, 0x01});
    at(38, {0xFE, 0xFF, 0xFF, 0xFF});
    at(42, {0xEF, 0xBE});
    at(114, {1});
    at(134, {3, 0, 0, 0});
    at(143, {0x44, 0x33, 0x22, 0x11});
    // Four 16-bit values fill offsets 147 to 154 and the low byte of 0x1FF lands at 155, right
    // before the achievement points at 156.
    at(147, {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0xFF});
    at(156, {0x88, 0x77, 0x66, 0x55});
}

TEST_F(PlayerDataTest, Servers) {
    sGameServerInfo fresh;
    EXPECT_EQ(fresh.status, 4);
    sGameServerInfo a;
    a.id = 7;
    a.name = "seven";
    sGameServerInfo b;
    b.id = 9;
    b.name = "nine";
    player()->InsertGameServerInfo(a);
    player()->InsertGameServerInfo(b);
    player()->InsertGameServerInfo(a);
    EXPECT_EQ(player()->GetServerIndexByID(7), 0);
    EXPECT_EQ(player()->GetServerIndexByID(8), -1);
    EXPECT_EQ(player()->GetGameServerInfoByIndex(3), nullptr);
    // Before a server id is saved there is no name to look up. Once 9 is saved, the name comes
    // from the matching entry in the server list.
    EXPECT_EQ(player()->GetPlayerServerName(), "");
    player()->SaveEverLoginedServerID(9);
    EXPECT_EQ(player()->GetPlayerServerName(), "nine");
    eng::UserDefaults::purge();
    EXPECT_EQ(player()->GetEverLoginedServerID(), 9) << "read back from the user defaults";
}

TEST_F(PlayerDataTest, ClientVersion) { EXPECT_EQ(CPlayerData::GetClientVersion(), "2.5.1.0"); }

TEST_F(PlayerDataTest, ResetEmptiesTheModel) {
    addCards({{1, 1, 1}, {1, 2, 1}});
    // Builds the order cache, so that an order left over after the reset would show up as an index
    // instead of -1.
    player()->GetCardIndexByOrder(0, 0);
    player()->AddTeamMember(cardId(100));
    player()->SetCardLock(cardId(100), true);
    player()->AddSaleCard(0);
    player()->AddMaterialCard(1);
    player()->SetFusionMainCardByIndex(0);
    player()->AddEvolveMaterial(2, 1);
    player()->AddMsgRequestCheckCode(24, 3);
    player()->InsertGameServerInfo(sGameServerInfo());
    player()->SetUserInfo(UserInfo());
    player()->setFbIndex(3);
    player()->setFbNodeIndex(2);
    player()->setInviteFriendId(77);
    player()->setStaminaRecoverTime(300);
    player()->setGameServerIndex(4);
    sTeamCardData slot;
    slot.id = cardId(100);
    player()->SetLineupDataItem(0, slot);

    // Everything above was set to something other than its reset value, so a field that ResetData
    // skips makes a check below fail.
    player()->ResetData();
    EXPECT_EQ(player()->GetCardCount(), 0);
    EXPECT_EQ(player()->GetCardIndexByOrder(0, 0), -1);
    EXPECT_EQ(player()->GetTeamMemberCount(), 0);
    EXPECT_FALSE(player()->CardIsLock(cardId(100)));
    EXPECT_EQ(player()->GetSaleCardAmount(), 0);
    EXPECT_TRUE(player()->GetMaterialCardList().empty());
    EXPECT_EQ(player()->GetFusionMainCardIndex(), -1);
    EXPECT_EQ(player()->GetEvolveMaterialByIndex(2), -1);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(24), -1);
    EXPECT_EQ(player()->GetGameServerCount(), 0);
    EXPECT_FALSE(player()->HasUserInfo());
    EXPECT_EQ(player()->getFbIndex(), -1);
    // This getter is unsigned, so the reset value -1 reads as 0xFFFFFFFF.
    EXPECT_EQ(player()->getFbNodeIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(player()->getInviteFriendId(), -1);
    EXPECT_EQ(player()->getStaminaRecoverTime(), 0.0f);
    EXPECT_EQ(player()->getGameServerIndex(), -1);
    EXPECT_TRUE(player()->GetLineupDataItem(0)->id.isNone());
    // Ids 0 to 99 go back to status 1; an id outside that range answers 2.
    for (int id = 0; id < 100; ++id) EXPECT_EQ(player()->GetInvitePrizeStatusWithID(id), 1);
    EXPECT_EQ(player()->GetInvitePrizeStatusWithID(100), 2);
    EXPECT_EQ(player()->GetInvitePrizeStatusWithID(-1), 2);
}

TEST_F(PlayerDataTest, GetAccountRequestModeByChannel) {
    struct Case {
        int platform;
        bool quick;
        int mode;
    };
    // Quick login changes the mode for platform 200100100, from 1 to 0. The rows for the other two
    // platforms give 0 and 2.
    const Case cases[] = {{2, true, 0}, {200100100, true, 0}, {200100100, false, 1}, {200100300, true, 2}};
    BasePlatform* platform = BasePlatform::sharedPlatform();
    platform->GetDesktopShell().settings.macAddress = "00AABBCCDDEE";
    platform->setNickName("nick");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        platform->setPlatFormType(c.platform);
        platform->SetQuickLoginMode(c.quick);
        platform->SetAccount(4321, "own-name", "ticket");
        player()->ReqUserAccount();
        const auto request = sent().at(0).as<PktCS_ReqGetAccount>();
        EXPECT_EQ(request.accountType, c.mode);
        EXPECT_EQ(request.platformType, uint32_t(c.platform));
        // The name is a fixed-size array, so the length is bounded by the field in case no
        // terminator fits.
        const std::string name(request.name, strnlen(request.name, sizeof request.name));
        if (c.platform == 200100100) {
            // Reading 00AABBCCDDEE as a decimal number stops at the first letter, which leaves 0.
            EXPECT_EQ(request.uin, c.quick ? 0 : 4321) << "the MAC read as a number, or the own account id";
            EXPECT_EQ(name, c.quick ? "00AABBCCDDEE" : "own-name");
        } else {
            EXPECT_EQ(name, "00AABBCCDDEE");
        }
    }
}

// The argument true means bind, while the field in the request means unbind, so true is sent as 0
// and false as 1.
TEST_F(PlayerDataTest, BindRequest) {
    user()->SetSessionValues(3, 4);
    BasePlatform::sharedPlatform()->SetAccount(99, std::string(40, 'n'), std::string(40, 't'));
    player()->ReqBindPlatAccount(true);
    player()->ReqBindPlatAccount(false);
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 2u);
    const auto bind = frames[0].as<PktCS_ReqBindPlatAccount>();
    EXPECT_EQ(bind.unbind, 0);
    EXPECT_EQ(bind.accountId, 99);
    // Of the 40 characters given, 35 fit into the 36-byte name and 36 into the 37-byte ticket,
    // which keeps the last byte of each for the terminator.
    EXPECT_EQ(std::string(bind.accountName, strnlen(bind.accountName, 36)), std::string(35, 'n'));
    EXPECT_EQ(std::string(bind.authTicket, strnlen(bind.authTicket, 37)), std::string(36, 't'));
    EXPECT_EQ(frames[1].as<PktCS_ReqBindPlatAccount>().unbind, 1);
    EXPECT_EQ(network->GetShowConnectTimer(), 0.0f) << "sent without the connecting indicator";
}

}  // namespace
