// The answer handlers, each through its installed handler slot: the model changes, the
// events and prompts in order, the follow-up requests and the handler result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "app/GameStateRun.h"
#include "engine/core/Director.h"
#include "net/messages/Catalogue.h"
#include "player/WebServices.h"
#include "player/handlers/AnswerHandlers.h"

namespace {

using namespace playertest;
using Events = std::vector<std::string>;
using Ids = std::vector<int>;

// Stands in for the device shell. The getters return fixed texts that the handlers build into
// addresses and requests, and the action calls are noted in order as "name argument" lines, so a
// test can compare the whole sequence at once.
class RecordingShell : public cc::PlatformShell {
public:
    std::string getMacAddress() override { return "0123456789AB"; }
    std::string getPacageInfo() override { return "app"; }
    std::string getAndroidDeviceTypeString() override { return "phone"; }
    void updateAPK(const std::string& address) override { calls.push_back("updateAPK " + address); }
    void loginGame() override { calls.push_back("loginGame"); }
    void createRole() override { calls.push_back("createRole"); }
    void enterGame() override { calls.push_back("enterGame"); }
    void sendDefaultDataToSdk(const std::string& json) override { calls.push_back("sendDefaultDataToSdk " + json); }
    // Filled in call order and not emptied between steps; a test that compares it twice sees the
    // earlier calls again.
    std::vector<std::string> calls;
};

// Answers address lookups from a map the test fills and keeps the addresses that would have been
// fetched, so no request leaves the test.
class FakeWebServices : public cc::WebServices {
public:
    std::string GetGameUrlByKey(const std::string& key) override {
        auto it = urls.find(key);
        // An unknown key gives an empty string, which is how VersionCheck plays the case of a
        // server without an Update address.
        return it == urls.end() ? std::string() : it->second;
    }
    std::string GetGameId() override { return "G7"; }
    void SendGet(const std::string& url) override { gets.push_back(url); }
    std::map<std::string, std::string> urls;
    std::vector<std::string> gets;
};

// Common ground for the handler tests. It adds a recording shell and a known session to
// PlayerFixture; web services stay unset until a test registers the fake itself, because some
// handlers behave differently without them.
class HandlersTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        BasePlatform::sharedPlatform()->SetShell(&shell);
        // Session key 5 and uoid 6 are marker values: a request that carries them took them from
        // the session, and a handler that ends the session turns them into -1.
        user()->SetSessionValues(5, 6);
    }
    void TearDown() override {
        // The registered pointer may point at the member web, which dies with the fixture, so it
        // is withdrawn before the rest is torn down.
        cc::SetWebServices(nullptr);
        PlayerFixture::TearDown();
    }

    // A player record with a name, golds, diamonds and stamina.
    void givePlayerRecord() {
        // The starting amounts matter to the sums further down: 1000 golds, 50 diamonds, stamina
        // 10 of 50. A change to them must be followed through the expected totals of the tests
        // that call this.
        UserInfo info;
        info.userId.set(0x1122334455ULL);
        std::strcpy(info.name, "hero");
        info.golds.set(1000);
        info.diamonds.set(50);
        info.stamina.set(10);
        info.staminaLimit.set(50);
        // Slot 3 is the counter that a friend limit purchase charges: with 7 here, 50 diamonds
        // become 43.
        info.friendLimitPurchases[3].set(7);
        player()->SetUserInfo(info);
    }

    RecordingShell shell;
    FakeWebServices web;
};

TEST_F(HandlersTest, EveryHandledAnswerHasItsHandlerInstalled) {
    // Counts matches instead of asserting one by one, so the total also fails when an entry is
    // added to or taken from the handler list without adjusting the expected number.
    int installed = 0;
// Expands once per list entry to a comparison of the message's static handler slot with its own
// handler function, adding 1 on a match. The semicolon is part of the macro because the list
// places the expansions one after another.
#define CHECK_INSTALLED(Msg) installed += Msg::s_OpHandler == &Msg##OpHandler::handler;
    CARDCORE_PLAYER_ANSWER_HANDLERS(CHECK_INSTALLED)
#undef CHECK_INSTALLED
    EXPECT_EQ(installed, 29);
}

// --- session and account --------------------------------------------------------------

TEST_F(HandlersTest, OperationResults) {
    // Returns a closure that builds the message and runs its handler when called, so writing the
    // table below runs nothing yet. The other tests use the same pattern for their rows.
    auto op = [](int result) {
        return [result] {
            PktSC_OpResult message;
            message.result = result;
            return message.handler(nullptr);
        };
    };
    // A row holds a label, the action, the expected events in order, the ids of the requests sent,
    // and the handler result. Rows without a fifth value expect the connection to be kept, as for
    // 9, 17 and the unlisted numbers 99 and -5. Unlisted numbers are shown to the player inside a
    // prompt.
    check({
        {"1: log in again", op(1), {"GED_NEED_LOGIN 1"}, {}, PKT_HANDLER_DISCONNECT},
        {"2: register", op(2), {"GED_NEED_REGISTER"}, {}, PKT_HANDLER_DISCONNECT},
        {"9: confirm the instance", op(9), {}, {34}},
        {"10", op(10), {"GED_SHOW_CARDFULL"}, {}, PKT_HANDLER_DISCONNECT},
        {"11", op(11), {prompt("LeadershipMoreThanMaxNum")}, {}, PKT_HANDLER_DISCONNECT},
        {"12", op(12), {"GED_SHOW_BUYPHYSICAL"}, {}, PKT_HANDLER_DISCONNECT},
        {"13", op(13), {prompt("LvNotEnough")}, {}, PKT_HANDLER_DISCONNECT},
        {"14", op(14), {"GED_SHOW_INSTANCE"}, {}, PKT_HANDLER_DISCONNECT},
        {"16", op(16), {"GED_NEECOMER_OVER", prompt("DiamondsNotEnough")}, {}, PKT_HANDLER_DISCONNECT},
        {"17 keeps the connection", op(17), {"GED_SHOW_CARDFULL"}, {}},
        {"99", op(99), {prompt("PktSC_OpResult Ret = 99")}, {}},
        {"-5", op(-5), {prompt("PktSC_OpResult Ret = -5")}, {}},
    });
    // The rows share one session, so the key stays at -1 from the row for result 2 onwards; no
    // later row brings it back.
    EXPECT_EQ(user()->GetSessionKey(), -1) << "result 2 ends the session";
}

// Needs a session that is still intact. In the table above the row for result 2 has already ended
// it before result 9 runs, so the contents of the confirmation are checked here, where the key is
// still the 5 from SetUp.
TEST_F(HandlersTest, OperationResultNineConfirmsTheInstance) {
    PktSC_OpResult message;
    message.result = 9;
    message.handler(nullptr);
    // at(0) throws when nothing was sent, which fails the test instead of reading past the end of
    // the list.
    const auto confirm = sent().at(0).as<PktCS_EnterScene>();
    EXPECT_EQ(confirm.leave[0], 1);
    EXPECT_EQ(confirm.key, 5u);
    EXPECT_EQ(confirm.uoid, 6u);
}

