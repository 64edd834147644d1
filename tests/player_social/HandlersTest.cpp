// The friend, invitation, mail, quest, achievement, instance, arena and combat answer
// handlers through their installed slots: the model changes, the events and prompts in
// order, and the follow-up requests, for the main result and failure results.
#include <gtest/gtest.h>

#include <functional>

#include "SocialFixture.h"
#include "app/GameStateManager.h"
#include "engine/testing/VirtualClock.h"
#include "player/CombatDispatcherInterface.h"
#include "player/handlers/SocialAnswerHandlers.h"

namespace {

using namespace socialtest;

// Stands in for the combat side and writes each fight call down as its name plus one or two
// identifying values. The calls stay in arrival order, so comparing the whole vector checks the
// order, the number of calls and the data passed on at once.
class RecordingDispatcher : public cc::CombatDispatcherInterface {
public:
    void LoadCombat(const PktSC_AckCombat& answer) override { calls.push_back("LoadCombat " + std::to_string(answer.roundCount)); }
    void SetCombatStatement(const PktSC_CombatStatement& answer) override {
        calls.push_back("SetCombatStatement " + std::to_string(answer.value1));
    }
    void LoadArenaCombat(const PktSC_AckArenaEnter& answer) override {
        // The name is copied into a string of its own, so the recorded text stays valid after the
        // answer, a local of the test's lambda, is gone.
        calls.push_back("LoadArenaCombat " + std::string(answer.combat.opponentName.view()));
    }
    void SetPvPCombatRecord(const PvPCombatInfo& record, long long id) override {
        calls.push_back("SetPvPCombatRecord " + std::string(record.opponentName.view()) + " " + std::to_string(id));
    }
    // Reports that no record is held and leaves no trace in calls, so a handler that looks a
    // record up would not change the expected list.
    const PvPCombatInfo* GetPvPCombatRecord(long long) const override { return nullptr; }
    void PlayPvPCombatRecord(long long id) override { calls.push_back("PlayPvPCombatRecord " + std::to_string(id)); }
    std::vector<std::string> calls;
};

// Gives the tests a player with known totals: 1000 golds, 50 diamonds and 10 of 50 stamina.
// Expected results build on these, so a changed seed shifts the sums in the prize tests. It also
// tells handlers that add an amount from those that replace the total.
class SocialHandlersTest : public PlayerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the event recording and the network
        // queue. Events or requests that the seeding below leaves queued do not reach the
        // expectations, since check() empties both queues before each case.
        PlayerFixture::SetUp();
        user()->SetSessionValues(5, 6);
        UserInfo info;
        info.golds.set(1000);
        info.diamonds.set(50);
        info.stamina.set(10);
        info.staminaLimit.set(50);
        player()->SetUserInfo(info);
        CUserDocument::Shared()->Init(1, 2);
    }
    void TearDown() override {
        // A test may have installed a dispatcher that lives on its own stack, and that object is
        // already destroyed here. The pointer is cleared before the base class resets the engine,
        // so nothing can call through it, even when a failed ASSERT ended the test early.
        cc::SetCombatDispatcher(nullptr);
        PlayerFixture::TearDown();
    }

    int golds() { return player()->GetUserInfo()->golds.get(); }
    int diamonds() { return player()->GetUserInfo()->diamonds.get(); }
};

// Walks the handler list with a macro that adds one to listed for each message and one to
// installed where the message's static slot holds the handler of the same name. The two sums agree
// when no listed slot is empty or points elsewhere.
TEST_F(SocialHandlersTest, EveryHandlerIsInstalled) {
    int installed = 0;
    int listed = 0;
#define CHECK_INSTALLED(Msg)                                         \
    installed += Msg::s_OpHandler == &Msg##OpHandler::handler ? 1 : 0; \
    ++listed;
    CARDCORE_SOCIAL_ANSWER_HANDLERS(CHECK_INSTALLED)
#undef CHECK_INSTALLED
    EXPECT_EQ(installed, listed);
    // The comparison above would still pass if an entry were dropped from the list, because both
    // sums would shrink together. The fixed count catches that, and has to change when a handler
    // is added or removed.
    EXPECT_EQ(listed, 31);
}

// --- friends ----------------------------------------------------------------------------

TEST_F(SocialHandlersTest, FriendList) {
    // The expected card name "knight" and star level 2 come from this row and are not set in the
    // answer, so the table has to be loaded before the handler runs.
    loadCards({cardRow(11, "knight", 2, 40)});
    PktSC_AckFriendInfo message;
    message.friends.count = 2;
    message.friends.items[0].player = friendCard(21, "ann", 11);
    // Each six-byte entry is a little-endian time in bytes 0 to 3, the kind in byte 4 and the
    // state in byte 5. Here that gives time 0x10, kind 0, state 1, which the test later finds in
    // giftTime and giftState.
    const uint8_t given[6] = {0x10, 0, 0, 0, 0, 1};     // kind 0: the gift group
    const uint8_t received[6] = {0x20, 0, 0, 0, 1, 1};  // kind 1: the receive group
    std::memcpy(message.friends.items[0].value1, given, 6);
    std::memcpy(message.friends.items[0].value2, received, 6);
    // This friend also carries card 11, yet the stored entry must report table id -1: the status
    // decides whether the card fields are used.
    message.friends.items[1].player = friendCard(22, "", 11, sFriendData::kStatusNoDetails);
    // The check code is kept under request id 32, the same id that the agree and gift answers
    // below send as a follow-up.
    message.checkCode = 320;
    check({{"0: the list follows", [&] { return message.handler(nullptr); }, {"GED_USER_DATA_CHANGED_FRIEND"}, {}}});

    // An ASSERT, because the lines below dereference the entries and would crash on a shorter
    // list.
    ASSERT_EQ(player()->GetFriendCount(), 2);
    const sFriendData* ann = player()->GetFriendInfo(0);
    EXPECT_EQ(ann->name, "ann");
    EXPECT_EQ(ann->cardName, "knight");
    EXPECT_EQ(ann->starLv, 2);
    EXPECT_EQ(ann->cardTableId, 11);
    EXPECT_EQ(ann->cardLevel, 9);
    EXPECT_EQ(ann->value8, 7);
    EXPECT_EQ(ann->lastValue, 4);
    EXPECT_EQ(ann->trailing[2], 3);
    EXPECT_EQ(ann->giftTime, 0x10u);
    EXPECT_EQ(ann->giftState, 1);
    EXPECT_EQ(ann->receiveTime, 0x20u);
    EXPECT_EQ(ann->receiveState, 1);
    EXPECT_EQ(player()->GetFriendInfo(1)->cardTableId, -1) << "status 1: no card details";
    // Order positions map to storage indices: position 0 yields index 1, while the stored list
    // keeps the order of the message.
    EXPECT_EQ(player()->GetFriendIndexByOrder(0), 1) << "the friend without details first";
    EXPECT_EQ(player()->GetMsgRequestCheckCode(32), 320);
    EXPECT_EQ(player()->GetFriendCache().size(), 2u) << "the cache learned both";

    // answer() sets nothing but the result, so this message has an empty list and no check code of
    // 320. Both values surviving shows that the handler leaves the model alone for this result.
    check({{"1: unchanged", answer<PktSC_AckFriendInfo>(1), {}, {}}});
    EXPECT_EQ(player()->GetFriendCount(), 2);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(32), 320);
}

