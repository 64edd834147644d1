// The social and progress functions of Global against the real player data: friends,
// friend requests and candidate allies, invitations and their prizes, mail, quests and
// achievements, the arena, the raffle and purchases, and the achievement points, purchase
// settings, card collection and selection order of the player record. Each group is a
// table of calls with right and wrong kinds and indices outside their lists; the requests
// the calls send are read back from the outgoing queue.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "../player/PlayerFixture.h"
#include "BindingsFixture.h"
#include "engine/script/ScriptEngine.h"
#include "net/messages/Catalogue.h"
#include "platform/BasePlatform.h"
#include "player/CombatDispatcherInterface.h"
#include "player/WallClock.h"

namespace {

using playertest::prompt;

// Here the expected text is a std::string, because many rows build it at run time with kindError
// or localParts.
struct Case {
    const char* expression;
    std::string expected;
};

// The Global error of a wrong argument kind.
std::string kindError(const char* function, int position, const char* kind) {
    // The position counts Global itself as Param 1, so the first argument written in a call is
    // Param 2. Calling with a dot instead of a colon leaves Global out and fails at position 1
    // with the kind "Global".
    return std::string("error: ToLua Error 'CScriptFuntionPlayerData::") + function + "' Param " +
           std::to_string(position) + " is not " + kind + ".";
}

// Month, day, hour and minute of a time in local time, as the mail and report functions
// show them.
std::string localParts(long long seconds, bool withDate = true) {
    // The expected text is worked out in the time zone of the machine running the test, so no hour
    // is written down as a constant. tm_mon counts from 0, hence the + 1: for 1700000000 it is 10,
    // shown as 11.
    const std::tm local = cc::LocalTime(seconds);
    char text[64];
    if (withDate)
        std::snprintf(text, sizeof text, "%d, %d, %d, %d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    else
        std::snprintf(text, sizeof text, "%d, %d", local.tm_hour, local.tm_min);
    return text;
}

// Gives nearly every field a different number, so that a function returning its values in the
// wrong order or from the wrong field fails. For example 41 and 42 tell trailing[1], shown for
// candidate allies, from trailing[2], shown for friends and requests.
sFriendData person(long long id, const char* name, int sort) {
    sFriendData p;
    p.userId = id;
    p.sortValue = sort;
    p.name = name;
    p.cardName = std::string(name) + "'s card";
    p.value8 = 7;
    p.value16 = 300;
    // User 501 gets card 5010, which keeps the card ids of different people apart.
    p.cardId = card_id_t::fromValue(uint64_t(id) * 10);
    // The one card in the table that SetUp writes.
    p.cardTableId = 1001;
    p.cardLevel = 12;
    p.cardValues[0] = 21;
    p.cardValues[1] = 22;
    p.cardValues[2] = 23;
    p.starLv = 3;
    // Attributes 31 to 35. The card functions return the first one right after the star level and
    // 32, 33 and 34 at the end, after card values 22 and 23.
    for (int i = 0; i < 5; ++i) p.attributes[i] = 31 + i;
    p.trailing[0] = -1;
    p.trailing[1] = 41;
    p.trailing[2] = 42;
    p.giftTime = 1000;
    p.giftState = 1;
    p.receiveTime = 2000;
    p.receiveState = 1;
    return p;
}

// A dispatcher that holds at most one recorded fight, named by held, and notes in played which
// fight it was told to show. The loading calls do nothing, as the tests look at the choice between
// playing a fight and requesting it.
class FakeDispatcher : public cc::CombatDispatcherInterface {
public:
    void LoadCombat(const PktSC_AckCombat&) override {}
    void SetCombatStatement(const PktSC_CombatStatement&) override {}
    void LoadArenaCombat(const PktSC_AckArenaEnter&) override {}
    void SetPvPCombatRecord(const PvPCombatInfo&, long long) override {}
    // Null for any id other than held tells the caller that the fight still has to come from the
    // server.
    const PvPCombatInfo* GetPvPCombatRecord(long long id) const override { return id == held ? &record : nullptr; }
    void PlayPvPCombatRecord(long long id) override { played = id; }
    long long held = -1;
    long long played = -1;
    PvPCombatInfo record;
};

class PlayerSocialFunctionsTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Comes before the two entries below, so that these stay filled while the other tables are
        // empty.
        setEveryTableEmpty();
        setArchiveEntry("assets/cards.tab", playertest::cardTable({playertest::cardRow(1001, "Fox", 3, 50)}));
        // Prize 0: one friend of type 1 needed; prize 1: three of type 2.
        setArchiveEntry("assets/inviteprize.tab",
                        "INT\tINT\tINT\tSTRING\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\n"
                        "0\t1\t1\tt0\tdescribe\ticon\tprize\t70\t80\t90\n"
                        "1\t2\t3\tt1\tdescribe\ticon\tprize\t71\t81\t91\n");
        // The table texts must be in the archive by now, since this loads them; the scripts start
        // afterwards and can then read prizes and cards.
        CGameTableManager::SharedManager()->Init();
        cc::testing::startScripts();
        user()->SetSessionValues(5, 6);
    }
    void TearDown() override {
        // The dispatcher of the arena test is a local of the test body and no longer exists here,
        // so the pointer to it is dropped before the fixture is taken down.
        cc::SetCombatDispatcher(nullptr);
        PlayerFixture::TearDown();
    }

    std::string eval(const std::string& expression) {
        return cc::testing::evalLua(eng::ScriptEngineManager::shared()->engine()->luaState(), expression);
    }
    // Rows run from top to bottom on the same player data, so the set, remove and clear rows
    // change what later rows see. Reordering a table can therefore change its expected texts.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
    // Runs the call, which returns nothing, and gives what it sent.
    std::vector<playertest::SentFrame> sends(const char* call) {
        // Drops whatever earlier calls left in the queue. The result then holds just the frames of
        // this call, and an empty result proves that a refused call sent nothing.
        sent();
        EXPECT_EQ(eval(call), "none") << call;
        return sent();
    }

