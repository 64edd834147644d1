// The social and progress requests as they leave for the server: the stage entry with the
// line-up and the chosen ally, friend and mail requests, invitations and the arena.
#include <gtest/gtest.h>

#include "engine/base/ByteOrder.h"
#include "SocialFixture.h"

namespace {

using namespace socialtest;

// Requests are checked on the frames the player object hands to the fake connection. Reading them
// with sent() or sentIds() also empties the record, so each check sees just what was sent since
// the one before it.
class SocialRequestsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The stage entry has to repeat these two numbers as key 5 and uoid 6, so they differ from
        // each other and from zero.
        user()->SetSessionValues(5, 6);
    }

    // The one request sent by `run`, or a failure when it sent none or several.
    template <class Msg>
    Msg only(bool sentResult) {
        // The EXPECT checks do not stop the test, so an empty list still reaches the return. A
        // default message then makes the caller's field checks fail instead of indexing into
        // nothing. With several frames the count check fails and the first one is returned.
        EXPECT_TRUE(sentResult);
        const auto frames = sent();
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? Msg() : frames[0].as<Msg>();
    }

    // Both halves matter: a request that reports false but still queues a frame fails here too.
    void expectNothingSent(bool sentResult, const char* what) {
        EXPECT_FALSE(sentResult) << what;
        EXPECT_EQ(sentIds(), Ids{}) << what;
    }

    // The line-up travels as eight little-endian bytes per slot, so slot 5 is read from offset 40.
    static uint64_t lineupCard(const PktCS_EnterScene& m, int slot) {
        return eng::loadLittleEndian<uint64_t>(m.lineup + slot * 8);
    }

    // A line-up with cards 1..6 whose slot 2 is the ally slot.
    void lineUp() {
        for (int slot = 0; slot < kLineupSlots; ++slot) {
            sTeamCardData item;
            item.id = cardId(uint64_t(slot + 1));
            item.allyFlag = slot == 2 ? 1 : 0;
            player()->SetLineupDataItem(slot, item);
        }
    }

    // The selection stays on the player between requests, so all three values are set together and
    // no case inherits a part of the one before.
    void select(int fbId, int nodeType, unsigned node) {
        player()->setFbIndex(fbId);
        player()->setFbNodeType(nodeType);
        player()->setFbNodeIndex(node);
    }
};

// A type 1 node is limited by the node count of difficulty 0, not by its own. Instance 7 has 5
// nodes in difficulty 1, yet node 19 goes out because difficulty 0 has 20. Instance 8 has 20 nodes
// in difficulty 1, yet node 5 is refused because difficulty 0 has 3.
TEST_F(SocialRequestsTest, EnteringAStageChecksTheNodeAgainstTheFirstDifficulty) {
    player()->AddFbInfo(fbInfo(7, 20, 5, 5));
    player()->AddFbInfo(fbInfo(8, 3, 20, 0));
    // Two nodes, so 0 and 1 can be entered and 2 is the first one past the end.
    player()->AddActivityFbInfoItem(eventFb(4, 1, 0, 2));
    lineUp();
    struct Case {
        const char* what;
        int fb, type;
        unsigned node;
        int stage;  // -1: nothing sent
    };
    // Expected stage ids follow the builders: 7 * 100 + 0 * 20 + 19 = 719, with difficulty 1
    // adding 20 to give 739, and 4 * 1000 + 1 = 4001 for the event instance.
    const Case cases[] = {
        {"node 19 of 20", 7, 0, 19, 719},
        {"node 20", 7, 0, 20, -1},
        {"difficulty 1 past its own count, below difficulty 0's", 7, 1, 19, 739},
        {"difficulty 1 of an instance with 3 nodes in difficulty 0", 8, 1, 5, -1},
        {"event instance node", 4, 3, 1, 4001},
        {"event instance past its nodes", 4, 3, 2, -1},
        {"no such instance", 9, 0, 0, -1},
        {"no such node type", 7, 4, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.fb, c.type, c.node);
        if (c.stage < 0) {
            expectNothingSent(player()->RequestMsgFbConfirm(false), c.what);
            continue;
        }
        const auto m = only<PktCS_EnterScene>(player()->RequestMsgFbConfirm(false));
        EXPECT_EQ(m.leave[0], 0);
        EXPECT_EQ(m.instance, c.fb);
        EXPECT_EQ(m.stage, uint32_t(c.stage));
        EXPECT_EQ(m.difficulty, c.type);
        EXPECT_EQ(m.key, 5u);
        EXPECT_EQ(m.uoid, 6u);
    }

    // The selection is still that of the last case, node type 4, which was refused a moment ago.
    // That this request goes out shows that the confirm flag bypasses the node check.
    const auto confirm = only<PktCS_EnterScene>(player()->RequestMsgFbConfirm(true));
    EXPECT_EQ(confirm.leave[0], 1) << "only the session values and the confirm flag";
}