// State -1 ends the connection whether or not an update can be offered; the web services and the
// address decide only if the shell is also told to update. The steps add one missing piece at a
// time.
TEST_F(HandlersTest, VersionCheck) {
    PktSC_AckCheckVersion message;
    message.state = 0;
    EXPECT_EQ(message.handler(nullptr), PKT_HANDLER_CONTINUE);
    message.state = -1;
    EXPECT_EQ(message.handler(nullptr), PKT_HANDLER_DISCONNECT) << "no web services";
    cc::SetWebServices(&web);
    EXPECT_EQ(message.handler(nullptr), PKT_HANDLER_DISCONNECT) << "no Update address";
    // Covers both attempts so far: without services and with services that know no address, the
    // shell must not be asked to fetch anything.
    EXPECT_TRUE(shell.calls.empty());
    web.urls["Update"] = "http://up/apk";
    player()->setLoginServerId(12);
    EXPECT_EQ(message.handler(nullptr), PKT_HANDLER_DISCONNECT);
    // The address is put together from three sources: the base and the game id G7 from the fake
    // services, the login server 12 from the player, and the MAC from the shell.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"updateAPK http://up/apk?gameid=G7&serverid=12&mac=0123456789AB"}));
}

TEST_F(HandlersTest, NoticeShowsTheTextsInUtf8) {
    PktSC_AckNotice message;
    message.title.assign("\xb9\xab\xb8\xe6", false);  // GBK
    message.text.assign("\xc4\xe3\xba\xc3", false);
    EXPECT_EQ(message.handler(nullptr), PKT_HANDLER_CONTINUE);
    // Stops the test when no box was opened, since the next lines index into the list.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Each text arrives as four GBK bytes, two for a character, and must come out as two
    // characters of three UTF-8 bytes each.
    EXPECT_EQ(boxes.boxes[0].title, "公告");
    EXPECT_EQ(boxes.boxes[0].text, "你好");
}

TEST_F(HandlersTest, GetAccount) {
    PktSC_AckGetAccount message;
    message.result = 1;
    // Rising bytes 0x10 to 0x1f show the order in the text: the groups are written straight
    // through, with no byte swapping in the first three as some UUID formats do.
    for (int i = 0; i < 16; ++i) message.uuid[i] = uint8_t(0x10 + i);
    message.handler(nullptr);
    EXPECT_EQ(user()->GetAccountUUID(), "10111213-1415-1617-1819-1a1b1c1d1e1f");
    EXPECT_EQ(user()->GetPassword(), "&%&%&%");
    // With result 0 the UUID in the message is not taken over although it is still filled in; the
    // user ends up with a different one of full length, 32 digits and 4 hyphens.
    message.result = 0;
    message.handler(nullptr);
    EXPECT_EQ(user()->GetAccountUUID().size(), 36u);
    EXPECT_NE(user()->GetAccountUUID(), "10111213-1415-1617-1819-1a1b1c1d1e1f");
    message.result = -1;
    message.handler(nullptr);
    // The events of the three answers are read together, so their order is checked as well as
    // their state words.
    EXPECT_EQ(delivered(), (Events{"GED_USER_ACCOUNT_STATE GetAccount_Success", "GED_USER_ACCOUNT_STATE GetAccount_NoExist",
                                   "GED_USER_ACCOUNT_STATE GetAccount_Error"}));
}

// The session values are checked between the tables because the outcome depends on the order: the
// accepted and pending answers leave 77 and 88 in the session, and the failures after them end it.
TEST_F(HandlersTest, Register) {
    auto reg = [](int result, int error) {
        return [=] {
            PktSC_AckRegister message;
            message.result = int8_t(result);
            message.key = 77;
            message.uoid = 88;
            message.error = error;
            return message.handler(nullptr);
        };
    };
    // Set before the first table runs, since the two successful rows are expected to reach the
    // shell's createRole, once each.
    BasePlatform::sharedPlatform()->setPlatFormType(200102600);
    check({{"0", reg(0, 0), {"GED_REGISTER_SUCCEED"}, {}}, {"2", reg(2, 0), {"GED_REGISTER_SUCCEED"}, {}}});
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"createRole", "createRole"}));
    // A pending answer is silent: it raises no event and sends nothing, so neither success nor
    // failure is announced.
    check({{"1: pending", reg(1, 0), {}, {}}});
    EXPECT_EQ(user()->GetSessionKey(), 77);
    EXPECT_EQ(user()->GetSessionUoid(), 88);
    // Each message carries an error number, but results 3 and 4 report -1 in its place; 5 and 8
    // pass the number on, as 9 and 12 show.
    check({
        {"3", reg(3, 9), {"GED_REGISTER_BREAK_OFF abusy -1"}, {}},
        {"4", reg(4, 9), {"GED_REGISTER_BREAK_OFF username -1"}, {}},
        {"5", reg(5, 9), {"GED_REGISTER_BREAK_OFF account 9"}, {}},
        {"8", reg(8, 12), {"GED_REGISTER_BREAK_OFF error 12"}, {}},
    });
    // Reads the state after the failures: both values that were 77 and 88 above are gone.
    EXPECT_EQ(user()->GetSessionKey(), -1);
    EXPECT_EQ(user()->GetSessionUoid(), -1);
}

TEST_F(HandlersTest, LoginSuccessTakesTheSessionAndTheSettingsAndOpensTheDocuments) {
    PktSC_AckLogin message;
    message.result = 0;
    // Above INT32_MAX on purpose: the session getter gives the key back as a negative number, so
    // the check casts it to uint32_t before comparing the bits.
    message.key = 0xAABBCCDD;
    message.uoid = 42;
    message.loginTime = 1234;
    // The settings from here on all differ from one another, so two fields stored in each other's
    // place would show up.
    message.raffleFriendCount = 200;
    message.raffleDiamonds = 30;
    message.tenRaffleDiamonds = 280;
    message.captainSkillResetDiamonds = 15;
    message.inviteLevel = 8;
    message.giftStamina = 5;
    message.freeCaptainSkillResets = 3;
    // Must be set before the handler runs, because the handler opens the player's documents for
    // the login server that is current at that moment.
    player()->setLoginServerId(4);
    message.handler(nullptr);
    EXPECT_EQ(uint32_t(user()->GetSessionKey()), 0xAABBCCDDu);
    EXPECT_EQ(user()->GetSessionUoid(), 42);
    EXPECT_EQ(player()->getLoginTime(), 1234u);
    EXPECT_EQ(player()->getRaffleNeedFriendCount(), 200);
    EXPECT_EQ(player()->getRaffleNeedDiamonds(), 30);
    EXPECT_EQ(player()->getRaffleTenthNeedDiamonds(), 280);
    EXPECT_EQ(player()->getDiamondForResetCaptainSkill(), 15);
    EXPECT_EQ(player()->getInvitNeedUserLvl(), 8);
    EXPECT_EQ(player()->getGiftStaminaCount(), 5);
    EXPECT_EQ(player()->getMaxFreeTimesToResetCapSkill(), 3);
    EXPECT_EQ(CUserDocument::Shared()->GetServerId(), 4);
    // A document that can be fetched shows that the documents were really opened, not just that
    // the server id was stored.
    EXPECT_NE(CUserDocument::Shared()->GetDocumentData(USER_DOC_CARD_LOCK), nullptr);
    // The same answer again with the combat flag set: the login event then says EnterCombat
    // instead of EnterGame, and both events are read together below.
    message.inCombat[0] = 1;
    message.handler(nullptr);
    EXPECT_EQ(delivered(), (Events{"GED_LOGIN_SCCEED EnterGame", "GED_LOGIN_SCCEED EnterCombat"}));
}