    void twoFriends() {
        // Ann gets index 0 and Bob index 1, in the order of adding. These indices are what the
        // script functions take; the display order is kept apart from them, so order 0 leads to
        // index 1.
        player()->AddFriendInfo(person(501, "Ann", 0));
        sFriendData bob = person(502, "Bob", 0);
        bob.status = sFriendData::kStatusNoDetails;  // listed first
        bob.receiveState = 2;
        player()->AddFriendInfo(bob);
        // Has to follow the adding, as it works out the display order for the friends present in
        // the list.
        player()->FriendOrder();
    }
};

TEST_F(PlayerSocialFunctionsTest, FriendsAndFriendRequests) {
    twoFriends();
    // Cid is index 0 with sort value 9, Dee index 1 with 2. The order puts Dee first, while the
    // indices used in the requests below stay as added.
    player()->AddFriendAskListItem(person(601, "Cid", 9));
    player()->AddFriendAskListItem(person(602, "Dee", 2));
    player()->FriendAskItemOrder();
    // Filled here but handed to the player only after the table, so that the gift counters are
    // first asked for without a player record and give no result.
    UserInfo info;
    info.friendGiftCounter1.set(3);
    info.friendGiftCounter2.set(4);
    // In the friend row the user id comes back as the string '501' while the card's table id is
    // the number 1001. Out-of-range indices give no result instead of an error; errors are kept
    // for arguments of the wrong kind. An unknown id is different again: it gives the index -1.
    expectAll({
        {"Global:GetFriendCount()", "2"},
        {"Global:GetFriendIndexByOrder(0)", "1"},
        {"Global:GetFriendIndexByOrder(1)", "0"},
        {"Global:GetFriendIndexByOrder(2)", "none"},
        {"Global:GetFriendIndexByOrder(-1)", "none"},
        {"Global:GetFriendIndexById(502)", "1"},
        {"Global:GetFriendIndexById(503)", "-1"},
        {"Global:GetFriendInfo(0)", "0, 'Ann', 'Ann's card', 7, 300, 1001, '501', 42, 0, 1000, 1, 2000, 1"},
        {"Global:GetFriendInfo(2)", "none"},
        {"Global:GetFriendInfo(-1)", "none"},
        {"Global:GetFriendInfo('0')", kindError("GetFriendInfo", 2, "Number")},
        {"Global:GetFriendCardInfo(1)", "1001, 12, 3, 31, 22, 23, 32, 33, 34"},
        {"Global:GetFriendCardInfo(2)", "none"},
        {"Global:GetFriendAskItemCount()", "2"},
        {"Global:GetFriendAskIndexByOrder(0)", "1"},  // the lower sort value first
        {"Global:GetFriendAskIndexByOrder(2)", "none"},
        {"Global:GetFriendAskInfo(0)", "9, 'Cid', 'Cid's card', 7, 300, 1001, '601', 42, 32, 33, 1"},
        {"Global:GetFriendAskInfo(-1)", "none"},
        {"Global:GetFriendAskCardInfo(1)", "1001, 12, 3, 31, 22, 23, 32, 33, 34"},
        {"Global:GetFriendAskCardInfo(true)", kindError("GetFriendAskCardInfo", 2, "Number")},
        {"Global:GetGiftStaminaCount()", "0"},
        {"Global:GetUserReciveFriendGiftCountInfo()", "none"},  // no player record yet
        {"Global.GetFriendCount()", kindError("GetFriendCount", 1, "Global")},
    });
    player()->SetUserInfo(info);
    EXPECT_EQ(eval("Global:GetUserReciveFriendGiftCountInfo()"), "3, 4");

    // Adding by a user id typed by the player: only digits reach the server.
    for (const char* call : {"Global:RequestAddFriend('12a')", "Global:RequestAddFriend('')",
                             "Global:RequestAddFriend('99999999999999999999')"}) {
        // Takes out the messages of earlier rounds, so the prompt compared below must come from
        // this call.
        delivered();
        // The last of the three texts is all digits but, at 10^20 - 1, is larger than any 64-bit
        // number, so it is refused like the text with a letter and the empty one.
        EXPECT_TRUE(sends(call).empty()) << call;
        EXPECT_EQ(delivered(), std::vector<std::string>{prompt("UserIdError")}) << call;
    }
    auto add = sends("Global:RequestAddFriend('12345678901')").at(0).as<PktCS_ReqUpdateFriend>();
    EXPECT_EQ(add.operation, 0);
    // This id needs more than 32 bits, which shows that it is not cut on the way from the script
    // to the message.
    EXPECT_EQ(add.friendId, 12345678901LL);
    EXPECT_EQ(eval("Global:RequestAddFriend(12)"), kindError("RequestAddFriend", 2, "String"));

    // Index 1 is Bob by order of adding, although he is displayed first. The same message type
    // serves adding and deleting; operation 0 adds and 1 deletes.
    auto del = sends("Global:RequestDelFriend(1)").at(0).as<PktCS_ReqUpdateFriend>();
    EXPECT_EQ(del.operation, 1);
    EXPECT_EQ(del.friendId, 502);
    // With two friends, 2 is the first index past the end and -1 lies before the start; neither
    // reaches the server.
    EXPECT_TRUE(sends("Global:RequestDelFriend(2)").empty());
    EXPECT_TRUE(sends("Global:RequestDelFriend(-1)").empty());

    // Index 1 is Dee, and the second argument travels as the decision. A decision of 2 is refused
    // even for the valid index 0, and so is index 2, past the two requests.
    auto agree = sends("Global:RequsetAskForFriend(1, 1)").at(0).as<PktCS_ReqIfAgreeFriend>();
    EXPECT_EQ(agree.requesterId, 602);
    EXPECT_EQ(agree.decision[0], 1);
    EXPECT_TRUE(sends("Global:RequsetAskForFriend(0, 2)").empty());
    EXPECT_TRUE(sends("Global:RequsetAskForFriend(2, 0)").empty());
    EXPECT_EQ(eval("Global:RequsetAskForFriend(0)"), kindError("RequsetAskForFriend", 3, "Number"));

    // The second argument becomes the direction. 2 is not a valid direction, so nothing is sent
    // although index 0 exists; in the last call it is the friend index that is out of range.
    auto gift = sends("Global:RequestGiftOrReciveStamina(0, 1)").at(0).as<PktCS_ReqEachOtherPhysical>();
    EXPECT_EQ(gift.friendId, 501);
    EXPECT_EQ(gift.direction, 1);
    EXPECT_TRUE(sends("Global:RequestGiftOrReciveStamina(0, 2)").empty());
    EXPECT_TRUE(sends("Global:RequestGiftOrReciveStamina(2, 0)").empty());
}