// The two requests differ in their last argument, 9 against 2, and the lower one is expected
// first, so order position 0 gives index 1. The totals are read after the -1 case, which proves
// that a failure does not clear the list.
TEST_F(SocialHandlersTest, FriendRequestList) {
    PktSC_AckAddFriendList message;
    message.requests.count = 2;
    message.requests.items[0] = friendCard(31, "bo", 11, 0, 9);
    message.requests.items[1] = friendCard(32, "cy", 11, 0, 2);
    message.checkCode = 510;
    check({{"0", [&] { return message.handler(nullptr); }, {"GED_USER_DATA_CHANGED_FRIEND"}, {}},
           {"-1", answer<PktSC_AckAddFriendList>(-1), {}, {}}});
    EXPECT_EQ(player()->GetFriendAskCount(), 2);
    EXPECT_EQ(player()->GetFriendAskIndexByOrder(0), 1);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(51), 510);
}

TEST_F(SocialHandlersTest, FriendUpdatesAndAnswers) {
    player()->AddFriendInfo(person(41));
    player()->AddFriendInfo(person(42));
    // Deleting needs the friend's id as well as the result, which answer() cannot supply, hence a
    // message built by hand.
    auto deleted = [] {
        PktSC_AckUpdateFriend message;
        message.result = 1;
        message.friendId = 41;
        return message.handler(nullptr);
    };
    // The update results raise an event or a prompt and send nothing. The agree results 0, 1, 5
    // and 6 fetch both lists again, 51 before 32, even when a full friend list is reported. Result
    // 2 is silent for both messages.
    check({
        {"0: request sent", answer<PktSC_AckUpdateFriend>(0), {"GED_ACKADDSTRANGE_SUCCESS"}, {}},
        {"1: deleted", deleted, {"GED_USER_DATA_CHANGED_FRIEND"}, {}},
        {"3", answer<PktSC_AckUpdateFriend>(3), {prompt("NotFind")}, {}},
        {"4", answer<PktSC_AckUpdateFriend>(4), {prompt("IsYourFriend")}, {}},
        {"5", answer<PktSC_AckUpdateFriend>(5), {"GED_ADDFRIEND_STATUS"}, {}},
        {"7", answer<PktSC_AckUpdateFriend>(7), {prompt("NotFind")}, {}},
        {"8", answer<PktSC_AckUpdateFriend>(8), {prompt("AddSelfFriendFull")}, {}},
        {"9", answer<PktSC_AckUpdateFriend>(9), {prompt("AddOtherFriendFull")}, {}},
        {"2: not listed", answer<PktSC_AckUpdateFriend>(2), {}, {}},
        {"agree 0", answer<PktSC_AckIfAgreeFriend>(0), {}, {51, 32}},
        {"agree 1", answer<PktSC_AckIfAgreeFriend>(1), {}, {51, 32}},
        {"agree 5", answer<PktSC_AckIfAgreeFriend>(5), {prompt("AskOtherFriendFull")}, {51, 32}},
        {"agree 6", answer<PktSC_AckIfAgreeFriend>(6), {prompt("AskSelfFriendFull")}, {51, 32}},
        {"agree 2", answer<PktSC_AckIfAgreeFriend>(2), {}, {}},
    });
    // Friend 41 was removed by the second case, so friend 42 moves from index 1 to index 0. The
    // later cases must leave that as it is.
    EXPECT_EQ(player()->GetFriendCount(), 1);
    EXPECT_EQ(player()->GetFriendIndexById(42), 0);
}

TEST_F(SocialHandlersTest, StaminaGiftsBetweenFriends) {
    // Both states start at 1 so that each answer shows which one it touches: receiving turns
    // receiveState into 2 and leaves giftState at 1, and giving then turns giftState into 0.
    sFriendData pal = person(43);
    pal.giftState = 1;
    pal.receiveState = 1;
    player()->AddFriendInfo(pal);
    auto gift = [](int result) {
        return [result] {
            PktSC_AckEachOtherPhy message;
            message.result = int8_t(result);
            message.value1 = 24;
            // Two 16-bit counters packed in one integer: the low half 0x0002 becomes
            // friendGiftCounter1 = 2 and the high half 0x0003 becomes friendGiftCounter2 = 3.
            message.value2 = 0x00030002;
            message.friendId = 43;
            return message.handler(nullptr);
        };
    };
    check({{"1: received", gift(1), {"GED_UPDATE_FRIEND", "GED_SHOW_PRESENTPROPMT 43"}, {}}});
    // The answer carries the new stamina total, not an increment: 10 becomes 24, not 34.
    EXPECT_EQ(player()->GetUserInfo()->stamina.get(), 24);
    EXPECT_EQ(player()->GetUserInfo()->friendGiftCounter1.get(), 2);
    EXPECT_EQ(player()->GetUserInfo()->friendGiftCounter2.get(), 3);
    EXPECT_EQ(player()->GetFriendInfo(0)->receiveState, 2);
    EXPECT_EQ(player()->GetFriendInfo(0)->giftState, 1);
    // Checked apart from the first answer because the states between the two have to be inspected.
    check({{"2: given", gift(2), {"GED_UPDATE_FRIEND"}, {}}});
    EXPECT_EQ(player()->GetFriendInfo(0)->giftState, 0);
    // These results fetch the friend list again, with or without a prompt, while 5 does nothing.
    // None of them raises GED_UPDATE_FRIEND directly; the handler leaves it with the network
    // manager, where the last line of the test finds it.
    check({
        {"0", gift(0), {}, {32}},
        {"3", gift(3), {prompt("AlreadyGift")}, {32}},
        {"4", gift(4), {prompt("AlreadyReceive")}, {32}},
        {"6", gift(6), {}, {32}},
        {"7", gift(7), {prompt("ReceiveCountMax")}, {32}},
        {"5", gift(5), {}, {}},
    });
    EXPECT_EQ(network->GetAckFinishEvent(), GED_UPDATE_FRIEND) << "raised once the friend list has arrived";
}

