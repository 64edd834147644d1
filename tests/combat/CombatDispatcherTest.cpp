// The combat dispatcher against fight answers built with the message catalogue and sent
// through the wire codec and the installed answer handlers: an instance fight of three
// rounds with drops and deaths, an arena fight, a recorded fight, the reward statement, the
// hit-point table cell by cell, the pacing timers on the combat state's frames, and the
// next-round and statement requests as they leave on the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "app/GameStateManager.h"
#include "combat/CombatDispatcher.h"
#include "net/messages/Catalogue.h"

namespace {

using namespace playertest;
using namespace cc::combat;

// 38 frames make one second, so frames(38 * 7) below means seven seconds.
constexpr float kFrame = 1.0f / 38;

// The message as the client receives it: encoded by the catalogue and decoded again.
template <class Msg>
Msg overTheWire(const Msg& message) {
    // The send buffer is a ring: the bytes run from head to tail and may wrap at the capacity, so
    // they are copied out one by one with the index taken modulo the capacity. The length that snd
    // reports must also equal get_size, which catches a message whose two size calculations have
    // drifted apart.
    vyx_send_buffer out;
    EXPECT_EQ(int(message.snd(out)), message.get_size()) << Msg::kClassName;
    std::string payload;
    for (uint32_t at = out.head; at != out.tail; at = (at + 1) % out.capacity) payload += char(out.data[at]);
    return SentFrame{Msg::kId, payload}.as<Msg>();
}

// Fills one 18-byte member image as it lies in the message. hpStart may be below hpMax, for a
// member who enters the fight already hurt.
void memberRecord(uint8_t (&bytes)[18], int position, uint64_t id, int hpMax, int hpStart, int value8 = 0) {
    Combat_Member_t member;
    member.position = uint8_t(position);
    member.cardId = card_id_t::fromValue(id);
    member.hpMax.set(hpMax);
    member.hpStart.set(hpStart);
    member.value8 = uint8_t(value8);
    StoreImage(member, bytes);
}

// A negative change is damage and a positive one is healing.
struct Hit {
    int position, kind, change, flag;
};

// The count doubles as the write index, so the targets keep the order of the list. That order
// matters, since the tests look targets up by index.
Combat_Action_t action(uint32_t actor, int skill, std::initializer_list<Hit> hits) {
    Combat_Action_t a;
    a.actor = actor;
    a.kind = uint8_t(skill);
    for (const Hit& hit : hits) {
        HitTarget_t target;
        target.position = uint8_t(hit.position);
        target.kind = uint8_t(hit.kind);
        target.change.set(hit.change);
        target.flag = uint8_t(hit.flag);
        StoreImage(target, a.effects.items[a.effects.count++]);
    }
    return a;
}

ComBat_Round_t round(std::initializer_list<Combat_Action_t> actions) {
    ComBat_Round_t r;
    for (const Combat_Action_t& a : actions) r.actions.items[r.actions.count++] = a;
    return r;
}

// The three rounds of the instance fight: positions 0 (own card), 1 (the ally), 6 and 7.
const ComBat_Round_t kRounds[] = {
    round({action(0, 7, {{6, 1, -40, 1}, {7, 1, -30, 0}}), action(6, 8, {{1, 2, -70, 1}})}),
    round({action(0, 7, {{7, 1, -30, 1}, {6, 1, -20, 0}}), action(6, 9, {{6, 3, 100, 1}})}),
    round({action(0, 8, {{6, 1, -200, 1}})}),
};

// The same fight worked out by hand: hit points and flags of positions 0, 1, 6, 7 after
// each action, in action order.
struct Cell {
    // Indexes from 0, as in the rounds above. The two arrays run parallel to kFightPositions, not
    // to the position numbers themselves.
    int round, action;
    int hp[4];
    int flag[4];
};
// Starting from 100, 60, 120 and 50, the first action gives 120 - 40 = 80 and 50 - 30 = 20. Each
// row continues from the one before: the ally's 60 - 70 stops at 0, and 60 + 100 stops at 120. A
// member who has not been hit has flag 1, and a hit replaces the flag with the one in the target
// record. When kRounds or the starting hit points change, these rows must be worked out again.
const Cell kWorkedOut[] = {
    {0, 0, {100, 60, 80, 20}, {1, 1, 1, 0}},
    {0, 1, {100, 0, 80, 20}, {1, 1, 1, 0}},  // the ally dies
    {1, 0, {100, 0, 60, 0}, {1, 1, 0, 1}},   // position 7 dies (20 - 30 stops at 0)
    {1, 1, {100, 0, 120, 0}, {1, 1, 1, 1}},  // a heal stops at the maximum
    {2, 0, {100, 0, 0, 0}, {1, 1, 1, 1}},
};
// Translates a column of kWorkedOut into a board position.
constexpr int kFightPositions[4] = {0, 1, 6, 7};

class CombatDispatcherTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        loadTables();
        // These two values come back as key and uoid in the requests checked near the end.
        user()->SetSessionValues(5, 6);
        UserInfo info;
        // An instance answer replaces these amounts with its own, while an arena fight copies them
        // into its header, so both tests depend on them.
        info.golds.set(1000);
        info.diamonds.set(50);
        player()->SetUserInfo(info);
        // The player owns only cards 101 and 102, with table ids 11 and 12. Fights below that name
        // other cards on the player's side rely on those being absent.
        player()->AddCardInfo(cardData(101, 11, 5, 2));
        player()->AddCardInfo(cardData(102, 12, 5, 3));
        CUserDocument::Shared()->Init(1, 2);
    }

    // Every game table empty except the cards, the skill effects (column 16 is the effect
    // value) and the two resurrection cost tables.
    void loadTables() {
        // The filled tables must be set after everything is emptied and before Init loads them, or
        // the tests would see no cards and no effects.
        setEveryTableEmpty();
        setArchiveEntry("assets/cards.tab", cardTable({cardRow(11, "knight", 2, 40), cardRow(12, "archer", 3, 50)}));
        std::string skills;
        for (int column = 0; column < 17; ++column) skills += column ? "\tINT" : "INT";
        // Only skills 7 and 8 get a row, with effects 2 and 3. The fight also uses skill 9, to
        // show what an action without a row receives.
        skills += "\n7\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t2\n8\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t3\n";
        setArchiveEntry("assets/skillEffect.tab", skills);
        CGameTableManager::SharedManager()->Init();
    }

    CCombatDispatcher* combat() { return CCombatDispatcher::SharedDispatcher(); }

    // The instance fight answer: header values as playback reads them, three rounds, four
    // members, and a drop notice.
    PktSC_AckCombat instanceFight() {
        PktSC_AckCombat m;
        m.result = 4;  // scene id
        m.values = {1, 2, 3, 5, 1};  // enemy destroyed, scene round 2 of 3, relive limit 5, destroy count 1
        // Low byte first: 0x2C + 0x01 * 256 = 300.
        m.value[0] = 0x2C;           // the ally's table id, 300
        m.value[1] = 0x01;
        m.valueA = 2;  // relive count
        m.valueB = 1;  // the ally position
        m.valueC = 4200;
        m.valueD = 77;
        m.roundCount = 3;
        for (int r = 0; r < 3; ++r) m.rounds[r] = kRounds[r];
        m.records.count = 4;
        memberRecord(m.records.items[0], 0, 101, 100, 100, 1);
        memberRecord(m.records.items[1], 1, 555, 80, 60);
        // The table id of an opposing member is the lower half of its id, 0x384 = 900. The upper
        // half is filled so that a reader taking the whole number would be noticed.
        memberRecord(m.records.items[2], 6, 0x00000007'00000384ULL, 120, 120);  // table id 900
        memberRecord(m.records.items[3], 7, 901, 50, 50);
        Dropout_Notify_t drops;
        drops.total32.set(500);
        drops.counter8 = 3;
        drops.counter32.set(10);
        drops.counter16.set(7);
        // Writes one slot of the drop notice. Type -1 stands for no type, so such a slot is kept
        // only if it carries a value.
        auto slot = [&](int i, int type, int item, int value, int count) {
            drops.slots[i].type = int8_t(type);
            drops.slots[i].itemId.set(uint16_t(item));
            drops.slots[i].value.set(uint16_t(value));
            drops.slots[i].count.set(uint16_t(count));
        };
        slot(0, 1, 44, 100, 2);
        slot(1, -1, 0, 0, 9);   // not counted
        slot(2, -1, 0, 50, 0);  // counted: a value without a type
        slot(3, 3, 9, 20, 5);
        slot(4, -1, 0, 0, 0);
        slot(5, -1, 0, 0, 0);
        StoreImage(drops, m.trailer);
        // Returning the decoded copy means the handler works on what really survives the wire
        // format, not on the struct filled in above.
        return overTheWire(m);
    }

    // Sets the player's stored line-up, which the handler compares with the formation of the
    // fight.
    void lineup(int slot, uint64_t id, int allyFlag) {
        sTeamCardData item;
        item.id = cardId(id);
        item.allyFlag = allyFlag;
        player()->SetLineupDataItem(slot, item);
    }

    // Reads the saved line-up from disk. An empty result is how the tests recognise that nothing
    // was written.
    std::string lineupDocument() {
        CUserDocument* document = CUserDocument::Shared();
        return readDisk(writableDir + CUserDocument::DocumentFileName(document->GetAccountId(), document->GetServerId(),
                                                                     USER_DOC_INSTANCE_LINEUP, true, true));
    }

    // Frames of the combat state: the dispatcher's update then the script host's.
    void frames(int count) {
        // The state object is fetched and updated directly, so timers can be tested even when no
        // fight has been entered. The clock moves before each update by the same step that the
        // update receives, which keeps both notions of time together.
        CGameStateBase* state = CGameStateManager::SharedManager()->GetGameState(GameState_Combat);
        for (int i = 0; i < count; ++i) {
            clock.advance(kFrame);
            state->Update(kFrame);
        }
    }
};