TEST_F(PlayerSocialFunctionsTest, CandidateAlliesAndInvitations) {
    // The chosen index runs across both lists, friends first: Eve is 0, Fay 1 and Gus 2. That
    // makes 2 the highest valid choice and 3 one past the end.
    player()->AddInviteFriendListItem(person(701, "Eve", 5));
    player()->AddInviteStrangerListItem(person(801, "Fay", 6));
    player()->AddInviteStrangerListItem(person(802, "Gus", 7));
    // Names Gus, the same candidate that index 2 selects in the table. RemoveInviteListItem then
    // takes him out of the strangers, so Fay remains, and the chosen index goes back to -1.
    player()->setInviteFriendId(802);
    expectAll({
        {"Global:GetInviteFriendListCount()", "1"},
        {"Global:GetInviteStrangerListCount()", "2"},
        {"Global:GetInviteFriendListItem(0)", "'Eve', 'Eve's card', 7, 300, 5, 1001, 41, 34, 1"},
        {"Global:GetInviteFriendListItem(1)", "none"},
        {"Global:GetInviteStrangerLisItem(1)", "'Gus', 'Gus's card', 7, 300, 7, 1001, 41, 34, 1"},
        {"Global:GetInviteStrangerLisItem(-1)", "none"},
        {"Global:GetInviteFriendCardInfo(0)", "1001, 12, 3, 31, 22, 23, 32, 33, 34"},
        {"Global:GetInviteStrangerCardInfo(2)", "none"},
        {"Global:GetInviteFriendIndex()", "-1"},
        {"Global:SetInviteFriendIndex(2)", "none"},
        {"Global:GetInviteFriendIndex()", "2"},
        {"Global:SetInviteFriendIndex(3)", "none"},  // past both lists: the choice stays
        {"Global:SetInviteFriendIndex(-2)", "none"},
        {"Global:GetInviteFriendIndex()", "2"},
        {"Global:SetInviteFriendIndex('1')", kindError("SetInviteFriendIndex", 2, "Number")},
        {"Global:RemoveInviteListItem()", "none"},
        {"Global:GetInviteStrangerListCount()", "1"},
        {"Global:GetInviteCount()", "1"},
        {"Global:GetInviteFriendIndex()", "-1"},
    });
    // Set relative to the current wall time, so the expected 30 does not depend on when the test
    // runs.
    player()->setLastRequestInviteListTime(static_cast<unsigned long long>(cc::WallSeconds() - 30));
    EXPECT_EQ(eval("Global:GetRequestInviteListIntervalTime()"), "30");

    // This index counts within the strangers alone, unlike the chosen index above: 0 is Fay, not
    // Eve. Index 1 is out of range because Gus has been removed.
    auto stranger = sends("Global:RequsetAddStranger(0)").at(0).as<PktCS_ReqUpdateFriend>();
    EXPECT_EQ(stranger.friendId, 801);
    EXPECT_TRUE(sends("Global:RequsetAddStranger(-1)").empty());
    EXPECT_TRUE(sends("Global:RequsetAddStranger(1)").empty());
    EXPECT_EQ(sends("Global:RequestInviteFriend()").at(0).id, PktCS_ReqCombatInvite::kId);
}

TEST_F(PlayerSocialFunctionsTest, InvitationPrizes) {
    // Three different numbers, so the table shows that they are returned in order.
    ByInvitePrize prize;
    prize.values[0] = 4;
    prize.values[1] = 5;
    prize.values[2] = 6;
    player()->SetInvitePrize(prize);
    player()->setTotalInvitFriendNum(9);
    player()->setInvitNeedUserLvl(10);
    // Row 1 of the prize table comes back as type 2, last column 91, needed count 3, the four
    // texts, 71 and 81, then the status 1. Nobody has been invited yet, so no prize can be
    // obtained, not even prize 0, which needs a single friend.
    expectAll({
        {"Global:GetInviteFriendInfo()", "4, 5, 6"},
        {"Global:GetTotalInviteFriNum()", "9"},
        {"Global:GetInvitNeedUserLv()", "10"},
        {"Global:GetInviteTaskInfo(1)", "2, 91, 3, 't1', 'describe', 'icon', 'prize', 71, 81, 1"},
        {"Global:GetInviteTaskInfo(2)", "none"},
        {"Global:GetInviteTaskInfo(-1)", "none"},
        {"Global:GetIsAnyInvitePrizeObtainable()", "false"},
    });
    // The arguments are the type and the number to add: one friend of type 1, two of type 2, three
    // in total. Prize 1 still lacks one of its three, so prize 0 alone makes the answer true.
    player()->AddInviteFriendNum(1, 1);
    player()->AddInviteFriendNum(2, 2);
    expectAll({
        {"Global:GetInviteFriendNum()", "3"},
        {"Global:GetInvitFriendNumWithInviteType(2)", "2"},
        {"Global:GetInvitFriendNumWithInviteType(6)", "0"},
        {"Global:GetIsAnyInvitePrizeObtainable()", "true"},  // prize 0: one of type 1
    });
    // Sets the status that ends the row to 2. A completed prize no longer counts as obtainable,
    // and prize 1 stands at two of three, so the answer turns false again.
    player()->SetInvitePrizeStatusCompleteWithID(0);
    EXPECT_EQ(eval("Global:GetInviteTaskInfo(0)"), "1, 90, 1, 't0', 'describe', 'icon', 'prize', 70, 80, 2");
    EXPECT_EQ(eval("Global:GetIsAnyInvitePrizeObtainable()"), "false");

    // One message serves two requests: mode 0 names an inviting user and mode 1 claims a prize by
    // its id.
    auto invite = sends("Global:RequestInviteFriendPrize('12345678901')").at(0).as<PktCS_ReqInvitePrize>();
    EXPECT_EQ(invite.mode, 0);
    EXPECT_EQ(invite.userId, 12345678901LL);  // past 32 bits
    // Clears earlier messages so that the prompt below belongs to the refused id 'x1'.
    delivered();
    EXPECT_TRUE(sends("Global:RequestInviteFriendPrize('x1')").empty());
    EXPECT_EQ(delivered(), std::vector<std::string>{prompt("UserIdError")});
    // The prize table has no row 7, yet the request goes out: the id is passed on without a look
    // at the table.
    auto claim = sends("Global:RequestInvitePrizeWithID(7)").at(0).as<PktCS_ReqInvitePrize>();
    EXPECT_EQ(claim.mode, 1);
    EXPECT_EQ(claim.prizeId, 7u);
    EXPECT_EQ(sends("Global:RequestInviteFriendInfo()").at(0).id, PktCS_ReqInviteFriendInfo::kId);
    EXPECT_EQ(eval("Global:RequestInvitePrizeWithID()"), kindError("RequestInvitePrizeWithID", 2, "Number"));
}