TEST_F(HandlersTest, LoginFailures) {
    // The end of a ban is written as local time, so the zone is pinned to UTC to give the same
    // text on every machine. tzset makes the C library read the variable again.
    setenv("TZ", "UTC", 1);
    tzset();
    // fill sets the fields that belong to one result just before the handler runs, so a row states
    // nothing but what differs from a default message.
    auto login = [](int result, auto fill) {
        return [=] {
            PktSC_AckLogin message;
            message.result = int8_t(result);
            fill(message);
            return message.handler(nullptr);
        };
    };
    auto ban = [](uint32_t until) {
        return [=](PktSC_AckLogin& m) {
            // Wider than 32 bits: 0x700000005 is 7 * 2^32 + 5, and the event shows 5, the low
            // half.
            m.account = 0x700000005LL;
            m.reason = 3;
            std::memcpy(m.text, "cheating", 8);
            m.until = until;
        };
    };
    // A ban raises two events, first the details and then the general break-off. An end time of
    // 0xFFFFFFFF is shown as -1; otherwise month and day are written without a leading zero and
    // hour and minute with one. Result 7 raises nothing.
    check({
        {"6: a permanent ban", login(6, ban(0xFFFFFFFF)),
         {"GED_SHOW_ACCOUNTERROE 5 3 -1 cheating", "GED_LOGIN_BREAK_OFF forbid -1"}, {}},
        // 2021-03-04 05:06:00 UTC
        {"6: a ban until a date", login(6, ban(1614834360)),
         {"GED_SHOW_ACCOUNTERROE 5 3 2021-3-4 05:06 cheating", "GED_LOGIN_BREAK_OFF forbid -1"}, {}},
        {"9: error detail", login(9, [](PktSC_AckLogin& m) { m.error = 31; }), {"GED_LOGIN_BREAK_OFF error 31"}, {}},
        {"3", login(3, [](PktSC_AckLogin&) {}), {"GED_LOGIN_BREAK_OFF error 0"}, {}},
        {"7: queued", login(7, [](PktSC_AckLogin& m) { m.vxKey = 99; }), {}, {}},
    });
    // 99 came with the last row as vxKey and replaces the session key, while the uoid is still the
    // 6 from SetUp after all the rows.
    EXPECT_EQ(user()->GetSessionKey(), 99);
    EXPECT_EQ(user()->GetSessionUoid(), 6) << "only the first session value changes";
    // The environment belongs to the whole process, so the variable is removed again before later
    // tests read the time.
    unsetenv("TZ");
    tzset();
}

TEST_F(HandlersTest, PlatformInfo) {
    frames.step();  // the first frame after launch has no length
    BasePlatform* platform = BasePlatform::sharedPlatform();
    // Platform type and auth code are set before the first answer; the code comes back as the
    // token of the repeated request further down.
    platform->setPlatFormType(200100300);
    platform->setAuthCode("code");
    PktSC_AckPlatformInfo message;
    message.result = 1;
    // Does not fit into 32 bits, so the ten digits in the text show that the number was not cut.
    message.uin = 9876543210LL;
    message.token.assign("tok", false);
    message.handler(nullptr);
    EXPECT_EQ(platform->getUinText(), "9876543210");
    EXPECT_EQ(platform->getSessonId(), "tok");
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"loginGame"}));
    EXPECT_EQ(delivered(), (Events{"GED_UIN_GET"}));

    // Result 0 means the platform has no answer yet; the handler schedules a new request instead
    // of sending one at once.
    message.result = 0;
    message.handler(nullptr);
    EXPECT_TRUE(sent().empty()) << "asked again 0.3 seconds later";
    // 0.25 seconds is still short of the delay, and the next 0.125 bring the total to 0.375, past
    // it. Both steps are exact in binary, so no rounding shifts the moment.
    frames.step(0.25);
    EXPECT_TRUE(sent().empty());
    frames.step(0.125);
    const std::vector<SentFrame> again = sent();
    ASSERT_EQ(again.size(), 1u);
    const auto request = again[0].as<PktCS_ReqPlatformInfo>();
    EXPECT_EQ(request.token.view(), "code");
    EXPECT_EQ(request.mac.view(), "0123456789AB");
    // 20 steps of 0.125 are 2.5 seconds, room for eight more delays of 0.3, so a timer that kept
    // repeating would be noticed.
    frames.run(20, 0.125);
    EXPECT_TRUE(sent().empty()) << "once";
}

TEST_F(HandlersTest, BindAccount) {
    auto bind = [](int result) {
        return [=] {
            PktSC_AckBindPlatAccount message;
            message.result = int8_t(result);
            message.value = 44;
            return message.handler(nullptr);
        };
    };
    // The value 44 is in each message but shows only in the event for -1; the known refusals 2, 3
    // and 4 report -1 instead. Results 3 and 4 share one event, and 1 is silent.
    check({
        {"0", bind(0), {"GED_VX_ACCOUNT_BIND_SCCEED"}, {}},
        {"1", bind(1), {}, {}},
        {"2", bind(2), {"GED_VX_ACCOUNT_BIND_BREAK_OFF identical -1"}, {}},
        {"3", bind(3), {"GED_VX_ACCOUNT_BIND_BREAK_OFF different -1"}, {}},
        {"4", bind(4), {"GED_VX_ACCOUNT_BIND_BREAK_OFF different -1"}, {}},
        {"-1", bind(-1), {"GED_VX_ACCOUNT_BIND_BREAK_OFF error 44"}, {}},
    });
}

// --- the player record ----------------------------------------------------------------