TEST_F(CombatDispatcherTest, AnInstanceFightWithDropsAndDeaths) {
    // Slot 0 holds the card of the fight, slot 1 is marked for the ally without naming a card, and
    // the rest are empty. This agrees with the formation that the answer produces, so no rewrite
    // should follow.
    for (int slot = 0; slot < 6; ++slot) lineup(slot, slot == 0 ? 101 : UINT64_MAX, slot == 1 ? 1 : 0);
    PktSC_AckCombat answer = instanceFight();
    // The order of the events matters: the combat state is entered first, and only then are the
    // data announced as ready.
    check({{"fight", [&] { return answer.handler(nullptr); }, {"GED_GAME_STATE_COMBAT Enter", "GED_COMABT_DATA_INITED"}, {}}});

    const sCombatHeader& header = combat()->Header();
    EXPECT_EQ(header.combatType, kInstanceFight);
    EXPECT_EQ(header.sceneId, 4);
    EXPECT_TRUE(header.enemyDestroyed);
    EXPECT_EQ(header.sceneRound, 2);
    EXPECT_EQ(header.sceneRoundTotal, 3);
    EXPECT_EQ(header.teamReliveLimit, 5);
    EXPECT_EQ(header.teamDestroyCount, 1);
    EXPECT_EQ(combat()->m_nCurrMemberReliveCount, 2);
    // The amounts in the answer have replaced the 1000 and 50 from SetUp.
    EXPECT_EQ(player()->GetUserInfo()->golds.get(), 4200);
    EXPECT_EQ(player()->GetUserInfo()->diamonds.get(), 77);

    // Members with the ally rule; the formation takes the player's side.
    ASSERT_EQ(combat()->GetMemberNum(), 4);
    struct Expected {
        int position, tableId, kind, hpMax, hpStart;
        long long cardId;
    };
    // The table id has three sources: the player's own card (101 gives 11), the ally's table id in
    // the answer (300), and the lower half of the id for opponents. The kind follows from the
    // position: the named ally position is the ally, and 6 and 7 are opponents.
    const Expected members[] = {{0, 11, kOwnCard, 100, 100, 101},
                                {1, 300, kAllyCard, 80, 60, 555},
                                {6, 900, kOpposingMember, 120, 120, 0x00000007'00000384LL},
                                {7, 901, kOpposingMember, 50, 50, 901}};
    for (int i = 0; i < 4; ++i) {
        const sMemberInfo* member = combat()->GetMemberInfo(i);
        ASSERT_TRUE(member);
        EXPECT_EQ(member->position, members[i].position);
        EXPECT_EQ(member->tableId, members[i].tableId) << i;
        EXPECT_EQ(member->kind, members[i].kind) << i;
        EXPECT_EQ(member->hpMax, members[i].hpMax);
        EXPECT_EQ(member->hpStart, members[i].hpStart);
        EXPECT_EQ(member->cardId, members[i].cardId);
    }
    EXPECT_EQ(combat()->GetMemberInfo(0)->value8, 1);
    // Lookup by position and lookup by index must return the same record, so the pointers are
    // compared. Position 7 is the fourth record, index 3.
    EXPECT_EQ(combat()->GetMemberInfoByPos(7), combat()->GetMemberInfo(3));
    EXPECT_EQ(combat()->GetMemberInfoByPos(2), nullptr);
    EXPECT_EQ(combat()->GetFormation(0), 101);
    EXPECT_EQ(combat()->GetFormation(1), 555);
    // An empty slot reads as -1.
    EXPECT_EQ(combat()->GetFormation(2), -1);

    // Drops, and the totals reduced by them.
    ASSERT_EQ(combat()->GetDropNum(), 3);
    const sCombatDrop* first = combat()->GetDropData(0);
    EXPECT_EQ((std::vector<int>{first->type, first->itemId, first->value, first->count}), (std::vector<int>{1, 44, 100, 2}));
    EXPECT_EQ(combat()->GetDropData(1)->value, 50);
    EXPECT_EQ(combat()->GetDropData(2)->count, 5);
    EXPECT_EQ(combat()->GetDropData(3), nullptr);
    const sDropTotals& totals = combat()->GetDropTotals();
    // 500 less the kept values 100, 50 and 20 leaves 330. The two smaller counters fall from 3 to
    // 1 and from 7 to 2, by the counts 2 and 5 of the typed drops, while counter32 stays as sent.
    EXPECT_EQ(totals.total32, 330u);
    EXPECT_EQ(totals.counter8, 1);
    EXPECT_EQ(totals.counter32, 10u);
    EXPECT_EQ(totals.counter16, 2);

    // Rounds, actions with their effect values from the skill table, hit targets.
    EXPECT_EQ(combat()->GetCombatRoundTotalNum(), 3);
    EXPECT_EQ(combat()->GetActionTotalNum(0), 2);
    EXPECT_EQ(combat()->GetActionTotalNum(2), 1);
    // A round past the end has no actions, so a loop over this count simply does not run; asking
    // for such an action gives null.
    EXPECT_EQ(combat()->GetActionTotalNum(3), 0);
    EXPECT_EQ(combat()->GetActionData(0, 0)->effect, 2);
    EXPECT_EQ(combat()->GetActionData(0, 1)->effect, 3);
    EXPECT_EQ(combat()->GetActionData(1, 1)->effect, 0) << "skill 9 has no row";
    EXPECT_EQ(combat()->GetActionData(0, 1)->actor, 6);
    const sHitTarget& hit = combat()->GetActionData(0, 0)->targets[1];
    EXPECT_EQ((std::vector<int>{hit.position, hit.kind, hit.change, hit.flag}), (std::vector<int>{7, 1, -30, 0}));
    EXPECT_EQ(combat()->GetActionData(1, 2), nullptr);
    EXPECT_EQ(combat()->GetActionData(-1, 0), nullptr);

    // The line-up matched the formation (own card in slot 0, the ally slot at the ally
    // position): nothing was written.
    EXPECT_EQ(lineupDocument(), "");
}

TEST_F(CombatDispatcherTest, TheHitPointTableCellByCell) {
    PktSC_AckCombat answer = instanceFight();
    answer.handler(nullptr);
    for (int position = 0; position < kMaxPositions; ++position) {
        // For a position that is not in the fight, find returns the end and the column becomes 4,
        // so the expected cell stays 0. The same default covers rounds and actions that never took
        // place.
        const int column = int(std::find(std::begin(kFightPositions), std::end(kFightPositions), position) -
                               std::begin(kFightPositions));
        for (int r = 0; r < kMaxRounds; ++r) {
            for (int a = 0; a < kMaxActions; ++a) {
                int hp = 0, flag = 0;
                for (const Cell& cell : kWorkedOut) {
                    if (cell.round == r && cell.action == a && column < 4) {
                        hp = cell.hp[column];
                        flag = cell.flag[column];
                    }
                }
                const sMemberCombatAttr* attr = combat()->GetMemberRoundAttr(position, r, a);
                ASSERT_TRUE(attr);
                ASSERT_EQ(attr->hp, hp) << position << " " << r << " " << a;
                ASSERT_EQ(attr->flag, flag) << position << " " << r << " " << a;
            }
        }
    }
    // An index outside the table on any of the three axes gives null, so callers must check the
    // pointer before reading.
    EXPECT_EQ(combat()->GetMemberRoundAttr(12, 0, 0), nullptr);
    EXPECT_EQ(combat()->GetMemberRoundAttr(0, 30, 0), nullptr);
    EXPECT_EQ(combat()->GetMemberRoundAttr(0, 0, 24), nullptr);
    EXPECT_EQ(combat()->GetMemberRoundAttr(-1, 0, 0), nullptr);

    // Set by the scripts, then reset: all 0 and stale, so the next query builds it again.
    combat()->SetMemberRoundAttr(0, 0, 0, {5, 0});
    EXPECT_EQ(combat()->GetMemberRoundAttr(0, 0, 0)->hp, 5);
    combat()->ResetMemberRoundAttr();
    EXPECT_EQ(combat()->GetMemberRoundAttr(6, 0, 0)->hp, 80);
}

TEST_F(CombatDispatcherTest, AChangedLineupIsRewrittenFromTheFormation) {
    // Both differences are tested together: slot 0 names 102 where the fight has 101, and the ally
    // mark sits in slot 3 instead of 1.
    lineup(0, 102, 0);  // another card than the fight's
    lineup(3, UINT64_MAX, 1);  // the ally slot somewhere else
    PktSC_AckCombat answer = instanceFight();
    answer.handler(nullptr);
    for (int slot = 0; slot < 6; ++slot) {
        const sTeamCardData* item = player()->GetLineupDataItem(slot);
        // Empty slots hold UINT64_MAX, which becomes -1 when cast to a signed number and so
        // matches what the formation reports.
        EXPECT_EQ(static_cast<long long>(item->id.value()), combat()->GetFormation(slot)) << slot;
        EXPECT_EQ(item->allyFlag, slot == 1 ? 1 : 0) << slot;
    }
    const std::string document = lineupDocument();
    // Each slot is saved as a numbered key followed by the card id and two further numbers, the
    // last being the ally mark.
    EXPECT_NE(document.find("USER_DOC_INSTANCE_LINEUP0\t101|0|0\n"), std::string::npos) << document;
    EXPECT_NE(document.find("USER_DOC_INSTANCE_LINEUP1\t555|0|1\n"), std::string::npos) << document;
}

TEST_F(CombatDispatcherTest, ClearingKeepsTheScriptsCountersAndEmptiesTheRest) {
    PktSC_AckCombat answer = instanceFight();
    answer.handler(nullptr);
    // Neither counter is touched by the answer or by clearing, so whoever starts another fight has
    // to set them again. The relive count checked below came from the answer and survives as well.
    combat()->m_nCurrRound = 2;
    combat()->m_nCurrAction = 1;
    combat()->ClearCombatData();
    EXPECT_EQ(combat()->GetMemberNum(), 0);
    EXPECT_EQ(combat()->GetCombatRoundTotalNum(), 0);
    EXPECT_EQ(combat()->GetDropNum(), 0);
    EXPECT_EQ(combat()->GetDropTotals().total32, 0u);
    EXPECT_EQ(combat()->Header().sceneId, -1);
    EXPECT_FALSE(combat()->Header().enemyDestroyed);
    EXPECT_EQ(combat()->GetFormation(0), -1);
    EXPECT_EQ(combat()->m_nCurrRound, 2);
    EXPECT_EQ(combat()->m_nCurrAction, 1);
    EXPECT_EQ(combat()->m_nCurrMemberReliveCount, 2);
    // The old fight would show 100 here, so a 0 proves that clearing also discards the table
    // worked out earlier.
    EXPECT_EQ(combat()->GetMemberRoundAttr(0, 0, 0)->hp, 0) << "rebuilt from an empty fight";
}

// Builds a small two-round fight shared by the arena and the recorded tests. It carries no ally:
// position 0 is the player's card 102, position 1 names a card the player lacks, and position 6 is
// the opponent.
PvPCombatInfo recordedFight(const char* opponent, int sceneId, int destroyed) {
    PvPCombatInfo combat;
    combat.opponentName.assign(opponent, false);
    combat.value1 = uint8_t(sceneId);
    combat.value2 = int8_t(destroyed);
    combat.rounds.count = 2;
    combat.rounds.items[0] = round({action(6, 7, {{0, 1, -30, 1}, {1, 1, -30, 1}})});
    combat.rounds.items[1] = round({action(0, 8, {{6, 1, -90, 1}})});
    combat.records.count = 3;
    memberRecord(combat.records.items[0], 0, 102, 90, 90);
    memberRecord(combat.records.items[1], 1, 103, 40, 20);  // not the player's card
    memberRecord(combat.records.items[2], 6, 12, 70, 70);
    return combat;
}

TEST_F(CombatDispatcherTest, AnArenaFight) {
    // The state is entered beforehand and its events are drained, so the arena answer is expected
    // to raise only the data event. A recorded fight, in contrast, enters the state by itself.
    CGameStateManager::SharedManager()->ChangeGameState(GameState_Combat);
    delivered();
    PktSC_AckArenaEnter m;
    m.value1[0] = 6;
    eng::storeLittleEndian<int32_t>(11, m.value2);
    eng::storeLittleEndian<int32_t>(-12, m.value3);
    m.combat = recordedFight("zed", 3, 1);
    m.values2 = {13, 14, 1};
    m.values3 = {15, 16};
    // The block is six records of 13 bytes, 78 in all. value8 records the slot before the index
    // moves on, so the order after sorting can be traced back.
    auto cards = [](uint8_t (&block)[78], std::initializer_list<int> ids) {
        int slot = 0;
        for (int id : ids) {
            ArenaCard_t card;
            card.id.set(id);
            card.value8 = uint8_t(slot);
            card.value1.set(id * 10);
            card.value2.set(id * 100);
            std::memcpy(block + slot++ * 13, &card, 13);
        }
    };
    // Id -1 marks an empty slot and is left out. With slot 3 named first, the list 21, -1, 23, 24
    // becomes 24, 21, 23.
    cards(m.block1, {21, -1, 23, 24, -1, -1});
    m.value4 = 3;  // slot 3 first
    cards(m.block2, {31, 32, -1, -1, -1, 36});
    // 9 is beyond the six slots, so the cards stay in slot order: 31, 32, 36.
    m.value5 = 9;  // no slot named first
    PktSC_AckArenaEnter answer = overTheWire(m);
    check({{"6", [&] { return answer.handler(nullptr); }, {"GED_COMABT_DATA_INITED"}, {}}});

    const sCombatHeader& header = combat()->Header();
    EXPECT_EQ(header.combatType, kArenaFight);
    EXPECT_EQ(header.sceneId, 3);
    EXPECT_TRUE(header.enemyDestroyed);
    // The arena message carries no round numbers or money for the header: the fight counts as
    // round 1 of 1, and the amounts are those the player already has.
    EXPECT_EQ(header.sceneRound, 1);
    EXPECT_EQ(header.sceneRoundTotal, 1);
    EXPECT_EQ(header.golds, 1000);
    EXPECT_EQ(header.diamonds, 50);

    const sArenaCombatBaseInfo& info = combat()->ArenaInfo();
    EXPECT_EQ(info.enemyName, "zed");
    // The four values are gathered from value2, value3 and the first two of values2; the third of
    // values2 becomes the flag.
    EXPECT_EQ((std::vector<int>{info.values[0], info.values[1], info.values[2], info.values[3]}),
              (std::vector<int>{11, -12, 13, 14}));
    EXPECT_TRUE(info.flag);
    EXPECT_EQ(info.further[0], 15);
    EXPECT_EQ(info.further[1], 16);
    std::vector<int> mine, theirs;
    for (const CombatCardData& card : info.myCards) mine.push_back(card.id);
    for (const CombatCardData& card : info.enemyCards) theirs.push_back(card.id);
    EXPECT_EQ(mine, (std::vector<int>{24, 21, 23}));
    EXPECT_EQ(theirs, (std::vector<int>{31, 32, 36}));
    // 3 is the slot that card 24 came from, and 24 * 10 and 24 * 100 show that its values moved
    // together with it.
    EXPECT_EQ(info.myCards[0].value8, 3);
    EXPECT_EQ(info.myCards[0].value1, 240);
    EXPECT_EQ(info.myCards[0].value2, 2400);

    ASSERT_EQ(combat()->GetMemberNum(), 3);
    EXPECT_EQ(combat()->GetMemberInfo(0)->tableId, 12);
    EXPECT_EQ(combat()->GetMemberInfo(0)->kind, kOwnCard);
    EXPECT_EQ(combat()->GetMemberInfo(1)->tableId, 0) << "the player has no such card";
    EXPECT_EQ(combat()->GetMemberInfo(2)->kind, kOpposingMember);
    EXPECT_EQ(combat()->GetMemberInfo(2)->tableId, 12);
    // Hit points start at 90, 20 and 70: 20 - 30 stops at 0, 90 - 30 leaves 60, which carries into
    // the next round, and 70 - 90 stops at 0.
    EXPECT_EQ(combat()->GetMemberRoundAttr(1, 0, 0)->hp, 0);
    EXPECT_EQ(combat()->GetMemberRoundAttr(0, 1, 0)->hp, 60);
    EXPECT_EQ(combat()->GetMemberRoundAttr(6, 1, 0)->hp, 0);
}

TEST_F(CombatDispatcherTest, ARecordedFightIsStoredOnceAndPlayed) {
    PktSC_AckArenaGetRecords m;
    m.recordId[0] = 9;
    m.combat = recordedFight("old", 2, 0);
    PktSC_AckArenaGetRecords answer = overTheWire(m);
    // Storing and playing both happen in the handler, so a single answer is enough to enter the
    // fight.
    check({{"0", [&] { return answer.handler(nullptr); }, {"GED_GAME_STATE_COMBAT Enter", "GED_COMABT_DATA_INITED"}, {}}});
    EXPECT_EQ(combat()->Header().combatType, kRecordedFight);
    EXPECT_EQ(combat()->Header().sceneId, 2);
    EXPECT_FALSE(combat()->Header().enemyDestroyed);
    EXPECT_EQ(combat()->ArenaInfo().enemyName, "old");
    EXPECT_EQ(combat()->GetMemberNum(), 3);
    EXPECT_EQ(combat()->GetCombatRoundTotalNum(), 2);

    // An id already stored keeps its first record; an unknown id plays nothing.
    combat()->SetPvPCombatRecord(recordedFight("new", 1, 1), 9);
    EXPECT_EQ(combat()->GetPvPCombatRecord(9)->opponentName.view(), "old");
    EXPECT_EQ(combat()->GetPvPCombatRecord(10), nullptr);
    // Without a stored record no event is raised, and the data of the fight played before stay in
    // place.
    combat()->PlayPvPCombatRecord(10);
    EXPECT_EQ(delivered(), std::vector<std::string>{});
    EXPECT_EQ(combat()->ArenaInfo().enemyName, "old");
}

TEST_F(CombatDispatcherTest, TheStatement) {
    PktSC_CombatStatement m;
    m.value1 = 250;
    m.value2 = 40;
    // The meaning of a and b depends on the kind: table id and level for a card (1), an id for
    // equipment (2), and id and count for a chip (3).
    auto entry = [&](int kind, uint32_t a, uint16_t b, uint8_t c) {
        StatementEntry_t e;
        e.kind = uint8_t(kind);
        e.value32.set(a);
        e.value16.set(b);
        e.value8 = c;
        StoreImage(e, m.entries.items[m.entries.count++]);
    };
    entry(1, 12, 5, 0);
    entry(2, 33, 0, 0);
    entry(3, 8, 4, 0);
    entry(3, 9, 6, 1);  // a chip with a trailing byte: skipped
    entry(7, 1, 1, 0);  // an unknown kind: skipped
    // A trailing byte rules out a chip but not a card, so this entry must still appear in the
    // result.
    entry(1, 11, 2, 9);
    PktSC_CombatStatement answer = overTheWire(m);
    check({{"statement", [&] { return answer.handler(nullptr); }, {"GED_COMABT_REWARD"}, {}}});
    const sCombatReward& reward = combat()->Reward();
    EXPECT_EQ(reward.value1, 250);
    EXPECT_EQ(reward.value2, 40u);
    ASSERT_EQ(reward.cards.size(), 2u);
    EXPECT_EQ(reward.cards[0].tableId, 12);
    EXPECT_EQ(reward.cards[0].level, 5);
    // Reward cards are described only by table id and level, so they have no id of their own and
    // their captain skill is marked with -1.
    EXPECT_TRUE(reward.cards[0].id.isNone());
    EXPECT_EQ(reward.cards[0].captainSkill, -1);
    EXPECT_EQ(reward.cards[1].tableId, 11);
    EXPECT_EQ(reward.equipment, std::vector<int>{33});
    ASSERT_EQ(reward.chips.size(), 1u);
    EXPECT_EQ(reward.chips[0].id, 8);
    EXPECT_EQ(reward.chips[0].count, 4);

    // A second statement replaces the first.
    PktSC_CombatStatement empty;
    // Sent straight to the handler without entries; the cards of the first statement must not
    // remain.
    empty.handler(nullptr);
    EXPECT_TRUE(combat()->Reward().cards.empty());
}

TEST_F(CombatDispatcherTest, SchedulingAndTheWatchdogOnTheCombatStatesFrames) {
    PktSC_AckCombat answer = instanceFight();
    answer.handler(nullptr);
    delivered();

    // Two frames are asked for, but the first update does not count, so the event comes on the
    // third.
    combat()->SetCombatScheduling(2 * kFrame);
    frames(2);  // the frame of the call is skipped, the next adds one frame
    EXPECT_EQ(delivered(), std::vector<std::string>{});
    frames(1);
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMABT_SCHEDULING"});
    // These 266 frames bring the total to 269, still short of the 304 frames that make eight
    // seconds.
    frames(38 * 7);  // once only
    EXPECT_EQ(delivered(), std::vector<std::string>{});

    // 8 seconds after the call the watchdog raises it again while rounds are left, and then
    // every 8 seconds; not once the current round is past the last.
    frames(38 + 2);
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMABT_SCHEDULING"});
    // Round indexes start at 0, so 3 is already past the last of three rounds, while 2 is the last
    // round and still lets the watchdog act.
    combat()->m_nCurrRound = 3;
    frames(38 * 8 + 2);
    EXPECT_EQ(delivered(), std::vector<std::string>{});
    combat()->m_nCurrRound = 2;
    frames(38 * 8 + 2);
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMABT_SCHEDULING"});

    // A scheduling of 0 or less never fires by itself.
    combat()->m_nCurrRound = 3;
    // The current round stays past the last one, so the watchdog cannot raise the event in place
    // of the timer.
    combat()->SetCombatScheduling(0);
    frames(38 * 3);
    EXPECT_EQ(delivered(), std::vector<std::string>{});
}

TEST_F(CombatDispatcherTest, DelayedHits) {
    // The arguments are position, round, action and delay in seconds; the first three return
    // unchanged in the event. Several hits may wait for one position, and its duration is the
    // longest time still left, here 1.0 and not 0.5.
    combat()->AddCombatDelayHitEvent(6, 0, 1, 0.5f);
    combat()->AddCombatDelayHitEvent(6, 0, 2, 1.0f);
    combat()->AddCombatDelayHitEvent(7, 1, 0, 0.25f);
    EXPECT_FLOAT_EQ(combat()->GetTargetDelayHitDuration(6), 1.0f);
    EXPECT_FLOAT_EQ(combat()->GetTargetDelayHitDuration(7), 0.25f);
    EXPECT_FLOAT_EQ(combat()->GetTargetDelayHitDuration(8), 0.0f);

    // 10 / 38 is about 0.263, just past the 0.25 of position 7, and 20 / 38 is about 0.526, just
    // past the first hit on position 6.
    frames(10);  // 0.26 s
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMBAT_DELAY_HIT 7 1 0"});
    EXPECT_NEAR(combat()->GetTargetDelayHitDuration(6), 1.0f - 10 * kFrame, 1e-5);
    EXPECT_FLOAT_EQ(combat()->GetTargetDelayHitDuration(7), 0.0f);
    frames(10);  // 0.53 s
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMBAT_DELAY_HIT 6 0 1"});
    // The freed slot is taken again.
    combat()->AddCombatDelayHitEvent(8, 8, 8, 0.0f);
    frames(1);
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMBAT_DELAY_HIT 8 8 8"});
    frames(18);  // 1.05 s
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_COMBAT_DELAY_HIT 6 0 2"});
    // A further second without events shows that a delivered hit is not raised again.
    frames(38);
    EXPECT_EQ(delivered(), std::vector<std::string>{});
}

TEST_F(CombatDispatcherTest, TheNextRoundAndStatementRequestsOnTheWire) {
    PktSC_AckCombat answer = instanceFight();
    answer.handler(nullptr);
    // Drops whatever was sent before, so that the next call returns only the request under test.
    sent();

    // The first request sends choice kind 1 and names no relived cards; the later ones send kind
    // 0.
    combat()->RequestNextRoundCombatData(true);
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    PktCS_ReqCombat first = frames[0].as<PktCS_ReqCombat>();
    EXPECT_EQ(first.key, 5u);
    EXPECT_EQ(first.uoid, 6u);
    EXPECT_EQ(first.hasChoice[0], 1);
    EXPECT_EQ(first.choiceKind, 1);
    EXPECT_EQ(first.hasTeam[0], 0);
    EXPECT_EQ(frames[0].payload.size(), 11u);

    // Unchanged formation: the relived cards by slot (255 for a card in no slot), no team.
    combat()->SetMemberRelive(555);
    combat()->SetMemberRelive(4242);
    combat()->RequestNextRoundCombatData(false);
    PktCS_ReqCombat later = sent().at(0).as<PktCS_ReqCombat>();
    EXPECT_EQ(later.hasChoice[0], 1);
    EXPECT_EQ(later.choiceKind, 0);
    ASSERT_EQ(later.targets.size(), 2u);
    EXPECT_EQ(later.targets.items[0], 1);
    EXPECT_EQ(later.targets.items[1], 255);
    EXPECT_EQ(later.hasTeam[0], 0);

    // More than five relived cards: five are named, and the count says five. A member no
    // longer in its slot sends the formation.
    for (int i = 0; i < 4; ++i) combat()->SetMemberRelive(101);
    combat()->SetFormation(0, 102);
    combat()->SetFormation(2, 0);  // 0 or below empties the slot
    combat()->RequestNextRoundCombatData(false);
    frames = sent();
    PktCS_ReqCombat changed = frames.at(0).as<PktCS_ReqCombat>();
    ASSERT_EQ(changed.targets.size(), 5u);
    EXPECT_EQ(changed.targets.count, 5);
    EXPECT_EQ(changed.targets.items[4], 255) << "101 is in no slot any more";
    EXPECT_EQ(changed.hasTeam[0], 1);
    // The formation goes out as eight-byte ids in slot order, with an emptied slot sent as
    // UINT64_MAX.
    EXPECT_EQ(eng::loadLittleEndian<uint64_t>(changed.lineup), 102u);
    EXPECT_EQ(eng::loadLittleEndian<uint64_t>(changed.lineup + 8), 555u);
    EXPECT_EQ(eng::loadLittleEndian<uint64_t>(changed.lineup + 16), UINT64_MAX);
    // The 11 bytes of the plain request, one byte for each of the five named cards, and 49 more
    // for the formation.
    EXPECT_EQ(frames[0].payload.size(), 5u + 11u + 49u);

    combat()->RequestCombatStatement(true);
    PktCS_ReqCombatStatement statement = sent().at(0).as<PktCS_ReqCombatStatement>();
    EXPECT_EQ(statement.key, 5u);
    EXPECT_EQ(statement.uoid, 6u);
    EXPECT_EQ(statement.flag[0], 1);
}

TEST_F(CombatDispatcherTest, CountsAboveTheCapacityAreClamped) {
    Combat_Member_t members[kMaxPositions + 2] = {};
    // Positions wrap round so that each stays valid; the two surplus records repeat positions 0
    // and 1 and only the count is out of range.
    for (int i = 0; i < kMaxPositions + 2; ++i) members[i].position = uint8_t(i % kMaxPositions);
    combat()->PushCombatMember(members, kMaxPositions + 2, -1, 0, nullptr);
    EXPECT_EQ(combat()->GetMemberNum(), kMaxPositions);
    // A negative count is treated as 0, and the push replaces the earlier members instead of
    // adding to them.
    combat()->PushCombatMember(members, -3, -1, 0, nullptr);
    EXPECT_EQ(combat()->GetMemberNum(), 0);

    ComBat_Round_t rounds[kMaxRounds + 1];
    for (ComBat_Round_t& r : rounds) r = round({action(0, 7, {{6, 1, -1, 0}})});
    combat()->PushCombatData(rounds, kMaxRounds + 1);
    EXPECT_EQ(combat()->GetCombatRoundTotalNum(), kMaxRounds);

    // The scripts' own rounds and actions stop at the capacity too.
    for (int r = 0; r < 3; ++r) combat()->AddCombatRound();
    EXPECT_EQ(combat()->GetCombatRoundTotalNum(), kMaxRounds);
    // The actions go to the last round, which already holds one from the push above; the surplus
    // is dropped once the round is full.
    for (int a = 0; a < kMaxActions + 3; ++a) combat()->PushCombatAction(0, 0, {6, 0, -1, false});
    EXPECT_EQ(combat()->GetActionTotalNum(kMaxRounds - 1), kMaxActions);
}

}  // namespace