TEST_F(PlayerSocialFunctionsTest, Mail) {
    twoFriends();
    sendMsgInfo letter;
    // Mail ids travel as bytes; this writes 81 in that form, and MailIdFromBytes turns it back
    // into a number in the checks below.
    MailIdToBytes(81, letter.mailId);
    letter.senderId = 501;
    letter.senderName.assign("Ann", false);
    letter.text.assign("hello\nthere", false);
    letter.value1 = 3;
    // The sending time of a friend's letter; for the system mail below it is value7. The notice is
    // the older of the two, so order 0 leads to index 1.
    letter.value6 = 1700000000;
    SystemEmailData notice;
    MailIdToBytes(82, notice.mailId);
    // The first line becomes the title 'Welcome'. The rest is returned with both kinds of line
    // break taken out and nothing put in their place, hence 'A giftfor you'.
    notice.text.assign("Welcome\nA gift\r\nfor you", false);
    notice.value1 = 1;
    notice.value2 = 1;
    // Beyond 32 bits; the script receives it as the string '9000000000'.
    notice.value3 = 9000000000LL;
    notice.value4 = 500;
    notice.value5 = 6;
    // The highest byte value, to show that it is read as 255 and not as -1.
    notice.value6 = 0xFF;
    notice.value7 = 1600000000;
    player()->AddMail(sFriendAndSystemMailData::Friend(letter));
    player()->AddMail(sFriendAndSystemMailData::System(notice));
    // Called once both mails are in the list, as the order covers the mails present at that time.
    player()->MailOrder();
    // A read id no longer on the server does not lower the unread count.
    player()->AddReadMailId(99);
    // A friend's letter gives its text twice, as written and without line breaks. Asking for a
    // mail through the function of the other kind gives no result. SaveReadMail(0) lowers the
    // unread count from 2 to 1 and turns the letter's last value to true; index 5 does not exist
    // and changes nothing.
    expectAll({
        {"Global:GetMailListCount()", "2"},
        {"Global:GetMailIndexByOrder(0)", "1"},  // the older first
        {"Global:GetMailIndexByOrder(2)", "none"},
        {"Global:GetMailIndexByOrder(-1)", "none"},
        {"Global:GetMailType(0)", "0"},
        {"Global:GetMailType(1)", "1"},
        {"Global:GetMailType(2)", "none"},
        {"Global:GetFriendMailInfo(0)",
         "'501', 'Ann', 'hello\nthere', " + localParts(1700000000) + ", 3, 'hellothere', false"},
        {"Global:GetFriendMailInfo(1)", "none"},  // a system mail
        {"Global:GetSysMailInfo(1)",
         "'Welcome', 1, 1, '9000000000', " + localParts(1600000000) + ", 'A giftfor you', false, 500, 6, 255"},
        {"Global:GetSysMailInfo(0)", "none"},
        {"Global:GetSysMailInfo(-1)", "none"},
        {"Global:GetUnreadMailCount()", "2"},
        {"Global:SaveReadMail(0)", "none"},
        {"Global:SaveReadMail(5)", "none"},
        {"Global:GetUnreadMailCount()", "1"},
        {"Global:GetFriendMailInfo(0)",
         "'501', 'Ann', 'hello\nthere', " + localParts(1700000000) + ", 3, 'hellothere', true"},
        {"Global:SaveReadMail('0')", kindError("SaveReadMail", 2, "Number")},
        {"Global:SendMailToFriend(0)", kindError("SendMailToFriend", 3, "String")},
    });
    // The read mark is stored under the mail's id, 81, and not under its index 0.
    EXPECT_TRUE(player()->IsHaveReadMailInLocal(81));

    // The index refers to the friend list, not to the mails: 1 is Bob, 502.
    auto letterOut = sends("Global:SendMailToFriend(1, 'see you')").at(0).as<PktCS_ReqSendEmailMsg>();
    EXPECT_EQ(letterOut.message.friendId, 502);
    EXPECT_EQ(letterOut.message.text.view(), "see you");
    EXPECT_TRUE(sends("Global:SendMailToFriend(2, 'nobody')").empty());
    // The request needs the kind as well as the id; 1 is the number GetMailType gives for a system
    // mail.
    auto draw = sends("Global:ReceiveMailGiftWidthIndex(1)").at(0).as<PktCS_ReqDrawEmailInfo>();
    EXPECT_EQ(draw.mailKind, 1);
    EXPECT_EQ(MailIdFromBytes(draw.mailId), 82);
    EXPECT_TRUE(sends("Global:ReceiveMailGiftWidthIndex(2)").empty());
    auto handling = sends("Global:DeleteMailToServerWithIndex(0)").at(0).as<PktCS_ReqHandlerEmail>();
    EXPECT_EQ(MailIdFromBytes(handling.mailId), 81);
    EXPECT_TRUE(sends("Global:DeleteMailToServerWithIndex(-1)").empty());
    // The request for mails carries the version the player data holds, so the 4 set here must come
    // back in the message.
    player()->setMailVersion(4);
    EXPECT_EQ(sends("Global:RequestGetFriendMail()").at(0).as<PktCS_ReqEmailMsgInfo>().value, 4u);
}