TEST_F(HandlersTest, UserDataReplacesTheRecordAndClampsTheStamina) {
    // The failed answer comes first, while no record exists, so that a record stored by mistake
    // would be visible.
    PktSC_AckUserData message;
    message.result = -1;
    message.handler(nullptr);
    EXPECT_FALSE(player()->HasUserInfo());
    message.result = 0;
    message.userInfo.userId.set(31337);
    // Above the limit sent in the same message: 70 against 60 is stored as 60.
    message.userInfo.stamina.set(70);
    message.userInfo.staminaLimit.set(60);
    std::strcpy(message.userInfo.name, "abc");
    message.handler(nullptr);
    // Has to stop the test on failure, because the following lines dereference the record.
    ASSERT_TRUE(player()->HasUserInfo());
    EXPECT_EQ(player()->GetUserInfo()->stamina.get(), 60);
    EXPECT_STREQ(player()->GetUserInfo()->name, "abc");
    // A single event for two answers: the failed one must not announce a change.
    EXPECT_EQ(delivered(), (Events{"GED_USER_DATA_CHANGED_USER_INFO"}));
    EXPECT_TRUE(shell.calls.empty()) << "no player report on this channel";
}

TEST_F(HandlersTest, UserDataReportsThePlayerRecord) {
    BasePlatform* platform = BasePlatform::sharedPlatform();
    // The channel is what turns the report on. The test above sends a comparable record without
    // setting one and expects no shell call.
    platform->SetChannelInfo("200101000", "", "full");
    platform->setUin("321");
    platform->setNickName("nick");
    player()->setLoginServerId(3);
    cc::SetWebServices(&web);
    web.urls["DataDefault"] = "http://stat/d";
    PktSC_AckUserData message;
    // The result is left at its default, which the handler takes as success.
    message.userInfo.userId.set(31337);
    message.handler(nullptr);
    // The account id comes from the platform's uin and the user id from the message; both are
    // quoted as text, while the server id is a bare number.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{
                               R"(sendDefaultDataToSdk {"ACCOUNT_ID":"321","ACCOUNT_NAME":"nick","GAME_SERVER_ID":3,"USER_ID":"31337"})"}));
    // The second report goes to the DataDefault address. Its channelid and type are the first and
    // third arguments of SetChannelInfo, and its gameid is 50, not the G7 that the fake services
    // return.
    EXPECT_EQ(web.gets, (std::vector<std::string>{"http://stat/d?language=chs&version=2.5.1.0&mac=0123456789AB&gameid=50&"
                                                  "channelid=200101000&userid=31337&type=full"}));
}

TEST_F(HandlersTest, StaminaTimerRefresh) {
    // Asks for the manager before the answer is handled, so that it exists by then; the handler
    // leaves the surplus time in its run state, which is read below.
    CGameStateManager::SharedManager();
    givePlayerRecord();
    // Fixes the wall clock, so the stored request time can be compared exactly.
    clock.setTimeOfDay(1600000000);
    PktSC_AckIncreasePhysical message;
    message.stamina = 60;
    message.staminaLimit = 50;
    message.value1 = 100;  // seconds to the next point
    message.value2 = 5;    // minutes per point
    message.value3 = 2;
    message.handler(nullptr);
    // The event carries the seconds to the next point, then stamina and limit after clamping: 60
    // of 50 becomes 50.
    EXPECT_EQ(delivered(), (Events{"GED_USER_DATA_CHANGED_STAMINA 100 50 50"}));
    EXPECT_EQ(player()->GetUserInfo()->stamina.get(), 50);
    EXPECT_EQ(player()->getCurrentStaminaCount(), 50);
    EXPECT_EQ(player()->getRequestStaminaTime(), 1600000000u);
    // Minutes are turned into seconds: 5 * 60 = 300.
    EXPECT_EQ(player()->getStaminaRecoverTime(), 300.0f);
    EXPECT_EQ(player()->getStaminaRecoverCount(), 2);
    auto* run = static_cast<CGameStateRun*>(CGameStateManager::SharedManager()->GetGameState(GameState_Run));
    // The part of the current interval that has already passed: 300 seconds for a point minus the
    // 100 still to go.
    EXPECT_EQ(run->getSurplusTime(), 200.0f);
    EXPECT_TRUE(boxes.boxes.empty());

    // The second answer lies below its limit, so 20 stays unclamped, and its interval of 0 minutes
    // triggers the error box.
    message.stamina = 20;
    message.staminaLimit = 80;
    message.value2 = 0;
    message.handler(nullptr);
    EXPECT_EQ(player()->GetUserInfo()->stamina.get(), 20);
    EXPECT_EQ(player()->GetUserInfo()->staminaLimit.get(), 80);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Error");
    EXPECT_EQ(boxes.boxes[0].text, "PktSC_AckIncreasePhysical incre_physical_time = 0");
    EXPECT_EQ(player()->getStaminaRecoverTime(), 0.0f) << "the values are stored all the same";

    // The fields are left at their defaults, so a handler that stored them despite the failure
    // would overwrite the limit of 80.
    PktSC_AckIncreasePhysical failed;
    failed.result = 1;
    failed.handler(nullptr);
    EXPECT_EQ(player()->GetUserInfo()->staminaLimit.get(), 80) << "a failure changes nothing";
    EXPECT_EQ(delivered().size(), 1u) << "only the event of the second answer above";
}

TEST_F(HandlersTest, Purchases) {
    // The stamina results 0, 1 and -1 request 22 and 65, even when the purchase was refused for
    // lack of diamonds; the bag does so after a success only. Stamina result 5 has no reaction.
    check({
        {"stamina bought", answer<PktSC_AckBuyPhyStr>(0), {}, {22, 65}},
        {"stamina 1", answer<PktSC_AckBuyPhyStr>(1), {}, {22, 65}},
        {"stamina: diamonds", answer<PktSC_AckBuyPhyStr>(-1), {prompt("DiamondsNotEnough")}, {22, 65}},
        {"stamina 5", answer<PktSC_AckBuyPhyStr>(5), {}, {}},
        {"bag bought", answer<PktSC_AckBuyBag>(0), {prompt("PP_Buy_Success")}, {22, 65}},
        {"bag used up", answer<PktSC_AckBuyBag>(1), {prompt("BuyBagCountUsedUp")}, {}},
        {"bag: diamonds", answer<PktSC_AckBuyBag>(2), {prompt("DiamondsNotEnough")}, {}},
        {"friends used up", answer<PktSC_AckBuyFriendUplimit>(1), {prompt("BuyBagCountUsedUp")}, {}},
        {"friends: diamonds", answer<PktSC_AckBuyFriendUplimit>(2), {prompt("DiamondsNotEnough")}, {}},
    });
}

