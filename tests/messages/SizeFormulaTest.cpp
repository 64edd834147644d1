// Every message's "Size" rule, typed from the message tables, against get_size, against the
// bytes snd writes, and the decode of those bytes back to the same values, for random
// instances of every class.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "Support.h"
#include "net/messages/Catalogue.h"

namespace {

using cc::msg::MessageType;
using SizeRule = std::function<int(const PacketInterface&)>;

// Ties a size function to the id of its class, as a ready map entry. Because the parameter is a
// plain function pointer, a lambda passed here must capture nothing and return exactly int. An
// unsigned result would not convert, so a rule whose arithmetic is not already int needs a cast.
template <class Msg>
std::pair<const int, SizeRule> rule(int (*size)(const Msg&)) {
    // The downcast is unchecked. It holds because the rule is stored under Msg::kId and must be
    // called only with a message of that id.
    return {Msg::kId, [size](const PacketInterface& m) { return size(static_cast<const Msg&>(m)); }};
}

// For classes whose payload has the same size whatever their values are, so the message is
// ignored.
template <class Msg>
std::pair<const int, SizeRule> fixed(int size) {
    return {Msg::kId, [size](const PacketInterface&) { return size; }};
}

// Counts the characters alone. The bytes that hold a text's length belong to the constant of each
// rule: the 4 in the notice rule includes one length byte for the title and two for the text.
int len(const auto& text) { return int(text.length); }

// Shared by both lists of the combat invite answer. The friend list answer has its own larger
// constant.
int friendSize(const friend_card_info& f) { return len(f.name) + 62; }

// Seven fixed bytes, seven for each effect and seven more only when the follow-up flag is exactly
// 1. Two effects with a follow-up give 14 + 7 + 7 = 28; any other flag value gives 21.
int actionSize(const Combat_Action_t& a) {
    return 7 * int(a.effects.count) + 7 + (a.followUpFlag == 1 ? 7 : 0);
}

// Starts at 1 for the action count, so a round without actions still takes one byte.
int roundSize(const ComBat_Round_t& r) {
    int size = 1;
    for (const Combat_Action_t& a : r.actions) size += actionSize(a);
    return size;
}

// Takes a pointer and a count because its callers store rounds differently: combatSize has a list
// with items and count, while the combat answer keeps an array beside a separate roundCount.
int roundsSize(const ComBat_Round_t* rounds, size_t n) {
    int size = 0;
    for (size_t i = 0; i < n; ++i) size += roundSize(rounds[i]);
    return size;
}

// Shared by the arena record, arena enter and loot answers. The 4 covers the name length, two
// single bytes and the round count; the closing 1 is the record count. An unnamed opponent, 30
// empty rounds and no records give 4 + 30 + 1 = 35.
int combatSize(const PvPCombatInfo& c) {
    return len(c.opponentName) + 4 + roundsSize(c.rounds.items, c.rounds.count) +
           18 * c.records.count + 1;
}

// The 23 bytes do not depend on the texts. Entries of the first quest list add 4 more, which the
// quest answer's rule counts itself.
int questSize(const ClientQuestData& q) {
    int size = 23;
    for (const auto& t : q.texts) size += len(t);
    return size;
}

// The text5 member stands outside the texts array, so it is added separately; leaving it out would
// make the rule wrong whenever it is not empty.
int achievementSize(const ClientAchievementData& a) {
    int size = 25 + len(a.text5);
    for (const auto& t : a.texts) size += len(t);
    return size;
}

// The 6 fixed bytes include the name length and three stage counts. With empty names and stage
// counts of 2, 0 and 1 the size is 6 + 3 * 13 = 45.
int instanceSize(const FbInfo& fb) {
    int size = len(fb.name) + 6;
    for (size_t d = 0; d < 3; ++d) {
        // Only the first stageCounts[d] stages of each group are on the wire, so unused slots must
        // not be added.
        for (size_t s = 0; s < fb.stageCounts[d]; ++s) size += len(fb.stages[d][s].name) + 13;
    }
    return size;
}

// An event instance has one stage list, not three. Its 8 fixed bytes include the name length and
// the stage count, so an instance named "E" without stages takes 9.
int eventInstanceSize(const EventFbInfo& e) {
    int size = len(e.name) + 8;
    for (const EventFbStageInfo& s : e.stages) size += len(s.name) + 10;
    return size;
}

// Built on the first call and then shared by both tests. Two entries with the same id would
// collapse into one, which the count check in CoverEveryClass would reveal.
const std::map<int, SizeRule>& sizeRules() {
    // Many answers carry their body only for certain results, so their rules choose a size by
    // result first. Which value carries the body differs by class: often 0, but 1 for the account
    // answer and 3 for card evolution.
    static const std::map<int, SizeRule> rules = {
        // Account and session.
        fixed<PktCS_ReqCheckVersion>(4),
        fixed<PktSC_AckCheckVersion>(5),
        rule<PktSC_AckNotice>([](const auto& m) { return len(m.title) + len(m.text) + 4; }),
        fixed<PktSC_OpResult>(4),
        fixed<PktCS_ReqGetAccount>(45),
        rule<PktSC_AckGetAccount>([](const auto& m) { return m.result == 1 ? 17 : 1; }),
        rule<PktCS_ReqRegister>([](const auto& m) {
            // Five texts vary; the other 125 bytes are there even when all of them are empty.
            return len(m.session) + len(m.pathNumber) + len(m.passWord) + len(m.mac) +
                   len(m.userName) + 125;
        }),
        fixed<PktSC_AckRegister>(13),
        rule<PktCS_ReqLogin>([](const auto& m) {
            // Login type 1 adds a block of 37 bytes, so with empty texts the request takes 67
            // bytes instead of 30.
            return len(m.passWord) + len(m.session) + len(m.pathNumber) + 30 +
                   (m.loginType == 1 ? 37 : 0);
        }),
        rule<PktSC_AckLogin>([](const auto& m) {
            // Four shapes share this class. Results 7 and 9 carry just a four-byte key after the
            // result, and a result not listed here stands alone.
            switch (m.result) {
                case 0: return 39;
                case 6: return 30;
                case 7:
                case 9: return 5;
                default: return 1;
            }
        }),
        rule<PktCS_ReqPlatformInfo>([](const auto& m) { return len(m.token) + len(m.mac) + 12; }),
        rule<PktSC_AckPlatformInfo>([](const auto& m) { return len(m.token) + 21; }),
        fixed<PktCS_ReqUserData>(8),
        rule<PktSC_AckUserData>([](const auto& m) { return m.result == 0 ? 165 : 1; }),
        rule<PktCS_EnterScene>([](const auto& m) { return m.leave[0] ? 9 : 73; }),
        fixed<PktCS_ReqBindPlatAccount>(90),
        fixed<PktSC_AckBindPlatAccount>(5),
        // Cards, teams, equipment and chips.
        fixed<PktCS_ReqCardInfo>(12),
        rule<PktSC_AckCardInfo>([](const auto& m) { return m.result ? 5 : m.cards.count * 45 + 6; }),
        fixed<PktCS_ReqEquipmentInfo>(12),
        rule<PktSC_AckEquipmentInfo>(
            [](const auto& m) { return m.result ? 5 : m.equipment.count * 25 + 6; }),
        fixed<PktCS_ReqTeamInfo>(8),
        rule<PktSC_AckTeamInfo>([](const auto& m) { return m.result ? 1 : m.members.count * 8 + 2; }),
        rule<PktCS_ReqCardSale>([](const auto& m) { return m.cards.count * 8 + 9; }),
        rule<PktSC_AckCardSale>([](const auto& m) { return m.result ? 1 : m.cards.count * 8 + 6; }),
        rule<PktCS_ReqEatCard>([](const auto& m) { return m.materials.count * 8 + 17; }),
        rule<PktSC_AckEatCard>([](const auto& m) { return m.result == 0 ? 2077 : 1; }),
        rule<PktCS_ReqTeamCard>([](const auto& m) { return m.cards.count * 8 + 9; }),
        rule<PktSC_AckTeamCard>([](const auto& m) { return m.result == 0 ? 44 : 1; }),
        rule<PktCS_ReqCardEvolution>(
            [](const auto& m) { return m.mode == 1 ? m.materials.count * 8 + 19 : 17; }),
        rule<PktSC_AckCardEvolution>([](const auto& m) { return m.result == 3 ? 54 : 1; }),
        fixed<PktCS_ReqChipInfo>(12),
        rule<PktSC_AckChipInfo>([](const auto& m) { return m.result ? 5 : m.chips.count * 15 + 7; }),
        fixed<PktCS_ReqChipComPose>(11),
        fixed<PktSC_AckChipComPose>(1),
        fixed<PktCS_ReqChipDeComPose>(16),
        fixed<PktSC_AckChipDeComPose>(1),
        fixed<PktCS_ReqLearnCaptainSkill>(20),
        rule<PktSC_AckLearnCaptainSkill>([](const auto& m) { return m.result == 0 ? 17 : 1; }),
        fixed<PktCS_ReqReSetCaptainSkill>(20),
        rule<PktSC_AckReSetCaptainSkill>([](const auto& m) { return m.result == 0 ? 13 : 1; }),
        fixed<PktCS_ReqBuyBag>(8),
        fixed<PktSC_AckBuyBag>(1),
        fixed<PktCS_ReqUpMilitaryRank>(8),
        fixed<PktSC_AckUpMilitaryRank>(1),
        fixed<PktCS_ReqMilitaryRankPrize>(8),
        rule<PktSC_AckMilitaryRankPrize>([](const auto& m) { return m.result == 3 ? 14 : 1; }),
        rule<PktCS_ReqSaleEquipment>([](const auto& m) { return int(m.equipment.count) * 8 + 12; }),
        rule<PktSC_AckSaleEquipment>(
            [](const auto& m) { return m.result ? 1 : m.equipment.count * 25 + 10; }),
        // Combat, instances, quests, achievements and stamina.
        rule<PktCS_ReqCombat>([](const auto& m) {
            // Without a choice this part is 9 bytes. With one, a nonzero choiceKind makes it 10,
            // and kind 0 makes it 11 plus one byte per target.
            const int choice = m.hasChoice[0] ? (m.choiceKind ? 10 : m.targets.count + 11) : 9;
            // The team part is independent of the choice: 49 bytes or a single one. Kind 0 with 3
            // targets and a team gives 14 + 49 = 63.
            return choice + (m.hasTeam[0] ? 49 : 1);
        }),
        rule<PktSC_AckCombat>([](const auto& m) {
            // The 9 bytes before the rounds include the round count, and the 68 after them include
            // the record count. One round holding one action with 2 effects and no follow-up is 22
            // bytes, so without records the answer takes 9 + 22 + 68 = 99.
            return 9 + roundsSize(m.rounds, m.roundCount) + 18 * m.records.count + 68;
        }),
        fixed<PktCS_ReqCombatStatement>(9),
        rule<PktSC_CombatStatement>([](const auto& m) { return m.entries.count * 8 + 9; }),
        fixed<PktCS_ReqCombatInvite>(8),
        rule<PktSC_AckCombatInvite>([](const auto& m) {
            // An error is the result byte alone, with neither list count behind it.
            if (m.result) return 1;
            int size = 3;
            for (const auto& f : m.friends) size += friendSize(f);
            for (const auto& f : m.helpers) size += friendSize(f);
            return size;
        }),
        fixed<PktCS_Reqfbstatus>(12),
        rule<PktSC_Ackfbstatus>([](const auto& m) {
            // An error here takes 5 bytes, not 1.
            if (m.result) return 5;
            // The result and the instance count, then the four-byte check code that closes the
            // answer.
            int size = 2 + 4;
            for (const FbInfo& fb : m.instances) size += instanceSize(fb);
            return size;
        }),
        fixed<PktCS_ReqEventfbstate>(12),
        rule<PktSC_AckEventfbState>([](const auto& m) {
            if (m.result) return 5;
            // The same frame as the instance answer above: two bytes in front of the list and four
            // behind it.
            int size = 2 + 4;
            for (const EventFbInfo& e : m.instances) size += eventInstanceSize(e);
            return size;
        }),
        fixed<PktCS_ReqEventfbcomstate>(8),
        rule<PktSC_AckEventfbComState>([](const auto& m) {
            if (m.result) return 1;  // the encoder's rule; the receiver reads a count as well
            // On success the result and the entry count are written even when there are no
            // entries.
            int size = 2;
            for (const auto& e : m.entries) size += len(e.text) + 7;
            return size;
        }),
        fixed<PktCS_ReqQuestInfo>(12),
        rule<PktSC_AckQuestInfo>([](const auto& m) {
            if (m.result) return 5;
            // result, first count, each quest with its extra value, second count, the second
            // list, check code.
            int size = 1 + 1 + 4 + 4;
            // A quest in the first list is 4 bytes longer than one in the second. One quest
            // without texts in each gives 10 + 27 + 23 = 60.
            for (const auto& q : m.firstList) size += questSize(q.quest) + 4;
            for (const auto& q : m.secondList) size += questSize(q);
            return size;
        }),
        fixed<PktCS_ReqObtainQuestPrize>(12),
        rule<PktSC_AckObtainQuestPrize>([](const auto& m) { return m.result == 0 ? 8 : 1; }),
        fixed<PktCS_ReqAchievementInfo>(12),
        rule<PktSC_AckAchievementInfo>([](const auto& m) {
            // This error is longer than the usual 5 bytes: 8 bytes go with the result. A success
            // without achievements takes 13.
            if (m.result) return 9;
            int size = 5 + 8;
            for (const auto& a : m.achievements) size += achievementSize(a);
            return size;
        }),
        fixed<PktCS_ReqAchievementPrize>(12),
        rule<PktSC_AckAchievementPrize>([](const auto& m) { return m.result == 0 ? 10 : 1; }),
        fixed<PktCS_ReqGetAward>(10),
        rule<PktSC_AckGetAward>([](const auto& m) { return m.result > 1 ? 1 : m.awards.count * 19 + 2; }),
        fixed<PktCS_ReqIncreasePhysical>(8),
        rule<PktSC_AckIncreasePhysical>([](const auto& m) { return m.result == 0 ? 17 : 1; }),
        fixed<PktCS_ReqBuyPhyStr>(8),
        fixed<PktSC_AckBuyPhyStr>(1),
        fixed<PktCS_ReqEachOtherPhysical>(17),
        rule<PktSC_AckEachOtherPhy>(
            [](const auto& m) { return m.result == 1 || m.result == 2 ? 17 : 1; }),
        // Friends, invitations and mail.
        fixed<PktCS_ReqFriendInfo>(12),
        rule<PktSC_AckFriendInfo>([](const auto& m) {
            if (m.result) return 5;
            int size = 2 + 4;
            // Each entry is 12 bytes longer than friendSize gives for the player alone.
            for (const auto& f : m.friends) size += len(f.player.name) + 74;
            return size;
        }),
        fixed<PktCS_ReqAddFriendList>(12),
        rule<PktSC_AckAddFriendList>([](const auto& m) {
            if (m.result) return 5;
            int size = 2 + 4;
            for (const auto& f : m.requests) size += len(f.name) + 62;
            return size;
        }),
        fixed<PktCS_ReqUpdateFriend>(17),
        rule<PktSC_AckUpdateFriend>([](const auto& m) { return m.result == 0 || m.result == 1 ? 9 : 1; }),
        fixed<PktCS_ReqIfAgreeFriend>(20),
        rule<PktSC_AckIfAgreeFriend>([](const auto& m) { return m.result == 0 || m.result == 1 ? 9 : 1; }),
        fixed<PktCS_ReqBuyFriendUplimit>(8),
        fixed<PktSC_AckBuyFriendUplimit>(10),
        fixed<PktCS_ReqInviteFriendInfo>(8),
        rule<PktSC_AckInviteFriendInfo>(
            [](const auto& m) { return m.result ? 1 : (m.flag[0] ? 41 : 53); }),
        rule<PktCS_ReqInvitePrize>([](const auto& m) { return m.mode == 0 ? 17 : 13; }),
        rule<PktSC_AckInvitePrize>([](const auto& m) { return m.result == 0 ? 59 : 1; }),
        fixed<PktCS_ReqEmailMsgInfo>(12),
        rule<PktSC_AckEmailMsgInfo>([](const auto& m) {
            // Here 1 is the result that carries the mailbox. Every other value, including 0, gives
            // the short form.
            if (m.result != 1) return 5;
            int size = 3 + 4;
            // Messages and system mails are arrays with separate counts, so each loop must stop at
            // its count and not at the array's capacity.
            for (size_t i = 0; i < m.messageCount; ++i) {
                size += len(m.messages[i].senderName) + len(m.messages[i].text) + 34;
            }
            // A system mail adds no sender name, so only its text varies.
            for (size_t i = 0; i < m.systemCount; ++i) size += len(m.systemMails[i].text) + 33;
            return size;
        }),
        rule<PktCS_ReqSendEmailMsg>([](const auto& m) { return len(m.message.text) + 28; }),
        fixed<PktSC_AckSendEmailMsg>(1),
        fixed<PktCS_ReqHandlerEmail>(17),
        rule<PktSC_AckHandlerEmail>([](const auto& m) { return m.result == 0 ? 10 : 1; }),
        fixed<PktCS_ReqDrawEmailInfo>(17),
        rule<PktSC_AckDrawEmailInfo>([](const auto& m) {
            if (m.result) return 1;
            // Gift kinds 3 and 4 leave out 8 bytes that the other kinds carry.
            return m.giftKind == 3 || m.giftKind == 4 ? 11 : 19;
        }),
        // Arena and loot.
        fixed<PktCS_ReqArenaGetList>(12),
        rule<PktSC_AckArenaGetList>([](const auto& m) {
            // State 3 sends only the four-byte state and the check code. In any other state the
            // lists are there, and even empty they leave 243 bytes.
            if (m.stateValue() == 3) return 8;
            int size = 243 + 12 * m.firstList.count;
            for (const auto& o : m.opponents) size += len(o.name) + 29;
            return size;
        }),
        fixed<PktCS_ReqArenaGetRecords>(16),
        rule<PktSC_AckArenaGetRecords>([](const auto& m) { return combatSize(m.combat) + 9; }),
        fixed<PktCS_ReqArenaGetTimeReward>(8),
        fixed<PktSC_AckArenaGetTimeReward>(5),
        fixed<PktCS_ReqArenaGetMarkRewardList>(12),
        rule<PktSC_AckArenaGetMarkRewardList>(
            [](const auto& m) { return m.result == 3 ? 5 : 140 * m.rewards.count + 6; }),
        fixed<PktCS_ReqArenaGetMarkReward>(9),
        fixed<PktSC_AckArenaGetMarkReward>(28),
        fixed<PktCS_ReqArenaEnter>(62),
        rule<PktSC_AckArenaEnter>([](const auto& m) { return combatSize(m.combat) + 196; }),
        fixed<PktCS_ReqArenaEncouragement>(9),
        fixed<PktSC_AckArenaEncouragement>(16),
        fixed<PktCS_ReqArenaBuySeizeCount>(9),
        fixed<PktSC_AckArenaBuySeizeCount>(14),
        fixed<PktCS_ReqArenaCurStatus>(8),
        fixed<PktSC_AckArenaCurStatus>(1),
        fixed<PktCS_ReqArenaCurTeam>(8),
        rule<PktSC_AckArenaCurTeam>([](const auto& m) { return m.cards.count * 8 + 1; }),
        fixed<PktCS_ReqLootCount>(8),
        fixed<PktSC_AckLootCount>(6),
        fixed<PktCS_ReqBuyLootCount>(8),
        fixed<PktSC_AckBuyLootCount>(1),
        fixed<PktCS_ReqSelectLootAim>(10),
        rule<PktSC_AckSelectLootAim>([](const auto& m) { return 50 * m.aims.count + 2; }),
        fixed<PktCS_ReqLoot>(58),
        rule<PktSC_AckLoot>([](const auto& m) {
            // The result byte stands before the statement, whose 6 fixed bytes come on top of
            // those combatSize counts.
            return 1 + len(m.statement.name) + 6 + combatSize(m.statement.combat);
        }),
        fixed<PktCS_ReqCompareLootTeam>(16),
        rule<PktSC_AckCompareLootTeam>([](const auto& m) {
            // The 11 bytes include the name length and the entry count. A one-letter name with 7
            // entries gives 1 + 1 + 11 + 91 = 104.
            return 1 + len(m.team.name) + 11 + 13 * m.team.entries.count;
        }),
        fixed<PktCS_ReqLootLineUp>(13),
        fixed<PktSC_AckLootLineUp>(1),
    };
    return rules;
}

TEST(SizeRules, CoverEveryClass) {
    // A class added or removed must change this number too.
    EXPECT_EQ(sizeRules().size(), 131u);
    for (const MessageType& type : cc::msg::messageTypes()) {
        EXPECT_TRUE(sizeRules().count(type.id)) << type.className;
    }
}

// For random instances of every class: the size rule, get_size and the bytes snd writes
// agree, and decoding those bytes consumes them all and gives back the same values.
TEST(SizeRules, HoldForRandomInstancesThatRoundTrip) {
    // One generator serves all classes in turn, so the seed repeats the whole run, but a change in
    // how many numbers one class draws alters the instances of the classes after it.
    std::mt19937_64 rng(20240611);
    for (const MessageType& type : cc::msg::messageTypes()) {
        const auto found = sizeRules().find(type.id);
        // The iterator is dereferenced below, so a class without a rule must stop the test here.
        ASSERT_NE(found, sizeRules().end()) << type.className;
        // Classes with large payloads get fewer instances, which limits the running time.
        const int iterations = type.maxSize > 20000 ? 25 : 150;
        for (int i = 0; i < iterations; ++i) {
            auto message = wiretest::randomInstance(type, rng);
            const int size = message->get_size();
            // The rule is compared with get_size first and the written bytes with get_size next,
            // so a failure shows which of the two disagrees.
            ASSERT_EQ(size, found->second(*message)) << type.className << " instance " << i;
            const std::string payload = wiretest::encoded(*message);
            ASSERT_EQ(payload.size(), size_t(size)) << type.className;

            const cc::msg::DecodedPayload back = wiretest::decoded(type.id, payload);
            // Such a payload cannot decode whole, so the failure itself is the expected result and
            // there are no values to compare. The size test comes first, so payload[0] is read
            // only when it exists.
            if (type.asymmetric && payload.size() == 1 && payload[0] != 0) {
                // The error answer as this encoder writes it lacks the count its decoder reads.
                EXPECT_FALSE(back.fieldsOk) << type.className;
                continue;
            }
            // Leftover bytes would fail this check as well as unread fields.
            ASSERT_TRUE(back.ok()) << type.className << ": " << back.problem();
            std::string where;
            // Both messages go through the same value walk without a limit, so a field that is
            // written but read back differently shows up with its position.
            EXPECT_TRUE(wiretest::sameValues(type.values(*back.message, SIZE_MAX),
                                             type.values(*message, SIZE_MAX), &where))
                << type.className << " " << where;
        }
    }
}

}  // namespace