TEST_F(SocialRequestsTest, EnteringAStageWithTheChosenAlly) {
    player()->AddFbInfo(fbInfo(7, 20));
    lineUp();
    select(7, 0, 0);

    // No candidates: the ally slot stays empty.
    auto m = only<PktCS_EnterScene>(player()->RequestMsgFbConfirm(false));
    // lineUp() put card 3 into slot 2, but the message must not carry it: the ally slot is filled
    // from the candidates alone.
    EXPECT_TRUE(card_id_t::fromValue(lineupCard(m, 2)).isNone());
    EXPECT_EQ(lineupCard(m, 0), 1u);
    EXPECT_EQ(lineupCard(m, 5), 6u);
    // Without an ally the three friend fields hold fillers: 255, -1 and 255. The last is compared
    // as a byte, so it matches whether the field is signed or not.
    EXPECT_EQ(m.friendSlot, 255);
    EXPECT_EQ(m.friendId, -1);
    EXPECT_EQ(uint8_t(m.friendValue), 255);

    sFriendData pal = person(41);
    pal.cardId = cardId(4100);
    sFriendData stranger = person(42);
    stranger.cardId = cardId(4200);
    // One index runs over both lists, friends first and strangers after them. With one entry in
    // each, 0 is the friend, 1 the stranger, and 2 lies outside.
    player()->AddInviteFriendListItem(pal);
    player()->AddInviteStrangerListItem(stranger);
    struct Case {
        int index;
        long long id;
        uint64_t card;
        int strangerFlag;
    };
    for (const Case& c : {Case{0, 41, 4100, 0}, Case{1, 42, 4200, 1}}) {
        SCOPED_TRACE(c.index);
        player()->setInviteIndex(c.index);
        m = only<PktCS_EnterScene>(player()->RequestMsgFbConfirm(false));
        EXPECT_EQ(lineupCard(m, 2), c.card);
        // The neighbour of the ally slot keeps its own card, so the replacement touches slot 2
        // alone.
        EXPECT_EQ(lineupCard(m, 3), 4u);
        EXPECT_EQ(m.friendSlot, 2);
        EXPECT_EQ(m.friendId, c.id);
        EXPECT_EQ(m.friendValue, c.strangerFlag);
        EXPECT_EQ(player()->getInviteFriendId(), c.id);
    }
    // Once there are candidates, a bad index stops the request. This differs from the empty lists
    // above, where the entry went out without an ally.
    for (int outside : {2, -1}) {
        player()->setInviteIndex(outside);
        expectNothingSent(player()->RequestMsgFbConfirm(false), "a candidate index outside both lists");
    }
}