// --- invitations ------------------------------------------------------------------------

TEST_F(SocialHandlersTest, CandidateAllies) {
    // The handler stamps the list with the current time, so the clock is fixed before it runs.
    // Moving it by 42 seconds later makes the interval exactly 42, which shows that it is computed
    // at the time of the query.
    clock.setTimeOfDay(1700000000);
    // An earlier choice of ally is set to values other than the cleared ones. Without it, the
    // checks for -1, 0 and -1 could pass although the handler reset nothing.
    player()->setInviteIndex(3);
    player()->setInviteCount(2);
    player()->setInviteFriendId(77);
    PktSC_AckCombatInvite message;
    message.friends.count = 1;
    message.friends.items[0] = friendCard(51, "dee", 11);
    message.helpers.count = 2;
    message.helpers.items[0] = friendCard(52, "eve", 11);
    message.helpers.items[1] = friendCard(53, "fay", 11);
    check({{"0", [&] { return message.handler(nullptr); }, {"GED_USER_DATA_CHANGED_INVITE"}, {}}});
    EXPECT_EQ(player()->GetInviteFriendListCount(), 1);
    EXPECT_EQ(player()->GetInviteStrangerListCount(), 2);
    EXPECT_EQ(player()->GetInviteStrangerListItem(1)->name, "fay");
    EXPECT_EQ(player()->getLastRequestInviteListTime(), 1700000000u);
    EXPECT_EQ(player()->getInviteIndex(), -1);
    EXPECT_EQ(player()->getInviteCount(), 0);
    EXPECT_EQ(player()->getInviteFriendId(), -1);
    clock.setTimeOfDay(1700000042);
    EXPECT_EQ(player()->GetRequestInviteListIntervalTime(), 42);

    // The choice is set once more so that the failing answer, too, has something to reset. Here an
    // error replaces the old lists with empty ones, unlike the friend list, which keeps its
    // entries on a non-zero result.
    player()->setInviteIndex(1);
    check({{"an error still empties both lists", answer<PktSC_AckCombatInvite>(2), {"GED_USER_DATA_CHANGED_INVITE"}, {}}});
    EXPECT_EQ(player()->GetInviteFriendListCount(), 0);
    EXPECT_EQ(player()->GetInviteStrangerListCount(), 0);
    EXPECT_EQ(player()->getInviteIndex(), -1);
}

TEST_F(SocialHandlersTest, InvitationInfo) {
    PktSC_AckInviteFriendInfo message;
    message.flag[0] = 1;
    // Each type has a four-byte little-endian count at offset type * 4. Types 0 to 4 use just the
    // low byte; type 5 sets its second byte as well, which proves that more than one byte is read.
    for (int type = 0; type < 6; ++type) message.block1[type * 4] = uint8_t(10 + type);
    message.block1[5 * 4 + 1] = 1;  // type 5: 256 + 15
    // One bit per prize id, counted from the lowest. In 0x02 bit 0 is clear and bit 1 is set, so
    // id 0 reads as status 1 and id 1 as status 2.
    message.prizeStates[0] = 0x02;
    message.value = 33;
    check({{"0", [&] { return message.handler(nullptr); }, {"GED_SHOW_INVITESUBVIEW 1"}, {}},
           {"-1", answer<PktSC_AckInviteFriendInfo>(-1), {}, {}}});
    EXPECT_EQ(player()->GetInviteFriendNum(0), 10);
    EXPECT_EQ(player()->GetInviteFriendNum(5), 271);
    EXPECT_EQ(player()->getTotalInvitFriendNum(), 33);
    EXPECT_EQ(player()->GetInvitePrizeStatusWithID(0), 1);
    EXPECT_EQ(player()->GetInvitePrizeStatusWithID(1), 2);
}

TEST_F(SocialHandlersTest, InvitationPrizes) {
    loadCards({cardRow(12, "archer", 3, 50)});
    // The result keeps its default, which the handler takes as success, and the kind in value then
    // selects the events. Card ids are 600 plus the prize id, so the three prizes bring three
    // distinct cards: 603, 604 and 605.
    auto prize = [](int kind, uint32_t prizeId) {
        return [kind, prizeId] {
            PktSC_AckInvitePrize message;
            message.golds = 100;
            message.diamonds = 5;
            message.card = cardRecord(600 + prizeId, 12, 1);
            message.prizeId = prizeId;
            message.value = uint8_t(kind);
            return message.handler(nullptr);
        };
    };
    check({
        {"kind 0", prize(0, 3), {"GED_USER_DATA_CHANGED_USER_INFO", "GED_SHOW_MENU", prompt("InviteFriendSuccess")}, {}},
        {"kind 1", prize(1, 4),
         {"GED_USER_DATA_CHANGED_USER_INFO", "GED_UPDATE_INVITE_PRIZE_LIST", prompt("GetInvitePrizeSuccess")}, {}},
        {"kind 2", prize(2, 5), {"GED_USER_DATA_CHANGED_USER_INFO"}, {}},
        {"1", answer<PktSC_AckInvitePrize>(1), {prompt("MissionObtainFailed")}, {}},
        {"2", answer<PktSC_AckInvitePrize>(2), {prompt("MissionObtainSucceded")}, {}},
        {"3", answer<PktSC_AckInvitePrize>(3), {prompt("InviteFriNumNotMatch")}, {}},
        {"4", answer<PktSC_AckInvitePrize>(4), {"GED_SHOW_CARDFULL"}, {}},
        {"5", answer<PktSC_AckInvitePrize>(5), {prompt("UserIdError")}, {}},
        {"6", answer<PktSC_AckInvitePrize>(6), {prompt("InviteMyID")}, {}},
        {"8", answer<PktSC_AckInvitePrize>(8), {prompt("LvNotEngouhInvite")}, {}},
    });
    // These amounts are added to the totals: three prizes of 100 golds and 5 diamonds turn 1000
    // and 50 into 1300 and 65. The failing results in the same run must add nothing.
    EXPECT_EQ(golds(), 1300);
    EXPECT_EQ(diamonds(), 65);
    EXPECT_EQ(player()->GetCardCount(), 3);
    // The star level is looked up in the card table by table id 12, whose row says 3.
    EXPECT_EQ(player()->GetCardInfo(0)->starLv, 3);
    EXPECT_EQ(player()->GetCardIndexByOrder(0, 2), 2) << "the order lists include the new cards";
    for (int id : {3, 4, 5}) EXPECT_EQ(player()->GetInvitePrizeStatusWithID(id), 2) << id;
}