TEST_F(HandlersTest, FriendLimitBoughtPaysTheOldPriceCounter) {
    givePlayerRecord();
    PktSC_AckBuyFriendUplimit message;
    // Slot 3 goes from 7 to 9. The order inside the handler matters: copying the new counters
    // before paying would charge 9 and leave 41 diamonds.
    message.counters = {1, 2, 3, 9};
    message.value = 4;
    message.handler(nullptr);
    const UserInfo* info = player()->GetUserInfo();
    EXPECT_EQ(info->diamonds.get(), 43) << "50 minus the counter 7 read before the update";
    EXPECT_EQ(info->friendLimitPurchases[3].get(), 9);
    EXPECT_EQ(info->friendLimitPurchaseValue, 4);
    EXPECT_EQ(delivered(), (Events{prompt("PP_Buy_Success"), "GED_USER_DATA_CHANGED_USER_INFO"}));
}

TEST_F(HandlersTest, RaffleResults) {
    // Only table id 300 has a row, with star level 5; the message itself carries no stars, so the
    // level has to come from this table.
    loadCards({cardRow(300, "dragon", 5, 60)});
    PktSC_AckGetAward message;
    message.result = 1;
    message.awards.count = 2;
    // Little-endian fields one after another: one byte 9, then the two-byte values 300 (0x2C,
    // 0x01), 3 and 4, then the four-byte values 5, 6 and 7, 19 bytes in all. The checks below show
    // where they land: 9 in value6, 4 in value3 and 5 in value2.
    const uint8_t record[19] = {9, 0x2C, 0x01, 3, 0, 4, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0};
    std::memcpy(message.awards.items[0], record, 19);
    std::memcpy(message.awards.items[1], record, 19);
    // Changes only the low byte of the table id, 0x012C to 0x0101, so the second award is kept but
    // gets star level 0.
    message.awards.items[1][1] = 1;  // table id 257: no row
    user()->SetMaxNewcomerSchedule(4);
    message.handler(nullptr);
    EXPECT_EQ(sentIds(), (Ids{22, 65, 24, 30, 79})) << "the team while the tutorial runs";
    EXPECT_EQ(delivered(), (Events{"GED_SHOW_RAFFLESUCCESS"}));
    EXPECT_EQ(player()->getRaffleCount(), 2);
    ASSERT_EQ(player()->GetRaffleCardCount(), 2);
    const sRaffleData* card = player()->GetRaffleCardInfoByIndex(0);
    EXPECT_EQ(card->tableId, 300);
    EXPECT_EQ(card->value1, 3);
    EXPECT_EQ(card->starLv, 5);
    EXPECT_EQ(card->value2, 5);
    EXPECT_EQ(card->value3, 4);
    EXPECT_EQ(card->value4, 6);
    EXPECT_EQ(card->value5, 7);
    EXPECT_EQ(card->value6, 9);
    EXPECT_EQ(player()->GetRaffleCardInfoByIndex(1)->starLv, 0);

    // Without the tutorial, request 30 drops out of the sequence. An empty award list still sends
    // the other requests but shows no success screen.
    user()->SetMaxNewcomerSchedule(0);
    message.awards.count = 0;
    message.handler(nullptr);
    EXPECT_EQ(sentIds(), (Ids{22, 65, 24, 79}));
    EXPECT_EQ(delivered(), Events{});
    check({{"2: no awards", answer<PktSC_AckGetAward>(2), {}, {}}});
}

TEST_F(HandlersTest, PeerageAward) {
    givePlayerRecord();
    PktSC_AckMilitaryRankPrize message;
    message.result = 3;
    message.golds = 100;
    message.diamonds = 5;
    message.awardType = 0;
    // The two bytes are read low byte first, which makes 0x1234.
    message.awardValue1[0] = 0x34;
    message.awardValue1[1] = 0x12;
    message.awardValue2 = 9;
    message.handler(nullptr);
    // The award type picks the list to fetch again: type 0 asks for 24, type 2 further down for
    // 79.
    EXPECT_EQ(sentIds(), (Ids{24}));
    const UserInfo* info = player()->GetUserInfo();
    // These amounts are added to the totals, 1000 + 100 and 50 + 5. In the card sale the answer's
    // golds replace the total instead.
    EXPECT_EQ(info->golds.get(), 1100);
    EXPECT_EQ(info->diamonds.get(), 55);
    EXPECT_EQ(info->peerageAwardTaken, 1);
    EXPECT_EQ(player()->GetPeeragesAward().value1, 0x1234);
    EXPECT_EQ(player()->GetPeeragesAward().value2, 9);
    EXPECT_EQ(delivered(), (Events{"GED_UPDATE_PEERAGES", "GED_USER_DATA_CHANGED_USER_INFO",
                                   "GED_SHOW_AWARDPROMPT GetPeeragesAward"}));
    message.awardType = 2;
    message.handler(nullptr);
    EXPECT_EQ(sentIds(), (Ids{79}));
    check({
        {"already", answer<PktSC_AckMilitaryRankPrize>(4), {"GED_UPDATE_PEERAGES", prompt("AlreadyAward")}, {22, 65}},
        {"card full", answer<PktSC_AckMilitaryRankPrize>(5), {"GED_SHOW_CARDFULL"}, {}},
    });
}

// Amounts from an answer are added to the player's totals with saturation: the sum of a
// total near the limit and a large prize stops at the limit (the sanitizer build aborts on
// the overflow otherwise, a release build shows a negative total).
TEST_F(HandlersTest, AmountsFromAnswersSaturate) {
    givePlayerRecord();
    // Needs the record from the line before. With 10 left below the limit, a prize of 100 would
    // pass it by 90.
    player()->SetUserGolds(INT32_MAX - 10);
    player()->SetUserDiamods(INT32_MIN + 10);
    PktSC_AckMilitaryRankPrize prize;
    prize.result = 3;
    prize.golds = 100;
    // The message field is unsigned, but the handler takes it as signed. Added to INT32_MIN + 10
    // it would wrap round to 10 without saturation.
    prize.diamonds = 0x80000000u;  // -2^31
    prize.awardType = 1;
    prize.handler(nullptr);
    const UserInfo* info = player()->GetUserInfo();
    EXPECT_EQ(info->golds.get(), INT32_MAX);
    EXPECT_EQ(info->diamonds.get(), INT32_MIN);

    // Covers the subtraction: the total already stands at INT32_MIN, so paying 7 more has to leave
    // it there.
    PktSC_AckBuyFriendUplimit bought;  // pays the old counter, 7
    bought.counters = {1, 2, 3, 9};
    bought.handler(nullptr);
    EXPECT_EQ(player()->GetUserInfo()->diamonds.get(), INT32_MIN);
}