TEST_F(PlayerSocialFunctionsTest, QuestsAndAchievements) {
    // The values differ so that the order of the results can be followed: value6, value1 and
    // value3 come first as 1, 2, 3, then the four texts, then value2, value4 and value5 as 20, 40,
    // 50.
    ClientQuestData quest;
    quest.questId = 101;
    for (int i = 0; i < 4; ++i) quest.texts[i].assign("q" + std::to_string(i), false);
    quest.value1 = 2;
    quest.value2 = 20;
    quest.value3 = 3;
    quest.value4 = 40;
    quest.value5 = 50;
    quest.value6 = 1;
    player()->InsertQuestData(quest, true);
    ClientAchievementData achievement;
    achievement.achievementId = 201;
    // The texts are 'a1' to 'a4', and text5 is 'a5'. The script gets 'a5' directly after 'a1', so
    // the order of the results is not that of the fields.
    for (int i = 0; i < 4; ++i) achievement.texts[i].assign("a" + std::to_string(i + 1), false);
    achievement.text5.assign("a5", false);
    achievement.value1 = 1;
    achievement.value2 = 2;
    achievement.value3 = 3;
    achievement.value4 = 4;
    achievement.value5 = 5;
    achievement.value6 = 6;
    achievement.value7 = 0;
    // Asked before anything is added, to pin down the empty answers: the animation id is -1, while
    // taking the first entry gives no result at all.
    expectAll({
        {"Global:GetIsObtainAchievePrize()", "false"},  // an empty list
        {"Global:GetAchieveAniAchID()", "-1"},
        {"Global:GetPopFrontAchieveDataInfo()", "none"},
    });
    player()->AddAchievementData(achievement);
    // The animation queue is separate from the achievement list and has to be filled on its own.
    // Taking its first entry removes it, after which the animation id is -1 again.
    player()->AddAchieveAnimationData(achievement);
    // An unknown quest id still yields a full row of zeros and empty texts, and its last value,
    // false, is what tells it from a real quest. An index outside the list gives no result.
    expectAll({
        {"Global:GetQuestNum()", "1"},
        {"Global:GetQuestIDByIndex(0)", "101"},
        {"Global:GetQuestIDByIndex(1)", "none"},
        {"Global:GetQuestIDByIndex(-1)", "none"},
        {"Global:GetQuestInfoByID(101)", "1, 2, 3, 'q0', 'q1', 'q2', 'q3', 20, 40, 50, true"},
        {"Global:GetQuestInfoByID(7)", "0, 0, 0, '', '', '', '', 0, 0, 0, false"},
        {"Global:GetQuestInfoByID('101')", kindError("GetQuestInfoByID", 2, "Number")},
        {"Global:IsAnyTaskObtainable()", "true"},
        {"Global:GetAchievementDataCount()", "1"},
        {"Global:GetAchieveDataInfoWithIndex(0)", "201, 3, 0, 1, 2, 4, 5, 6, 'a1', 'a5', 'a2', 'a3', 'a4'"},
        {"Global:GetAchieveDataInfoWithIndex(1)", "none"},
        {"Global:GetAchieveDataInfoWithIndex(-1)", "none"},
        {"Global:GetIsObtainAchievePrize()", "false"},  // state 0
        {"Global:GetAchieveAniAchID()", "201"},
        {"Global:GetPopFrontAchieveDataInfo()", "'a1'"},
        {"Global:GetAchieveAniAchID()", "-1"},
    });
    // Value7 is the state: 0 gave false in the table above, while 1 and 2 both count as
    // obtainable. The list is emptied in each round so that a single entry decides the answer.
    for (int state : {1, 2}) {
        player()->ClearAchievementData();
        achievement.value7 = uint8_t(state);
        player()->AddAchievementData(achievement);
        EXPECT_EQ(eval("Global:GetIsObtainAchievePrize()"), "true") << state;
    }
    // The script's id goes into the message unchanged, for quests here and for achievements in the
    // next check.
    EXPECT_EQ(sends("Global:ReqTaskCompleteWithID(101)").at(0).as<PktCS_ReqObtainQuestPrize>().questId, 101u);
    EXPECT_EQ(sends("Global:RequestObtainAchPrizeWithID(201)").at(0).as<PktCS_ReqAchievementPrize>().achievementId,
              201u);
    EXPECT_EQ(sends("Global:RequestAchievementList()").at(0).id, PktCS_ReqAchievementInfo::kId);
    EXPECT_EQ(eval("Global:ReqTaskCompleteWithID()"), kindError("ReqTaskCompleteWithID", 2, "Number"));
}