// The prize's amounts saturate at the limits of the player's totals.
TEST_F(SocialHandlersTest, InvitationPrizeAmountsSaturate) {
    // Golds start 10 below the upper limit and gain 100, which would pass it by 90. Diamonds start
    // 10 above the lower limit and their amount counts as negative. Each sum has to stop at its
    // limit, since wrapping around would flip the sign.
    player()->SetUserGolds(INT32_MAX - 10);
    player()->SetUserDiamods(INT32_MIN + 10);
    PktSC_AckInvitePrize message;
    message.golds = 100;
    message.diamonds = 0x80000000u;  // -2^31
    // Called directly because the totals are the sole concern here; the events and requests of
    // this answer are covered by the test above.
    message.handler(nullptr);
    EXPECT_EQ(golds(), INT32_MAX);
    EXPECT_EQ(diamonds(), INT32_MIN);
}

// --- mail -------------------------------------------------------------------------------

TEST_F(SocialHandlersTest, MailList) {
    // Of the two remembered read mails, id 2 is in the new list and id 900 is not. Taking over the
    // list must drop ids that no longer have a mail, so that the remembered set does not grow
    // without end.
    player()->SaveReadMail(2);
    player()->SaveReadMail(900);  // gone from the server
    PktSC_AckEmailMsgInfo message;
    message.result = 1;
    // The count comes from the message and exceeds the array by one. The handler has to limit it
    // to the 30 entries that exist, otherwise it would read past the array.
    message.messageCount = 31;  // more than the list holds
    // Mail i gets the time 1000 - i, so the friend mails run from 1000 down to 971. The system
    // mail with time 5 is older than all of them, which gives the order 30, 29 and so on.
    for (int i = 0; i < 30; ++i) message.messages[i] = friendMailBody(i, uint32_t(1000 - i));
    message.systemCount = 1;
    message.systemMails[0] = systemMailBody(500, 5);
    message.version = 8;
    // Here 1 brings new lists and 0 means unchanged, the reverse of the friend list. No event is
    // raised even when the mails were replaced.
    check({{"1: the lists follow", [&] { return message.handler(nullptr); }, {}, {}}});
    EXPECT_EQ(player()->GetMailListCount(), 31) << "30 friend mails and the system mail";
    EXPECT_EQ(player()->GetMailWithIndex(30)->type, 1);
    EXPECT_EQ(player()->GetMailIndexByOrder(0), 30) << "the oldest first";
    EXPECT_EQ(player()->GetMailIndexByOrder(1), 29);
    EXPECT_EQ(player()->getMailVersion(), 8u);
    EXPECT_EQ(player()->GetReadMailIds(), (std::set<long long>{2}));

    check({{"0: unchanged", answer<PktSC_AckEmailMsgInfo>(0), {}, {}}});
    EXPECT_EQ(player()->GetMailListCount(), 31);
}

TEST_F(SocialHandlersTest, MailSendAndRemove) {
    player()->AddMail(sFriendAndSystemMailData::Friend(friendMailBody(6, 1)));
    player()->AddMail(sFriendAndSystemMailData::Friend(friendMailBody(7, 2)));
    auto removed = [] {
        PktSC_AckHandlerEmail message;
        message.result = 0;
        // The message holds the mail id as raw bytes, so it is written with the conversion helper
        // instead of being assigned.
        MailIdToBytes(6, message.mailId);
        return message.handler(nullptr);
    };
    check({
        {"sent 0", answer<PktSC_AckSendEmailMsg>(0), {"GED_SEND_RESULT 0"}, {}},
        {"sent 2", answer<PktSC_AckSendEmailMsg>(2), {"GED_SEND_RESULT 2"}, {}},
        {"sent -1 raises nothing", answer<PktSC_AckSendEmailMsg>(-1), {}, {}},
        {"handled", removed, {"GED_USER_DATA_CHANGED_MAIL"}, {}},
        {"handling failed", answer<PktSC_AckHandlerEmail>(1), {}, {}},
    });
    EXPECT_EQ(player()->GetMailListCount(), 1);
    EXPECT_EQ(player()->GetMailIdWithIndex(0), 7);
    // The order list has to follow the removal: mail 7 was at index 1, and an order entry still
    // holding 1 would point past the end of the one-mail list.
    EXPECT_EQ(player()->GetMailIndexByOrder(0), 0);
}