TEST_F(HandlersTest, PeerageRankUp) {
    // The refusals raise the update event straight away, before their prompt. The success row does
    // not list it, because there it waits until the requested answers have come in.
    check({
        {"up", answer<PktSC_AckUpMilitaryRank>(3), {prompt("UpSuccess")}, {22, 65, 24}},
        {"golds", answer<PktSC_AckUpMilitaryRank>(4), {"GED_UPDATE_PEERAGES", prompt("GoldsNotEnough")}, {22, 65}},
        {"diamonds", answer<PktSC_AckUpMilitaryRank>(5), {"GED_UPDATE_PEERAGES", prompt("DiamondsNotEnough")}, {22, 65}},
        {"popularity", answer<PktSC_AckUpMilitaryRank>(6), {"GED_UPDATE_PEERAGES", prompt("PopularityNotEnough")},
         {22, 65}},
        {"top", answer<PktSC_AckUpMilitaryRank>(7), {"GED_UPDATE_PEERAGES", prompt("PeeragesLvMax")}, {22, 65}},
    });
    // Runs the success once more after the refusals, so the finish event read next is the one this
    // answer has set.
    answer<PktSC_AckUpMilitaryRank>(3)();
    EXPECT_EQ(network->GetAckFinishEvent(), GED_UPDATE_PEERAGES) << "raised with the last answer";
}

// --- cards ----------------------------------------------------------------------------

TEST_F(HandlersTest, CardListReplacesTheCardsAndDropsTeamMembersWithoutACard) {
    // A row exists for table id 11 only. The team names cards 1 and 2 although the player holds
    // just card 1, which sets up both directions: a member that gains its card and one that loses
    // it.
    loadCards({cardRow(11, "a", 4, 50)});
    player()->AddCardInfo(cardData(1, 11, 1, 4));
    player()->AddTeamMember(cardId(1));
    player()->AddTeamMember(cardId(2));
    PktSC_AckCardInfo message;
    message.result = 1;
    message.checkCode = 77;
    message.handler(nullptr);
    EXPECT_EQ(player()->GetCardCount(), 1) << "1: nothing changed";
    EXPECT_EQ(player()->GetTeamMemberCount(), 2);
    // The check code in the message must not be stored with an unchanged list; -1 means none was
    // recorded for request 24 yet.
    EXPECT_EQ(player()->GetMsgRequestCheckCode(24), -1);

    // The new list has cards 2 and 3. Member 1 loses its card and leaves the team, while member 2
    // now has one and moves up to the first place.
    message.result = 0;
    message.cards.count = 2;
    message.cards.items[0] = cardRecord(2, 11, 9);
    message.cards.items[1] = cardRecord(3, 12, 9);
    // Checks the signs of two fields on the way into the model: -7 has to stay negative, and
    // 0xFFFF must not turn into -1.
    message.cards.items[1].combatValue3.set(-7);
    message.cards.items[1].finalValue.set(0xFFFF);
    message.handler(nullptr);
    ASSERT_EQ(player()->GetCardCount(), 2);
    EXPECT_EQ(player()->GetCardInfo(0)->starLv, 4);
    EXPECT_EQ(player()->GetCardInfo(1)->starLv, 0) << "no row";
    EXPECT_EQ(player()->GetCardInfo(1)->combat3, -7);
    EXPECT_EQ(player()->GetCardInfo(1)->finalValue, 0xFFFF);
    EXPECT_EQ(player()->GetTeamMemberCount(), 1);
    EXPECT_EQ(player()->GetTeamMemberId(0).value(), 2u);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(24), 77);
    EXPECT_EQ(delivered(), (Events{"GED_USER_DATA_CHANGED_CARD"}));
}

TEST_F(HandlersTest, CardSale) {
    givePlayerRecord();
    for (uint64_t id : {1, 2, 3}) player()->AddCardInfo(cardData(id, 1, 1, 1));
    // The sale list takes positions in the card list, not ids: 0 and 2 are cards 1 and 3, the ones
    // the answer reports as sold.
    player()->AddSaleCard(0);
    player()->AddSaleCard(2);
    PktSC_AckCardSale message;
    message.cards.count = 2;
    message.cards.items[0] = cardId(1);
    message.cards.items[1] = cardId(3);
    message.golds = 4321;
    check({{"sold", [&] { return message.handler(nullptr); },
            {"GED_UPDATE_CARDSALE_BOTTOM", "GED_USER_DATA_CHANGED_CARD", "GED_CARDSALE_SUCCESS",
             "GED_USER_DATA_CHANGED_USER_INFO", prompt("CardSellSuccess")},
            {147}}});
    EXPECT_EQ(player()->GetCardCount(), 1);
    // Card 2 moves from position 1 to 0 once card 1 is gone. Positions kept in the sale list would
    // then point at other cards, so the list has to be empty after a sale.
    EXPECT_EQ(player()->GetCardIndexById(cardId(2)), 0);
    // The answer states the new total, which replaces the 1000 golds.
    EXPECT_EQ(player()->GetUserInfo()->golds.get(), 4321);
    EXPECT_EQ(player()->GetSaleCardAmount(), 0);
    // Results 1 and 2 fetch the card list again without telling the player; 3 to 6 only prompt.
    check({
        {"1", answer<PktSC_AckCardSale>(1), {}, {24}},
        {"2", answer<PktSC_AckCardSale>(2), {}, {24}},
        {"3", answer<PktSC_AckCardSale>(3), {prompt("UpdateInfoError")}, {}},
        {"4", answer<PktSC_AckCardSale>(4), {prompt("DeleteInfoError")}, {}},
        {"5", answer<PktSC_AckCardSale>(5), {prompt("WriteInfoError")}, {}},
        {"6", answer<PktSC_AckCardSale>(6), {prompt("UserStatusError")}, {}},
    });
}