TEST_F(SocialRequestsTest, FriendRequests) {
    player()->AddFriendInfo(person(31));
    player()->AddFriendAskListItem(person(32));

    // This id needs more than 32 bits, so a narrowing anywhere on the way would change it.
    auto update = only<PktCS_ReqUpdateFriend>(player()->RequestAddFriend(1234567890123LL));
    EXPECT_EQ(update.operation, 0);
    EXPECT_EQ(update.friendId, 1234567890123LL);
    // Deleting takes a position in the friend list, unlike adding, which takes the user id:
    // position 0 is resolved to user 31.
    update = only<PktCS_ReqUpdateFriend>(player()->RequestDelFriend(0));
    EXPECT_EQ(update.operation, 1);
    EXPECT_EQ(update.friendId, 31);
    expectNothingSent(player()->RequestDelFriend(1), "no friend at that index");

    // The first argument is the answer and the second the position in the list of asking people,
    // so position 0 yields requester 32.
    const auto agree = only<PktCS_ReqIfAgreeFriend>(player()->RequsetAskForFriend(1, 0));
    EXPECT_EQ(agree.decision[0], 1);
    EXPECT_EQ(agree.requesterId, 32);
    expectNothingSent(player()->RequsetAskForFriend(2, 0), "answer 2");
    expectNothingSent(player()->RequsetAskForFriend(0, 1), "no request at that index");

    const auto gift = only<PktCS_ReqEachOtherPhysical>(player()->RequestGiftOrReciveStamina(31, 1));
    EXPECT_EQ(gift.friendId, 31);
    EXPECT_EQ(gift.direction, 1);
    // only() has already taken the gift frame, so this starts the invitation check from an empty
    // record.
    EXPECT_EQ(sent().size(), 0u);
    player()->RequestInviteFriend();
    EXPECT_EQ(sentIds(), Ids{59});
}

TEST_F(SocialRequestsTest, MailRequests) {
    // Longer than the 400 bytes the message takes: the text is cut at 400 and still sent, whereas
    // a null text sends nothing.
    const std::string text(500, 'm');
    const auto mail = only<PktCS_ReqSendEmailMsg>(player()->SendMailToFriend(text.c_str(), 77));
    EXPECT_EQ(mail.message.text.length, 400);
    EXPECT_EQ(mail.message.text.view(), text.substr(0, 400));
    EXPECT_EQ(mail.message.friendId, 77);
    expectNothingSent(player()->SendMailToFriend(nullptr, 77), "a null text");

    // The eight bytes of this id all differ, so a wrong byte order cannot go unnoticed. Position 0
    // is the friend mail, sent as kind 0, and position 1 the system mail, sent as kind 1.
    player()->AddMail(sFriendAndSystemMailData::Friend(friendMailBody(0x0102030405060708LL, 1)));
    player()->AddMail(sFriendAndSystemMailData::System(systemMailBody(9, 2)));
    const auto read = only<PktCS_ReqHandlerEmail>(player()->ReadMailWithIndex(0));
    EXPECT_EQ(read.mailKind, 0);
    EXPECT_EQ(MailIdFromBytes(read.mailId), 0x0102030405060708LL);
    EXPECT_EQ(read.mailId[0], 0x08) << "little-endian";
    const auto remove = only<PktCS_ReqHandlerEmail>(player()->DeleteMailToServerWithIndex(1));
    EXPECT_EQ(remove.mailKind, 1);
    EXPECT_EQ(MailIdFromBytes(remove.mailId), 9);
    const auto draw = only<PktCS_ReqDrawEmailInfo>(player()->ReceiveMailGiftWidthIndex(1));
    EXPECT_EQ(draw.mailKind, 1);
    expectNothingSent(player()->ReadMailWithIndex(2), "no mail at that index");
    expectNothingSent(player()->ReceiveMailGiftWidthIndex(-1), "no mail at that index");

    player()->setMailVersion(12);
    EXPECT_EQ(only<PktCS_ReqEmailMsgInfo>(player()->RequestGetFriendMail()).value, 12u);
}

TEST_F(SocialRequestsTest, InvitationAndPrizeRequests) {
    // Both calls share one message, told apart by its mode: 0 carries a user id, 1 a prize id. The
    // negative id checks the widening, since filling up with zero bits would turn -3 into
    // 4294967293.
    auto prize = only<PktCS_ReqInvitePrize>(player()->RequestInviteFriendWithUserID(-3));
    EXPECT_EQ(prize.mode, 0);
    EXPECT_EQ(prize.userId, -3) << "widened with its sign";
    prize = only<PktCS_ReqInvitePrize>(player()->RequestInvitePrizeWithPrizeID(17));
    EXPECT_EQ(prize.mode, 1);
    EXPECT_EQ(prize.prizeId, 17u);
    EXPECT_EQ(only<PktCS_ReqObtainQuestPrize>(player()->RequestMsgQuestPrize(4)).questId, 4u);
    EXPECT_EQ(only<PktCS_ReqAchievementPrize>(player()->RequestAchPrizeWithAchID(8)).achievementId, 8u);
}