TEST_F(SocialHandlersTest, MailGifts) {
    // One system mail per gift kind, with the kind as its id. The same number can then select both
    // the mail and the gift, and mail i + 1 sits at index i in the last loop.
    for (int kind = 1; kind <= 7; ++kind) player()->AddMail(sFriendAndSystemMailData::System(systemMailBody(kind, 1)));
    // The amount is 40 plus the kind, so each booked value tells which gift it came from: 41
    // golds, 42 diamonds, level 46, 47 stamina. The extra value 900 is used as the experience of
    // kind 6.
    auto draw = [](int kind, int mailKind = 1) {
        return [kind, mailKind] {
            PktSC_AckDrawEmailInfo message;
            message.mailKind = uint8_t(mailKind);
            MailIdToBytes(kind, message.mailId);
            message.giftKind = uint8_t(kind);
            message.amount = 40 + kind;
            message.extra = 900;
            return message.handler(nullptr);
        };
    };
    const Events booked = {"GED_RECEIVE_MAILGIFT_SUCCESS", "GED_USER_DATA_CHANGED_USER_INFO"};
    // Cards, chips and equipment are not in the answer itself, so these gifts request the matching
    // list (24, 79, 28). The others are booked straight from the answer. The first case draws from
    // mail 1 with flag 0 and must have no visible effect before the real draw follows.
    check({
        {"flag 0 books nothing", draw(1, 0), {}, {}},
        {"golds", draw(1), booked, {}},
        {"diamonds", draw(2), booked, {}},
        {"cards", draw(3), booked, {24}},
        {"chips", draw(4), booked, {79}},
        {"equipment", draw(5), booked, {28}},
        {"level and experience", draw(6), booked, {}},
        {"stamina", draw(7), booked, {}},
        {"3: cards full", answer<PktSC_AckDrawEmailInfo>(3), {"GED_SHOW_CARDFULL"}, {}},
        {"1: already drawn", answer<PktSC_AckDrawEmailInfo>(1), {}, {}},
    });
    const UserInfo* info = player()->GetUserInfo();
    // Golds go from 1000 to 41 and diamonds from 50 to 42: the mail answer states new totals,
    // whereas the invitation prizes above are added.
    EXPECT_EQ(info->golds.get(), 41);
    EXPECT_EQ(info->diamonds.get(), 42);
    EXPECT_EQ(info->level, 46);
    EXPECT_EQ(info->experience.get(), 900u);
    EXPECT_EQ(info->stamina.get(), 47);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(player()->GetMailWithIndex(i)->giftFlag(), 0) << "gift taken " << i;
}

// --- quests and achievements -----------------------------------------------------------

TEST_F(SocialHandlersTest, QuestList) {
    PktSC_AckQuestInfo message;
    message.firstList.count = 1;
    // Being in the first or second list decides the flag of the stored quest: quest 1 gets true,
    // quests 2 and 3 get false. All three end up in one list.
    message.firstList.items[0].quest = quest(1, 0);
    message.secondList.count = 2;
    message.secondList.items[0] = quest(2, 3, 1);
    message.secondList.items[1] = quest(3, 6);
    message.checkCode = 260;
    // New quests also trigger request 147, the id under which the achievement test finds its check
    // code, so the achievements are brought up to date along with the quests.
    check({{"0", [&] { return message.handler(nullptr); }, {"GED_UPDATE_MISSION -1 -1 -1", "GED_USER_DATA_CHANGED_QUEST"},
            {147}},
           {"1: unchanged", answer<PktSC_AckQuestInfo>(1), {}, {}}});
    EXPECT_EQ(player()->GetQuestCount(), 3);
    EXPECT_TRUE(player()->GetQuestInfoByID(1).flag);
    EXPECT_FALSE(player()->GetQuestInfoByID(2).flag);
    EXPECT_TRUE(player()->IsAnyTaskObtainable());
    EXPECT_EQ(player()->GetMsgRequestCheckCode(26), 260);
}

TEST_F(SocialHandlersTest, QuestPrizes) {
    // Quest ids are 10 plus the type, because the prize answer names just the quest. The handler
    // has to find the type in the stored quests, and that type becomes the first argument of the
    // event.
    for (int type = 0; type <= 7; ++type) player()->InsertQuestData(quest(uint32_t(10 + type), type), false);
    auto prize = [](uint32_t questId) {
        return [questId] {
            PktSC_AckObtainQuestPrize message;
            message.rewardId = questId;
            message.rewardValue = 2;
            message.rewardCount = 300;
            return message.handler(nullptr);
        };
    };
    // User info is the user-data and the stamina request.
    check({
        {"type 0", prize(10), {"GED_UPDATE_MISSION 0 2 300"}, {22, 65, 26}},
        {"type 2", prize(12), {"GED_UPDATE_MISSION 2 2 300"}, {22, 65, 26}},
        {"type 3", prize(13), {"GED_UPDATE_MISSION 3 2 300"}, {24, 26}},
        {"type 4", prize(14), {"GED_UPDATE_MISSION 4 2 300"}, {24, 26}},
        {"type 5", prize(15), {"GED_UPDATE_MISSION 5 2 300"}, {22, 65, 26}},
        {"type 6", prize(16), {"GED_UPDATE_MISSION 6 2 300"}, {79, 26}},
        {"type 7", prize(17), {"GED_UPDATE_MISSION 7 2 300"}, {26}},
        {"unknown quest", prize(99), {"GED_UPDATE_MISSION -1 2 300"}, {26}},
        {"2", answer<PktSC_AckObtainQuestPrize>(2), {"GED_MISSION_ERROR"}, {}},
        {"1", answer<PktSC_AckObtainQuestPrize>(1), {}, {}},
    });
}

TEST_F(SocialHandlersTest, AchievementList) {
    PktSC_AckAchievementInfo message;
    // Achievements 1 and 3 have 1 as their second argument and are queued for the animation;
    // achievement 2 has 0 and is skipped. Removing the front entry therefore leads from 1 directly
    // to 3.
    message.achievements.count = 3;
    message.achievements.items[0] = achievement(1, 1);
    message.achievements.items[1] = achievement(2, 0);
    message.achievements.items[2] = achievement(3, 1);
    message.checkCode = 1470;
    check({{"outside the run state", [&] { return message.handler(nullptr); }, {"GED_UPDATE_ACHIVEVEMENT -1"}, {}}});
    EXPECT_EQ(player()->GetAchievementDataList().size(), 3u);
    EXPECT_EQ(player()->GetFrontAchieveAnimationID(), 1);
    player()->PopFrontAchieveAnimationData();
    EXPECT_EQ(player()->GetFrontAchieveAnimationID(), 3);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(147), 1470);

    // The same message is run again in the other state: the achievement prompt is raised in the
    // run state alone, while the update event comes in both.
    CGameStateManager::SharedManager()->ChangeGameState(GameState_Run);
    delivered();
    check({{"in the run state", [&] { return message.handler(nullptr); },
            {"GED_UPDATE_ACHIVEVEMENT -1", "GED_SHOW_ACHIEVEPROMPT"}, {}},
           {"1: unchanged", answer<PktSC_AckAchievementInfo>(1), {}, {}}});
}