TEST_F(HandlersTest, FusionRewritesTheMainCardAndOnlyTheGoldsOfTheRecord) {
    givePlayerRecord();
    sCardData main = cardData(10, 55, 3, 2);
    // These fields are set to tell apart what fusion keeps and what it rewrites: the two skills
    // and combat3 survive, and finalValue falls from 5 to 0.
    main.captainSkill = 6;
    main.learnSkill = 8;
    main.combat3 = 31;
    main.finalValue = 5;
    player()->AddCardInfo(main);
    player()->AddCardInfo(cardData(11, 1, 1, 1));
    player()->AddCardInfo(cardData(12, 1, 1, 1));
    player()->GetCardIndexByOrder(0, 0);

    PktSC_AckEatCard message;
    BasicCardInfo& fusion = message.fusion;
    fusion.card = cardId(10);
    // Low byte first: table id 0x99, level 7, 0x2710 = 10000, 0x20 = 32, 0x64 = 100 and 0xC8 =
    // 200. The table id differs from the card's 55 on purpose, since the handler must not take it
    // over.
    const uint8_t state[19] = {0x99, 0, 7, 0, 0x10, 0x27, 0, 0, 0x20, 0, 0x64, 0, 0, 0, 0xC8, 0, 0, 0, 0};
    std::memcpy(fusion.cardState, state, 19);
    // Unused material slots have to hold none(), so that just the two ids set next are removed
    // from the cards.
    for (card_id_t& id : fusion.cards) id = card_id_t::none();
    fusion.cards[0] = cardId(11);
    fusion.cards[1] = cardId(12);
    // The first bytes are 0x0258 = 600, low byte first; the initializer fills the bytes not listed
    // with zeros.
    const uint8_t further[9] = {0x58, 0x02, 0, 0};  // 600 golds
    std::memcpy(fusion.further, further, 9);
    check({{"fused", [&] { return message.handler(nullptr); }, {"GED_FINISH_FUSION", "GED_USER_DATA_CHANGED_CARD"},
            {22, 65}}});
    ASSERT_EQ(player()->GetCardCount(), 1);
    const sCardData* card = player()->GetCardInfo(0);
    EXPECT_EQ(card->tableId, 55) << "the table id stays";
    EXPECT_EQ(card->starLv, 2);
    EXPECT_EQ(card->level, 7);
    EXPECT_EQ(card->value32, 10000);
    EXPECT_EQ(card->value16, 32);
    EXPECT_EQ(card->combat1, 100);
    EXPECT_EQ(card->combat2, 200);
    EXPECT_EQ(card->combat3, 31);
    EXPECT_EQ(card->captainSkill, 6);
    EXPECT_EQ(card->learnSkill, 8);
    EXPECT_EQ(card->finalValue, 0);
    const UserInfo* info = player()->GetUserInfo();
    // The golds are set to the 600 from the answer, not reduced by it.
    EXPECT_EQ(info->golds.get(), 600);
    EXPECT_STREQ(info->name, "hero") << "the rest of the record is kept";
    EXPECT_EQ(info->staminaLimit.get(), 50);
    EXPECT_EQ(info->diamonds.get(), 50);
    // Results 1 and 6 raise the fusion update and fetch the cards again; the other refusals leave
    // the model alone and only prompt.
    check({
        {"1", answer<PktSC_AckEatCard>(1), {"GED_UPDATE_FUSION"}, {24}},
        {"6", answer<PktSC_AckEatCard>(6), {"GED_UPDATE_FUSION"}, {24}},
        {"2", answer<PktSC_AckEatCard>(2), {prompt("TableInitError")}, {}},
        {"3", answer<PktSC_AckEatCard>(3), {prompt("MaterialCardNumError")}, {}},
        {"4", answer<PktSC_AckEatCard>(4), {prompt("MaterialCardIsTeamCard")}, {}},
        {"5", answer<PktSC_AckEatCard>(5), {prompt("CardsConflict")}, {}},
        {"7", answer<PktSC_AckEatCard>(7), {prompt("GoldsNotEnough")}, {}},
        {"8", answer<PktSC_AckEatCard>(8), {prompt("UpdateInfoError")}, {}},
        {"9", answer<PktSC_AckEatCard>(9), {prompt("DeleteInfoError")}, {}},
        {"10", answer<PktSC_AckEatCard>(10), {prompt("UserStatusError")}, {}},
    });
}

TEST_F(HandlersTest, Evolution) {
    // The old card is locked first, so the test can follow the lock to the new id; without this
    // the locks would be empty before and after.
    player()->SetCardLock(cardId(5), true);
    PktSC_AckCardEvolution message;
    message.result = 3;
    message.oldCard = cardId(5);
    message.newCard = cardRecord(6, 1, 1);
    check({{"3: evolved", [&] { return message.handler(nullptr); },
            {"GED_CARDEVOLVE_SUCCEEDED", "GED_TEAMCHANGE_SUCCESS"}, {22, 65, 30, 24, 28}}});
    EXPECT_TRUE(player()->CardIsLock(cardId(6)));
    EXPECT_FALSE(player()->CardIsLock(cardId(5)));
    const DocumentData* locks = CUserDocument::Shared()->GetDocumentData(USER_DOC_CARD_LOCK);
    ASSERT_NE(locks, nullptr);
    // Locked cards are stored under their id with an empty value. The single entry 6 shows that
    // the old id was removed from the document too, not only from memory.
    EXPECT_EQ(locks->values, (std::map<std::string, std::string>{{"6", ""}})) << "the lock list is written";
    // Result 1 sends the same requests as a successful evolution but raises no event of its own.
    check({
        {"1", answer<PktSC_AckCardEvolution>(1), {}, {22, 65, 30, 24, 28}},
        {"2", answer<PktSC_AckCardEvolution>(2), {"GED_CARDEVOLVE_ERROR"}, {}},
        {"4", answer<PktSC_AckCardEvolution>(4), {"GED_CARDEVOLVE_ERROR"}, {}},
        {"5", answer<PktSC_AckCardEvolution>(5), {"GED_CARDEVOLVE_SUITINFOERROR"}, {}},
        {"6", answer<PktSC_AckCardEvolution>(6), {"GED_PLAYER_OPERATION_ILLEGAL"}, {}},
    });
    // Repeated after the table, whose later rows are refusals, so that the finish event belongs to
    // this answer.
    answer<PktSC_AckCardEvolution>(1)();
    EXPECT_EQ(network->GetAckFinishEvent(), GED_UPDATE_EVOLVE);
}

TEST_F(HandlersTest, Team) {
    for (uint64_t id : {1, 2, 3}) player()->AddCardInfo(cardData(id, 1, 1, 1));
    PktSC_AckTeamInfo info;
    info.members.count = 2;
    // The order of the message is the order of the team: card 3 comes first although it was added
    // last.
    info.members.items[0] = cardId(3);
    info.members.items[1] = cardId(1);
    check({{"team info", [&] { return info.handler(nullptr); }, {"GED_USER_DATA_CHANGED_TEAM_INFO"}, {}}});
    EXPECT_EQ(player()->GetTeamMemberId(0).value(), 3u);
    // The value is a position in the card list: card 3 sits at 2.
    EXPECT_EQ(player()->GetCardTeamIndexByOrder(0, 0), 2);

    PktSC_AckTeamCard change;
    // The first byte is the number of members and the ids follow directly from offset 1. They are
    // not aligned there, hence the memcpy.
    change.team.bytes[0] = 2;
    const card_id_t ids[2] = {cardId(2), cardId(3)};
    std::memcpy(change.team.bytes + 1, ids, sizeof ids);
    check({{"team changed", [&] { return change.handler(nullptr); },
            {"GED_USER_DATA_CHANGED_TEAM_INFO", "GED_TEAMCHANGE_SUCCESS", "GED_USER_DATA_CHANGED_CARD"}, {22, 65}}});
    EXPECT_EQ(player()->GetTeamMemberCount(), 2);
    EXPECT_EQ(player()->GetTeamMemberId(0).value(), 2u);
    EXPECT_EQ(player()->GetCardTeamIndexByOrder(0, 0), 1) << "the team order was rebuilt";
    check({
        {"team info -1", answer<PktSC_AckTeamInfo>(-1), {}, {}},
        {"team change -1", answer<PktSC_AckTeamCard>(-1), {}, {}},
    });
    // The failed answers must leave the team of two as it was.
    EXPECT_EQ(player()->GetTeamMemberCount(), 2);
}