TEST_F(SocialRequestsTest, ArenaRequests) {
    // Cards 90 to 95 with the leader in slot 4. The ids fit in one byte, so the checks below
    // compare just the lowest byte of each eight-byte entry.
    for (int slot = 0; slot < kLineupSlots; ++slot) {
        player()->SetPvPTeamMember(cardId(uint64_t(90 + slot)), ARENA_TYPE_2, slot, slot == 4 ? 1 : 0);
    }
    auto enter = only<PktCS_ReqArenaEnter>(player()->RequestArenaEnter(ARENA_TYPE_2, -2));
    EXPECT_EQ(enter.arenaType[0], 2);
    EXPECT_EQ(enter.value, -2);
    EXPECT_EQ(enter.lineup[0], 90);
    EXPECT_EQ(enter.lineup[5 * 8], 95);
    EXPECT_EQ(enter.captain, 4);
    // No team was set for this type, so the captain field holds 255, a value no slot can have.
    enter = only<PktCS_ReqArenaEnter>(player()->RequestArenaEnter(ARENA_TYPE_3, 0));
    EXPECT_EQ(enter.captain, 255) << "a team without leader";
    expectNothingSent(player()->RequestArenaEnter(eArenaType(6), 0), "no such arena type");

    const auto playback = only<PktCS_ReqArenaGetRecords>(player()->RequestFightPlayback(0x1122334455667788ULL));
    EXPECT_EQ(playback.recordId[0], 0x88);
    EXPECT_EQ(playback.recordId[7], 0x11);
    EXPECT_EQ(only<PktCS_ReqArenaGetMarkReward>(player()->RequestGetArenaMarkReward(3)).rewardIndex, 3);
    EXPECT_EQ(only<PktCS_ReqArenaBuySeizeCount>(player()->RequestBuyArenaAttackCount(2)).count, 2);
    EXPECT_EQ(only<PktCS_ReqArenaEncouragement>(player()->RequestArenaEncouragement(ENCOURAGEMENT_TYPE_1))
                  .encouragementType,
              1);
    // Check codes are kept per message id: the list request repeats the 44 stored for it, while
    // the reward list request has none stored and sends all bits set.
    player()->AddMsgRequestCheckCode(PktCS_ReqArenaGetList::kId, 44);
    EXPECT_EQ(only<PktCS_ReqArenaGetList>(player()->RequestArenaInfo()).checkCode, 44u);
    EXPECT_EQ(only<PktCS_ReqArenaGetMarkRewardList>(player()->RequestArenaMarkRewardListInfo()).checkCode, 0xFFFFFFFFu);
    player()->RequestArenaExit();
    player()->RequestUpdateActivityFbInfo();
    // The exit and the event instance update leave in the order of the calls.
    EXPECT_EQ(sentIds(), (Ids{123, 41}));

    // The status request only while some battlefield is busy.
    PktSC_AckArenaGetList list;
    list.state[0] = 1;
    list.firstList.count = 2;
    list.firstList.items[0][1] = 1;  // idle
    list.firstList.items[1][1] = 1;
    player()->SetArenaInfo(list);
    expectNothingSent(player()->JudgeCurrentArenaStatusRequestMsg(), "every battlefield idle");
    // Byte 1 of an item is its status. One battlefield out of two leaving the idle value 1 is
    // enough for the request to go out.
    list.firstList.items[1][1] = 2;
    player()->SetArenaInfo(list);
    EXPECT_TRUE(player()->JudgeCurrentArenaStatusRequestMsg());
    EXPECT_EQ(sentIds(), Ids{135});
}

}  // namespace