TEST_F(PlayerSocialFunctionsTest, Arena) {
    // The player must own card 55 for the team checks below: card 56 is not in the list and is
    // reported as no team member.
    player()->AddCardInfo(playertest::cardData(55, 1001, 1, 3));
    PktSC_AckArenaGetList list;
    list.state[0] = 1;
    // Two battlefields, so indices 0 and 1 are valid and 2 gives no result. Looking up type 4
    // finds index 1; type 3 belongs to neither and gives -1.
    list.firstList.count = 2;
    const uint8_t first[12] = {2, 0, 0x10, 0, 4, 0, 0, 0, 5, 0, 0, 0};
    const uint8_t second[12] = {4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(list.firstList.items[0], first, 12);
    std::memcpy(list.firstList.items[1], second, 12);
    // The numbers up to 10 are spread over the fields so that the base info row shows where each
    // one ends up. From values4 it takes just the 32; 30 and 31 are returned by the function for
    // buying attacks.
    list.values1 = {1, 2, 3, 4};
    list.value1 = 5;
    list.values2 = {6, 7};
    list.value2 = 8;
    // One report in all, found at battlefield 0, position 0; position 1 and battlefield 1 have
    // none.
    list.opponents.count = 1;
    ArenaOpponent& opponent = list.opponents.items[0];
    opponent.name.assign("Rival", false);
    opponent.record.value1 = 11;
    opponent.record.value2[0] = 12;
    opponent.record.value3[0] = 13;
    // Shown in the report row and used again further down as the id of the recorded fight.
    opponent.record.opponentId[0] = 77;
    opponent.record.value4 = 1700000000;
    list.values3 = {9, 10};
    // Scripts see a 64-bit card id as two 32-bit numbers, low half first, so 55 reads as "55, 0".
    // An empty team slot has all bits set in both halves: 4294967295 twice.
    eng::storeLittleEndian(uint64_t(55), list.block2);  // the first slot of the first battlefield's team
    list.value3 = 2;
    list.values4 = {30, 31, 32};
    player()->SetArenaInfo(list);
    // Locks card 55 alone; the table asks for 56 as well to see that it stays unlocked.
    player()->AddArenaLockCard(card_id_t::fromValue(55));
    sArenaMarkExchangeItemInfo item;
    item.itemId = 3;
    item.state = 1;
    item.value = 100;
    item.text1 = "chip";
    item.text2 = "ten chips";
    item.sortValue = 4;
    item.further = 5;
    player()->PushArenaMarkExchangeItemInfo(item);
    // Must come after the item is pushed, so that order 0 leads to index 0.
    player()->ArenaMarkExchangeItemInfoOrder();
    // SetPvPTeamMember takes the team type, the two halves of the card id, the slot and one more
    // value, which GetPvPTeamMemberId returns last: (2, 55, 0, 3, 1) is read from team 2, slot 3
    // as "55, 0, 1". Removing needs the team and the card but no slot, and clearing empties a
    // whole team. Both leave the slot as it was before it was filled, with -1 as the last value.
    expectAll({
        {"Global:GetArenaBaseInfo()", "1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 10, 0, 32"},
        {"Global:GetArenaBattlefieldIndexByType(4)", "1"},
        {"Global:GetArenaBattlefieldIndexByType(3)", "-1"},
        {"Global:GetArenaBattlefieldInfo(0)", "2, 0, 16, 4, 5, 1"},
        {"Global:GetArenaBattlefieldInfo(2)", "none"},
        {"Global:GetArenaBattlefieldInfo(-1)", "none"},
        {"Global:GetArenaBattlefieldReportInfo(0, 0)", "11, 'Rival', 12, 13, 77, " + localParts(1700000000, false)},
        {"Global:GetArenaBattlefieldReportInfo(0, 1)", "none"},
        {"Global:GetArenaBattlefieldReportInfo(1, 0)", "none"},
        {"Global:GetArenaBattlefieldReportInfo(0, -1)", "none"},
        {"Global:GetArenaDifficultyInfo(0, 1)", "none"},  // no difficulty entries
        {"Global:GetArenaBattlefieldTeamMember(0, 0)", "55, 0"},
        {"Global:GetArenaBattlefieldTeamMember(0, 6)", "none"},
        {"Global:GetArenaBattlefieldTeamMember(0, -1)", "none"},
        {"Global:GetArenaMarkExchangeItemNum()", "1"},
        {"Global:GetArenaMarkExchangeItemInfoOrder(0)", "0"},
        {"Global:GetArenaMarkExchangeItemInfoOrder(1)", "none"},
        {"Global:GetArenaMarkExchangeItemInfo(0)", "1, 100, 'chip', 'ten chips', 4, 5, 3"},
        {"Global:GetArenaMarkExchangeItemInfo(1)", "none"},
        {"Global:GetBuyArenaAttcakCountInfo()", "2, 30, 31"},
        {"Global:ArenaCardIsLock(55, 0)", "true"},
        {"Global:ArenaCardIsLock(56, 0)", "false"},
        {"Global:ArenaCardIsLock(55)", kindError("ArenaCardIsLock", 3, "Number")},
        {"Global:GetPvPTeamMemberId(2, 3)", "4294967295, 4294967295, -1"},
        {"Global:CardIsPvPTeamMember(55, 0)", "false"},
        {"Global:SetPvPTeamMember(2, 55, 0, 3, 1)", "none"},
        {"Global:GetPvPTeamMemberId(2, 3)", "55, 0, 1"},
        {"Global:GetPvPTeamMemberId(6, 0)", "none"},
        {"Global:GetPvPTeamMemberId(0, -1)", "none"},
        {"Global:CardIsPvPTeamMember(55, 0)", "true"},
        {"Global:CardIsPvPTeamMember(56, 0)", "false"},  // not in the card list
        {"Global:RemovePvPTeamMember(2, 55, 0)", "none"},
        {"Global:CardIsPvPTeamMember(55, 0)", "false"},
        {"Global:SetPvPTeamMember(1, 55, 0, 0, 0)", "none"},
        {"Global:ClearPvPTeamMemberWithType(1)", "none"},
        {"Global:GetPvPTeamMemberId(1, 0)", "4294967295, 4294967295, -1"},
        {"Global:SetPvPTeamMember(1, 55, 0, 0)", kindError("SetPvPTeamMember", 6, "Number")},
    });

    // Most of these calls are checked by the message id alone; the reward request is also checked
    // for the index it carries.
    EXPECT_EQ(sends("Global:RequestArenaInfo()").at(0).id, PktCS_ReqArenaGetList::kId);
    EXPECT_EQ(sends("Global:RequestArenaMarkRewardListInfo()").at(0).id, PktCS_ReqArenaGetMarkRewardList::kId);
    EXPECT_EQ(sends("Global:RequestCurrentArenaStatus()").at(0).id, PktCS_ReqArenaCurStatus::kId);
    EXPECT_EQ(sends("Global:RequestArenaExit()").at(0).id, PktCS_ReqArenaGetTimeReward::kId);
    EXPECT_EQ(sends("Global:RequestCurrentArenaLockCard()").at(0).id, PktCS_ReqArenaCurTeam::kId);
    EXPECT_EQ(sends("Global:RequestBuyArenaAttackCount(2)").at(0).id, PktCS_ReqArenaBuySeizeCount::kId);
    EXPECT_EQ(sends("Global:RequestArenaEncouragement(1)").at(0).id, PktCS_ReqArenaEncouragement::kId);
    EXPECT_EQ(sends("Global:RequestGetArenaMarkReward(3)").at(0).as<PktCS_ReqArenaGetMarkReward>().rewardIndex, 3);
    EXPECT_EQ(sends("Global:JudgeCurrentArenaStatusRequestMsg()").size(), 1u);  // battlefield 0 is not idle
    // A second argument of -1 is accepted here, while type 6 is refused without sending anything,
    // just as GetPvPTeamMemberId gives no result for it.
    EXPECT_EQ(sends("Global:RequestArenaEnter(2, -1)").at(0).id, PktCS_ReqArenaEnter::kId);
    EXPECT_TRUE(sends("Global:RequestArenaEnter(6, 0)").empty());

    // A recorded fight is asked for, unless the combat dispatcher already holds it.
    auto record = sends("Global:RequestFightPlayback(0, 0)").at(0).as<PktCS_ReqArenaGetRecords>();
    // The fight is requested by the id in report 0 of battlefield 0, the 77 set as opponentId
    // above.
    EXPECT_EQ(eng::loadLittleEndian<uint64_t>(record.recordId), 77u);
    FakeDispatcher dispatcher;
    // From here on the dispatcher answers for fight 77, so the same call plays it and sends no
    // request.
    dispatcher.held = 77;
    cc::SetCombatDispatcher(&dispatcher);
    EXPECT_TRUE(sends("Global:RequestFightPlayback(0, 0)").empty());
    EXPECT_EQ(dispatcher.played, 77);
    // Battlefield 0 has no second report, so there is no id to play or to ask for.
    EXPECT_TRUE(sends("Global:RequestFightPlayback(0, 1)").empty());
    EXPECT_EQ(eval("Global:RequestFightPlayback(0)"), kindError("RequestFightPlayback", 3, "Number"));
}

TEST_F(PlayerSocialFunctionsTest, RafflePurchasesAndReports) {
    // Fields with rising values; the card row ends with value5, so value6, the 8, does not appear
    // in it.
    sRaffleData drawn;
    drawn.tableId = 1001;
    drawn.value1 = 2;
    drawn.starLv = 3;
    drawn.value2 = 4;
    drawn.value3 = 5;
    drawn.value4 = 6;
    drawn.value5 = 7;
    drawn.value6 = 8;
    player()->AddRaffleCardInfo(drawn);
    player()->setRaffleCount(1);
    player()->setCurrentStaminaCount(17);
    // Both fields are set to show which one the script receives: the award type 2, not the 100
    // golds.
    sPeeragesAward award;
    award.golds = 100;
    award.awardType = 2;
    player()->SetPeeragesAward(award);
    expectAll({
        {"Global:GetRaffleCount()", "1"},
        {"Global:GetRaffleCardInfo(0)", "1001, 2, 3, 4, 5, 6, 7"},
        {"Global:GetRaffleCardInfo(1)", "none"},
        {"Global:GetRaffleCardInfo(-1)", "none"},
        {"Global:GetCurrentStaminaCount()", "17"},
        {"Global:GetPeeragesAward()", "2"},
        {"Global:RequestRaffleMessage()", kindError("RequestRaffleMessage", 2, "Number")},
        {"Global:AddCollectDataItem(5)", kindError("AddCollectDataItem", 2, "String")},
    });
    auto raffle = sends("Global:RequestRaffleMessage(3)").at(0).as<PktCS_ReqGetAward>();
    // Compares two fields at once by packing them as high and low byte: kind 1 and value 1 give
    // 257 on both sides.
    EXPECT_EQ((int(raffle.raffleKind) << 8) | int(raffle.value), (1 << 8) | 1);
    // Sending the raffle request empties the list of drawn cards, which is why the table above
    // reads the card beforehand.
    EXPECT_EQ(player()->GetRaffleCardCount(), 0);
    EXPECT_EQ(sends("Global:RequestBuyStamina()").at(0).id, PktCS_ReqBuyPhyStr::kId);
    EXPECT_EQ(sends("Global:RequestBuyBag()").at(0).id, PktCS_ReqBuyBag::kId);
    EXPECT_EQ(sends("Global:RequestBuyFriendLimit()").at(0).id, PktCS_ReqBuyFriendUplimit::kId);
    EXPECT_EQ(sends("Global:RequestPeeragesAward()").at(0).id, PktCS_ReqMilitaryRankPrize::kId);
    EXPECT_EQ(sends("Global:RequestPeeragesUp()").at(0).id, PktCS_ReqUpMilitaryRank::kId);

    // Usage reports: the two daily kinds wait for their delivery, the others do not.
    const int channel = PLATFORM_ID * 100;
    // Cuts the fourth comma-separated field out of the last report line. The nested searches find
    // the third comma, and the text up to the fourth is the kind: in "a,b,c,101,e" the commas
    // stand at 1, 3, 5 and 9, so three characters from position 6 give "101".
    auto reportKind = [&] {
        const std::string& line = user()->GetLastCollectData();
        const size_t third = line.find(',', line.find(',', line.find(',') + 1) + 1);
        return line.substr(third + 1, line.find(',', third + 1) - third - 1);
    };
    EXPECT_EQ(eval("Global:AddCollectDataItem('COLLECT_DATA_TYPE_OPENGAME')"), "none");
    // The kind in a report is a small number added to the platform's hundred; opening the game is
    // 1. As a daily kind it also stays behind as the pending type.
    EXPECT_EQ(reportKind(), std::to_string(channel + 1));
    EXPECT_EQ(player()->GetCollectDataType(), channel + 1);
    // This kind replaces the last report line but leaves the pending type at that of the opened
    // game.
    EXPECT_EQ(eval("Global:AddCollectDataItem('COLLECT_DATA_TYPE_ENTERFIRSTFB')"), "none");
    EXPECT_EQ(reportKind(), std::to_string(channel + 5));
    EXPECT_EQ(player()->GetCollectDataType(), channel + 1);
    // A name that is not known writes no report, so the line of the previous call is still the
    // last one.
    EXPECT_EQ(eval("Global:AddCollectDataItem('COLLECT_DATA_TYPE_OTHER')"), "none");
    EXPECT_EQ(reportKind(), std::to_string(channel + 5));
    // Delivered today: not again today.
    player()->SetCollectDataType(channel + 2);
    user()->SendSuccess();
    player()->SetCollectDataType(-1);
    EXPECT_EQ(eval("Global:AddCollectDataItem('COLLECT_DATA_TYPE_CLICKBEGIN')"), "none");
    EXPECT_EQ(player()->GetCollectDataType(), -1);
    EXPECT_EQ(reportKind(), std::to_string(channel + 5));
}

TEST_F(PlayerSocialFunctionsTest, AchievementPointsPurchaseSettingsCollectionAndSelectionOrder) {
    // The price of ten draws is a setting of its own, 2520 and not ten times 280. In friend points
    // there is just the single price, and ten draws cost 200 * 10 = 2000. The second result is the
    // number of draws.
    player()->setRaffleNeedDiamonds(280);
    player()->setRaffleTenthNeedDiamonds(2520);
    player()->setRaffleNeedFriendCount(200);
    player()->setBuyStaminaNeedDiamonds(30);
    // The selection keeps different members only: after 4, 2, a second 4 and -1 the count is 2.
    // Clearing it brings the count back to 0.
    expectAll({
        {"Global:GetUserCurProgressAchievePoint()", "none"},  // no player record yet
        {"Global:GetBuyConfingValue('RaffleNeedDiamond_1')", "280, 1"},
        {"Global:GetBuyConfingValue('RaffleNeedDiamond_10')", "2520, 10"},
        {"Global:GetBuyConfingValue('RaffleNeedFriendCount_1')", "200, 1"},
        {"Global:GetBuyConfingValue('RaffleNeedFriendCount_10')", "2000, 10"},
        {"Global:GetBuyConfingValue('BuyStaminaNeedDiamonds')", "30, 1"},
        {"Global:GetBuyConfingValue('BuyBag')", "0, 0"},
        {"Global:GetBuyConfingValue(1)", kindError("GetBuyConfingValue", 2, "String")},
        {"Global:GetSelectMemberOrder()", "0"},
        {"Global:AddSelectMemberOrder(4)", "none"},
        {"Global:AddSelectMemberOrder(2)", "none"},
        {"Global:AddSelectMemberOrder(4)", "none"},  // picked already
        {"Global:AddSelectMemberOrder(-1)", "none"},
        {"Global:GetSelectMemberOrder()", "2"},
        {"Global:AddSelectMemberOrder('3')", kindError("AddSelectMemberOrder", 2, "Number")},
        {"Global:ClearSelectMemberOrder()", "none"},
        {"Global:GetSelectMemberOrder()", "0"},
    });
    // Set after the table, whose first row needs the player to be without a record.
    UserInfo info;
    info.achievementPoints.set(120);
    player()->SetUserInfo(info);
    PktSC_AckAchievementInfo answer;
    answer.value = 300;
    // Runs the answer's handler directly, without a server. The 300 it stores is returned next to
    // the 120 points, which come from the player record.
    answer.handler(nullptr);
    EXPECT_EQ(eval("Global:GetUserCurProgressAchievePoint()"), "120, 300");
    // The progress belongs to the data that a reset clears, so it falls from 300 to 0.
    player()->ResetData();
    EXPECT_EQ(player()->GetAchievePointProgress(), 0);

    // The collection only grows: a card gone from the list stays collected.
    CUserDocument::Shared()->Init(1, 2);
    // The collection is keyed by the card's table id, 1001, and not by its own id, 1; the three
    // cards therefore use three different table ids.
    player()->AddCardInfo(playertest::cardData(1, 1001, 1, 3));
    player()->AddCardInfo(playertest::cardData(2, 1002, 1, 3));
    EXPECT_EQ(eval("Global:SaveCardCollectionToFile()"), "none");
    // With the first two cards gone, the second save sees 1003 alone. If it rewrote the collection
    // from the current list, 1001 and 1002 would be lost.
    player()->ClearCard();
    player()->AddCardInfo(playertest::cardData(3, 1003, 1, 3));
    EXPECT_EQ(eval("Global:SaveCardCollectionToFile()"), "none");
    CUserDocument::Shared()->Init(1, 2);  // forgets what is loaded: the file is read again
    // The group has to be opened before its values are listed; GetValueMap then gives its entries,
    // whose keys are the table ids.
    CUserDocument::Shared()->OpenGroup(USER_DOC_CARD_COLLECTION, true, true);
    std::vector<std::string> collected;
    for (const auto& entry : *CUserDocument::Shared()->GetValueMap()) collected.push_back(entry.first);
    EXPECT_EQ(collected, (std::vector<std::string>{"1001", "1002", "1003"}));
}

}  // namespace