TEST_F(HandlersTest, Equipment) {
    PktSC_AckEquipmentInfo list;
    list.equipment.count = 1;
    list.equipment.items[0].id = 4;
    // Stored under request 28, which happens to be the same number as the code.
    list.checkCode = 28;
    check({{"list", [&] { return list.handler(nullptr); }, {"GED_USER_DATA_CHANGED_EQUIP"}, {}},
           {"unchanged", answer<PktSC_AckEquipmentInfo>(1), {}, {}}});
    EXPECT_EQ(player()->GetEquipSuitCount(), 1);
    EXPECT_EQ(player()->GetMsgRequestCheckCode(28), 28);

    givePlayerRecord();
    // Puts an entry on the list of equipment to sell, so that clearing it can be seen after the
    // answer.
    player()->AddSellEquipmentInfo(saleEquipment());
    PktSC_AckSaleEquipment sale;
    sale.golds = 70;
    sale.diamonds = 80;
    sale.equipment.count = 2;
    check({{"sold", [&] { return sale.handler(nullptr); },
            {"GED_CARDSALE_SUCCESS", "GED_USER_DATA_CHANGED_EQUIP", "GED_USER_DATA_CHANGED_USER_INFO",
             prompt("SellEquipmentSuccess")},
            {}}});
    EXPECT_EQ(player()->GetEquipSuitCount(), 2);
    // Golds and diamonds are new totals: 70 and 80 replace 1000 and 50.
    EXPECT_EQ(player()->GetUserInfo()->golds.get(), 70);
    EXPECT_EQ(player()->GetUserInfo()->diamonds.get(), 80);
    EXPECT_EQ(player()->GetSellRquipmentInfoCount(), 0);
    // The successful sale emptied the list, so it is filled again for the refusals.
    player()->AddSellEquipmentInfo(saleEquipment());
    check({{"2", answer<PktSC_AckSaleEquipment>(2), {"GED_CARDSALE_SUCCESS"}, {28}},
           {"4", answer<PktSC_AckSaleEquipment>(4), {"GED_CARDSALE_SUCCESS"}, {}}});
    EXPECT_EQ(player()->GetSellRquipmentInfoCount(), 0) << "cleared whatever the result";
}

TEST_F(HandlersTest, Chips) {
    loadCards({cardRow(1, "a", 1, 10)});
    PktSC_AckChipInfo list;
    list.chips.count = 2;
    list.chips.items[0].owned.set(5);
    list.chips.items[0].needed.set(5);
    list.chips.items[0].cardTableId.set(1);
    list.chips.items[1].cardTableId.set(1);
    list.checkCode = 9;
    check({{"list", [&] { return list.handler(nullptr); }, {"GED_UPDATE_CARDCHIP"}, {}},
           {"unchanged", answer<PktSC_AckChipInfo>(1), {}, {}}});
    EXPECT_EQ(player()->GetCardChipCount(), 2);
    EXPECT_EQ(player()->GetCardChipIndexByOrder(0), 1);
    // The code is kept under 79, the same id the composing rows below send to fetch the chips
    // again.
    EXPECT_EQ(player()->GetMsgRequestCheckCode(79), 9);
    // The order of the requests is part of the check: composing asks for 22 and 65 before 24,
    // decomposing for 24 first. Results 2 and 3 of decomposing end in the same prompt.
    check({
        {"compose", answer<PktSC_AckChipComPose>(0), {prompt("ChipExchangeSuccess")}, {22, 65, 24, 79}},
        {"compose 1", answer<PktSC_AckChipComPose>(1), {prompt("ChipNotEnough")}, {79}},
        {"compose 2", answer<PktSC_AckChipComPose>(2), {prompt("GoldsNotEnough")}, {22, 65}},
        {"compose 3", answer<PktSC_AckChipComPose>(3), {prompt("DiamondsNotEnough")}, {22, 65}},
        {"compose 4", answer<PktSC_AckChipComPose>(4), {"GED_SHOW_CARDFULL"}, {}},
        {"decompose", answer<PktSC_AckChipDeComPose>(0), {}, {24, 22, 65}},
        {"decompose 1", answer<PktSC_AckChipDeComPose>(1), {prompt("CardNotFound")}, {}},
        {"decompose 2", answer<PktSC_AckChipDeComPose>(2), {prompt("MaterialCardIsTeamCard")}, {}},
        {"decompose 3", answer<PktSC_AckChipDeComPose>(3), {prompt("MaterialCardIsTeamCard")}, {}},
        {"decompose 4", answer<PktSC_AckChipDeComPose>(4), {prompt("InfoError")}, {}},
    });
}

TEST_F(HandlersTest, CaptainSkills) {
    PktSC_AckLearnCaptainSkill learn;
    learn.value1 = 17;
    PktSC_AckReSetCaptainSkill reset;
    reset.value1 = 3;
    reset.value2 = 4;
    reset.usedFreeResets = 2;
    // An empty record is enough, but there has to be one, because the reset writes the number of
    // used free resets into it.
    player()->SetUserInfo(UserInfo());
    check({
        {"learned", [&] { return learn.handler(nullptr); }, {"GED_LEARN_COLLEGE_SKILL 17"}, {147}},
        {"learn 1", answer<PktSC_AckLearnCaptainSkill>(1), {prompt("CardNotFound")}, {}},
        {"learn 2", answer<PktSC_AckLearnCaptainSkill>(2), {prompt("InfoError")}, {}},
        {"learn -1", answer<PktSC_AckLearnCaptainSkill>(-1), {prompt("TableInitError")}, {}},
        {"reset", [&] { return reset.handler(nullptr); }, {"GED_RESET_COLLEGE_SKILL_ID 3 4"}, {}},
        {"reset 1", answer<PktSC_AckReSetCaptainSkill>(1), {prompt("DiamondsNotEnough")}, {}},
        {"reset 2", answer<PktSC_AckReSetCaptainSkill>(2), {prompt("ResetCaptainSkillFailed")}, {}},
        {"reset 3", answer<PktSC_AckReSetCaptainSkill>(3), {prompt("InfoError")}, {}},
        {"reset -1", answer<PktSC_AckReSetCaptainSkill>(-1), {prompt("TableInitError")}, {}},
    });
    // Read after the refused resets, so it also shows that they did not overwrite the 2 from the
    // successful one.
    EXPECT_EQ(player()->GetUserInfo()->usedFreeResets.get(), 2u);
}

// In contrast to PktSC_OpResult, where an unlisted number is shown to the player, this answer
// leaves no trace but the log line.
TEST_F(HandlersTest, UnlistedResultsOnlyLog) {
    check({{"card sale 9", answer<PktSC_AckCardSale>(9), {}, {}}});
    EXPECT_TRUE(logs.contains("PktSC_AckCardSale: result 9 ignored"));
}

}  // namespace