TEST_F(SocialHandlersTest, AchievementPrizes) {
    // The type in value1 selects the follow-up: 1 and 6 fetch the user data and stamina, 3 the
    // cards, 7 the chips, 0 and 8 nothing. Unlike quest prizes, no achievement list is requested
    // afterwards.
    auto prize = [](int type) {
        return [type] {
            PktSC_AckAchievementPrize message;
            message.achievementId = 70;
            message.value1 = uint8_t(type);
            return message.handler(nullptr);
        };
    };
    check({
        {"0", prize(0), {"GED_UPDATE_ACHIVEVEMENT 70"}, {}},
        {"1", prize(1), {"GED_UPDATE_ACHIVEVEMENT 70"}, {22, 65}},
        {"3", prize(3), {"GED_UPDATE_ACHIVEVEMENT 70"}, {24}},
        {"6", prize(6), {"GED_UPDATE_ACHIVEVEMENT 70"}, {22, 65}},
        {"7", prize(7), {"GED_UPDATE_ACHIVEVEMENT 70"}, {79}},
        {"8", prize(8), {"GED_UPDATE_ACHIVEVEMENT 70"}, {}},
        {"-1", answer<PktSC_AckAchievementPrize>(-1), {}, {}},
    });
}

// --- instances --------------------------------------------------------------------------

TEST_F(SocialHandlersTest, Instances) {
    clock.setTimeOfDay(1700000500);
    PktSC_Ackfbstatus story;
    story.instances.count = 2;
    story.instances.items[0] = fbInfo(1, 3);
    story.instances.items[1] = fbInfo(2, 4);
    story.checkCode = 370;
    PktSC_AckEventfbState events;
    events.instances.count = 2;
    // The second argument tells whether the event instance is open and the third is its sort
    // value. Instance 5 is closed with value 1 and instance 6 is open with value 9, so 6 comes
    // first although its value is higher.
    events.instances.items[0] = eventFb(5, 0, 1, 1);
    events.instances.items[1] = eventFb(6, 1, 9, 1);
    events.checkCode = 390;
    PktSC_AckEventfbComState states;
    states.entries.count = 1;
    // value1 names the instance and value2 its new state. Once 5 is open as well, the sort value
    // decides, and 1 puts it ahead of 9.
    states.entries.items[0].value1 = 5;
    states.entries.items[0].value2 = 1;  // opens event instance 5
    states.entries.items[0].value3 = 2;
    check({
        {"instances", [&] { return story.handler(nullptr); }, {"GED_USER_DATA_CHANGED_FB"}, {}},
        {"instances unchanged", answer<PktSC_Ackfbstatus>(1), {}, {}},
        {"event instances", [&] { return events.handler(nullptr); }, {"GED_ACTIVITYFB_STATUS_UPDATE_SUCCESS"}, {}},
        {"event instances unchanged", answer<PktSC_AckEventfbState>(1), {}, {}},
    });
    EXPECT_EQ(player()->GetFbCount(), 2);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(37), 370);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(39), 390);
    EXPECT_EQ(player()->getRequestActivityFbTime(), 1700000500u);
    // Despite its name, this call is expected to give the instance id at that order position: 6
    // here and 5 after the state answer, neither of which is an index into a list of two.
    EXPECT_EQ(player()->GetActivityFbIdIndexByOrder(0), 6) << "the open one first";

    // The clock moves on by 100 seconds so that the time stored by the state answer can be told
    // from the one stored with the instance list.
    clock.setTimeOfDay(1700000600);
    check({{"event states", [&] { return states.handler(nullptr); }, {"GED_ACTIVITYFB_STATUS_UPDATE_SUCCESS"}, {}},
           {"event states failed", answer<PktSC_AckEventfbComState>(1), {}, {}}});
    EXPECT_EQ(player()->GetActivityFbIdIndexByOrder(0), 5) << "open too now, with the lower sort value";
    EXPECT_EQ(player()->getRequestActivityFbTime(), 1700000600u);
}

// --- arena ------------------------------------------------------------------------------

TEST_F(SocialHandlersTest, ArenaList) {
    clock.setTimeOfDay(1700000700);
    PktSC_AckArenaGetList message;
    // This message has its result in the first byte of state, which answer() does not set, so the
    // messages of this test are built by hand.
    message.state[0] = 1;
    message.firstList.count = 2;
    message.firstList.items[0][0] = 3;  // arena type
    message.firstList.items[0][1] = 2;  // busy
    message.firstList.items[1][0] = 5;
    message.firstList.items[1][1] = 1;
    // Consecutive numbers, so that a swapped or skipped field shows. The first nine, 11 to 19,
    // fill the header's values array across five message fields; the rest go to named fields. For
    // example, values3 is split: 19 becomes values[8] and 20 becomes furtherValue.
    message.values1 = {11, 12, 13, 14};
    message.value1 = 15;
    message.values2 = {16, 17};
    message.value2 = 18;
    message.values3 = {19, 20};
    message.value3 = 4;
    // The first two numbers become the attack values and the third becomes the mark balance.
    message.values4 = {21, 22, 23};
    message.block2[0] = 0x99;  // the first battlefield's first team card
    message.opponents.count = 1;
    message.opponents.items[0].name.assign("rival", false);
    // These bytes are read little-endian and stored as the report's record id, 0x42, whatever the
    // field is called.
    message.opponents.items[0].record.opponentId[0] = 0x42;
    message.opponents.items[0].record.value4 = 1700000000;
    message.checkCode = 1190;
    check({{"1", [&] { return message.handler(nullptr); }, {"GED_UPDATE_SPORTS"}, {}}});
    const sArenaHeader& header = player()->GetArenaHeader();
    EXPECT_EQ(std::vector<int>(header.values, header.values + 9), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(header.furtherValue, 20);
    EXPECT_EQ(header.attackCount, 4);
    EXPECT_EQ(header.attackValues[1], 22);
    EXPECT_EQ(header.markBalance, 23);
    EXPECT_EQ(header.listTime, 1700000700u);
    EXPECT_EQ(player()->GetArenaBattlefieldCount(), 2);
    EXPECT_EQ(player()->GetArenaBattlefieldIndexByType(5), 1);
    // Battlefields are looked up by arena type, not by position: type 5 is at index 1, and a type
    // that is not in the list gives -1.
    EXPECT_EQ(player()->GetArenaBattlefieldIndexByType(4), -1);
    EXPECT_EQ(player()->GetArenaBattlefieldTeamMember(0, 0)->value(), 0x99u);
    // An index past the team gives null instead of a pointer outside the array.
    EXPECT_EQ(player()->GetArenaBattlefieldTeamMember(0, 6), nullptr);
    const sArenaBattlefieldReportInfo* report = player()->GetArenaBattlefieldReportInfo(0, 0);
    // An ASSERT, since the report is dereferenced right below.
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->opponentName, "rival");
    EXPECT_EQ(report->recordId, 0x42u);
    EXPECT_EQ(report->fightTime, 1700000000u);
    // The one opponent of the message belongs to battlefield 0, so battlefield 1 has no report and
    // the lookup gives null.
    EXPECT_EQ(player()->GetArenaBattlefieldReportInfo(1, 0), nullptr);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(119), 1190);

    // Result 3 comes with empty lists. The two battlefields must survive it, so the handler has to
    // test the result before it takes the lists over.
    PktSC_AckArenaGetList unchanged;
    unchanged.state[0] = 3;
    check({{"3: unchanged", [&] { return unchanged.handler(nullptr); }, {}, {}}});
    EXPECT_EQ(player()->GetArenaBattlefieldCount(), 2);
}

TEST_F(SocialHandlersTest, ArenaStatusLocksAndMarkRewards) {
    auto status = [](int value) {
        return [value] {
            PktSC_AckArenaCurStatus message;
            message.status = uint8_t(value);
            return message.handler(nullptr);
        };
    };
    PktSC_AckArenaCurTeam team;
    team.cards.count = 2;
    team.cards.items[0] = cardId(3);
    team.cards.items[1] = cardId(4);
    PktSC_AckArenaGetMarkRewardList list;
    list.result = 1;
    list.rewards.count = 2;
    // A reward is a raw byte record whose sort value sits at offset 132. With 9 and 1 the second
    // record comes first, so order position 0 gives index 1.
    list.rewards.items[0][132] = 9;  // sort value
    list.rewards.items[1][132] = 1;
    list.checkCode = 1250;
    // Card 8 is locked beforehand to show that the team answer replaces the locked set instead of
    // adding to it: afterwards it holds 3 and 4 alone.
    player()->AddArenaLockCard(cardId(8));
    // Statuses 3 and 4 show a tip and status 1 does not. The mark list answer 2 runs last, and the
    // two items checked below show that it does not empty the stored list.
    check({
        {"status 3", status(3), {"GED_SHOW_SPORTSTIPS 3"}, {}},
        {"status 4", status(4), {"GED_SHOW_SPORTSTIPS 4"}, {}},
        {"status 1", status(1), {}, {}},
        {"locked cards", [&] { return team.handler(nullptr); }, {}, {}},
        {"mark list", [&] { return list.handler(nullptr); }, {}, {}},
        {"mark list empty on the server", answer<PktSC_AckArenaGetMarkRewardList>(2), {}, {}},
    });
    EXPECT_EQ(player()->GetArenaLockedCards(), (std::set<uint64_t>{3, 4}));
    EXPECT_FALSE(player()->ArenaCardIsLock(cardId(8)));
    EXPECT_EQ(player()->GetArenaMarkExchangeItemInfoNum(), 2);
    EXPECT_EQ(player()->GetArenaMarkExchangeItemInfoOrder(0), 1);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(125), 1250);
}

TEST_F(SocialHandlersTest, ArenaMarkRewards) {
    // Every amount is filled in for each type, so the type alone decides what is booked and
    // announced. The result and the type are each the first byte of an array field, which is why
    // answer() is not used here.
    auto reward = [](int result, int type) {
        return [result, type] {
            PktSC_AckArenaGetMarkReward message;
            message.value1[0] = uint8_t(result);
            message.value2[0] = uint8_t(type);
            message.value3 = 700;
            message.value4 = 70;
            message.value5 = 7;
            message.value6 = 321;
            message.value7 = 55;
            return message.handler(nullptr);
        };
    };
    const Events shown = {"GED_UPDATE_SPORTSREWARD", prompt("ChipExchangeSuccess"), "GED_USER_DATA_CHANGED_USER_INFO"};
    // Golds, diamonds and perfect chips are taken from the answer. Chips and cards are fetched by
    // requests 79 and 24, and for chips value7 (55) is passed on in the event.
    check({
        {"golds", reward(1, 1), shown, {}},
        {"diamonds", reward(1, 2), shown, {}},
        {"chips", reward(1, 3), {"GED_EXCHANGE_SUCCESS 55"}, {79}},
        {"perfect chips", reward(1, 4), {"GED_UPDATE_SPORTSREWARD", prompt("ChipExchangeSuccess")}, {}},
        {"card", reward(1, 5), {prompt("ChipExchangeSuccess")}, {24}},
        {"3", reward(3, 1), {prompt("ArenaMarkMarksNotEnough")}, {}},
        {"4", reward(4, 1), {prompt("AlreadyAward")}, {}},
    });
    // The amounts are new totals: 1000 golds become 700, while 50 diamonds become 70. The mark
    // balance comes from value6.
    EXPECT_EQ(golds(), 700);
    EXPECT_EQ(diamonds(), 70);
    EXPECT_EQ(player()->GetUserInfo()->perfectChips.get(), 7u);
    EXPECT_EQ(player()->GetArenaHeader().markBalance, 321);
}

TEST_F(SocialHandlersTest, ArenaTimeRewardAndAttackCounts) {
    PktSC_AckArenaGetTimeReward time;
    time.result = 1;
    time.value = 4321;
    // A purchase answer brings the new attack count, both attack values and the remaining
    // diamonds. The failing results carry the same numbers, so they are told apart by their
    // prompts.
    auto buy = [](int result) {
        return [result] {
            PktSC_AckArenaBuySeizeCount message;
            message.value1 = uint8_t(result);
            message.value2 = 3;
            message.value3 = 30;
            message.value4 = 31;
            message.value5 = 12;
            return message.handler(nullptr);
        };
    };
    // The time reward also requests the arena list again (119); a purchase does not, because its
    // answer already holds the changed header fields.
    check({
        {"time reward", [&] { return time.handler(nullptr); }, {"GED_USER_DATA_CHANGED_USER_INFO", prompt("GetSucceed")},
         {119}},
        {"time reward 0", answer<PktSC_AckArenaGetTimeReward>(0), {}, {}},
        {"bought", buy(1), {"GED_USER_DATA_CHANGED_USER_INFO", prompt("PP_Buy_Success")}, {}},
        {"2", buy(2), {prompt("BuyCountIsNotEnough")}, {}},
        {"3", buy(3), {prompt("DiamondsNotEnough")}, {}},
    });
    EXPECT_EQ(golds(), 4321);
    EXPECT_EQ(diamonds(), 12);
    EXPECT_EQ(player()->GetArenaHeader().attackCount, 3);
    EXPECT_EQ(player()->GetArenaHeader().attackValues[0], 30);
    EXPECT_EQ(player()->GetArenaHeader().attackValues[1], 31);
}

TEST_F(SocialHandlersTest, ArenaEncouragement) {
    clock.setTimeOfDay(1700000900);
    // The side goes into value4 as 60 + side, so a slot shows which side wrote it: side 2 leaves
    // 62 in the attacker slot and side 1 leaves 61 in the defender slot. Side 0 would give 60,
    // which must appear in neither.
    auto encourage = [](int result, int side, int golds) {
        return [=] {
            PktSC_AckArenaEncouragement message;
            message.value1 = uint8_t(result);
            message.value2 = uint8_t(side);
            message.value3 = golds;
            message.value4 = 60 + side;
            message.value5 = 2;
            message.value6 = 9;
            return message.handler(nullptr);
        };
    };
    check({
        {"0", encourage(0, 2, 900), {"GED_UPDATE_SPORTS", prompt("EncouragementFail"), "GED_USER_DATA_CHANGED_USER_INFO"}, {}},
        {"1", encourage(1, 1, 800), {"GED_UPDATE_SPORTS", prompt("EncouragementSuccess"), "GED_USER_DATA_CHANGED_USER_INFO"},
         {}},
        {"2", encourage(2, 1, 800), {"GED_UPDATE_SPORTS", prompt("EncouragementMax")}, {}},
        {"4", encourage(4, 1, 800), {"GED_UPDATE_SPORTS", prompt("GoldsNotEnough"), "GED_USER_DATA_CHANGED_USER_INFO"}, {}},
        {"3 updates, no prompt", encourage(3, 0, 777), {"GED_UPDATE_SPORTS"}, {}},
    });
    const sArenaHeader& header = player()->GetArenaHeader();
    // The last case sets 777 although its result 3 raises no user-info event. The golds total is
    // thus taken over even where the change is not announced.
    EXPECT_EQ(golds(), 777);
    EXPECT_EQ(header.values[sArenaHeader::kAttackerSlot], 62);
    EXPECT_EQ(header.values[sArenaHeader::kDefenderSlot], 61);
    EXPECT_EQ(header.values[sArenaHeader::kEncouragementCounter], 2);
    EXPECT_EQ(header.values[sArenaHeader::kEncouragementCounter + 1], 9);
    EXPECT_EQ(header.encouragementTime, 1700000900u);
}

// --- fights -----------------------------------------------------------------------------

TEST_F(SocialHandlersTest, FightsGoToTheDispatcher) {
    // Lives on the test's stack and is installed by address. TearDown removes the pointer again,
    // so the test itself does not have to.
    RecordingDispatcher dispatcher;
    cc::SetCombatDispatcher(&dispatcher);
    PktSC_AckCombat combat;
    combat.roundCount = 2;
    combat.valueC = 2500;
    combat.valueD = 90;
    PktSC_CombatStatement statement;
    statement.value1 = 17;
    auto enter = [](int result) {
        return [result] {
            PktSC_AckArenaEnter message;
            message.value1[0] = uint8_t(result);
            message.combat.opponentName.assign("zed", false);
            return message.handler(nullptr);
        };
    };
    PktSC_AckArenaGetRecords record;
    record.recordId[0] = 9;
    record.combat.opponentName.assign("old", false);

    // The order of the cases matters: the instance fight switches to the combat state, so the
    // arena fight after it raises the data event without another "Enter". Run first, it would not
    // be a fight that arrives while already in combat.
    check({
        {"instance fight", [&] { return combat.handler(nullptr); }, {"GED_GAME_STATE_COMBAT Enter", "GED_COMABT_DATA_INITED"}, {}},
        {"statement", [&] { return statement.handler(nullptr); }, {"GED_COMABT_REWARD"}, {}},
        {"arena fight while in combat", enter(6), {"GED_COMABT_DATA_INITED"}, {}},
        {"7", enter(7), {"GED_SRORT_FIGHT_SUCCESSFUL_IMME"}, {}},
        {"8", enter(8), {prompt("NotFindOpponent8")}, {}},
        {"9", enter(9), {prompt("NotFindOpponent9")}, {}},
        {"record", [&] { return record.handler(nullptr); }, {}, {}},
        {"record failed", answer<PktSC_AckArenaGetRecords>(1), {"GED_SPORT_COMBAT_RECORD_REQ_FAILED"}, {}},
    });
    // Five calls from eight cases: results 7, 8 and 9 and the failed record never reach the
    // dispatcher. A record is handed over before it is played, both times under id 9, since
    // playing is asked for by id alone.
    EXPECT_EQ(dispatcher.calls, (std::vector<std::string>{"LoadCombat 2", "SetCombatStatement 17", "LoadArenaCombat zed",
                                                          "SetPvPCombatRecord old 9", "PlayPvPCombatRecord 9"}));
    // The fight answer brings new totals in valueC and valueD, which replace the seeded 1000 and
    // 50.
    EXPECT_EQ(golds(), 2500);
    EXPECT_EQ(diamonds(), 90);
    EXPECT_EQ(CGameStateManager::SharedManager()->GetCurrGameStateType(), GameState_Combat);
}

// With no dispatcher installed, the handler must skip the hand-over without dereferencing null and
// still enter the combat state, raise both events and take over the totals. The results are 10 and
// 20, not sums with the seeded amounts.
TEST_F(SocialHandlersTest, FightsWithoutADispatcherStillUpdateThePlayer) {
    PktSC_AckCombat combat;
    combat.valueC = 10;
    combat.valueD = 20;
    check({{"instance fight", [&] { return combat.handler(nullptr); }, {"GED_GAME_STATE_COMBAT Enter", "GED_COMABT_DATA_INITED"}, {}}});
    EXPECT_EQ(golds(), 10);
    EXPECT_EQ(diamonds(), 20);
}

}  // namespace
