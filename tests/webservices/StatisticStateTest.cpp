// The statistics service: the platform information document, the address table by
// position, the server list handed to the player data, failures keeping the previous
// state, the usage-report POST and its answer check, and the signing key.
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

#include "WebServicesFixture.h"
#include "engine/net/HttpResponse.h"
#include "player/WebServices.h"
#include "res/keys/KeyMaterial.h"

namespace webtest {
namespace {

// Adds key loading to the web service fixture. The keys matter only to the signing key test; the
// other tests work from platform documents and the events they raise.
class StatisticStateTest : public WebServicesFixture {
protected:
    // The development key set, with the extra lines given.
    static void loadKeys(const std::string& extraLines) {
        // The development keys without their own salt, then the test's lines.
        std::string text;
        std::istringstream lines(readDisk(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys"));
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 can match only at the start of the line, so this is a prefix
            // test. Dropping the salt line leaves extraLines to decide whether a salt exists at
            // all.
            if (line.rfind("secret statistics.salt ", 0) != 0) text += line + "\n";
        }
        text += extraLines;
        std::string error;
        std::unique_ptr<cc::KeyMaterial> keys = cc::KeyMaterial::parse(text, &error);
        // A failed ASSERT returns from this helper only. The calling test is marked as failed but
        // runs on with the key set it had before.
        ASSERT_TRUE(keys) << error;
        cc::setKeyMaterial(std::move(keys));
    }
};

TEST_F(StatisticStateTest, ThePlatformDocumentFillsServersAddressesAndGameId) {
    http.on(platformInfoUrl(), {true, 200, fixture("platform_info.xml")});
    statistics()->cRequestPlatformServerInfo();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].method, "GET");
    // Only the show event is out at this point; the close and success events come with the answer
    // one frame later.
    EXPECT_EQ(takeEvents(), Events{"GED_CONNECT_SHOW RequestServerAddress"});
    // The answer waits for the next frame.
    EXPECT_TRUE(statistics()->getServerList().empty());
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_CLOSE RequestServerAddress", "GED_REQUEST_SERVERADDRESS_SUCCEED"}));

    EXPECT_EQ(statistics()->getGameId(), "50");
    EXPECT_TRUE(statistics()->isAdvertisingOn());
    // Texts split by entity references are taken whole.
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Announcement"), "http://web.test/announce.aspx?kind=1&lang=chs");
    EXPECT_EQ(statistics()->cGetGameUrlByKey("MoreGame"), "http://web.test/moregame");
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Update"), "http://web.test/update");
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Unknown"), "");

    // The fixture document lists two servers, so index 2 is the first one past the end and gives
    // null.
    ASSERT_EQ(player()->GetGameServerInfoByIndex(2), nullptr);
    const sGameServerInfo* first = player()->GetGameServerInfoByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(first->name, "Dawn & Dusk");
    EXPECT_EQ(first->ip, "10.1.2.3");
    EXPECT_EQ(first->url, "http://web.test/bulletin7.xml");
    EXPECT_EQ(first->port, 6379);
    EXPECT_EQ(first->status, 1);
    EXPECT_EQ(first->order, 2);
    EXPECT_EQ(first->weight, 30);
    EXPECT_TRUE(first->enable);
    // No Status keeps 4; "true" in lower case does not enable; a number without digits is 0.
    const sGameServerInfo* second = player()->GetGameServerInfoByIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 9);
    EXPECT_EQ(second->status, 4);
    EXPECT_EQ(second->port, 0);
    EXPECT_FALSE(second->enable);
    EXPECT_EQ(second->url, "");
}

TEST_F(StatisticStateTest, AddressesAreStoredByPosition) {
    // Fifteen keyed and reserved positions; a sixteenth text is ignored.
    std::vector<std::string> urls;
    // Each text carries its own position, so a value found under a key shows which position it was
    // read from.
    for (int i = 0; i < 16; ++i) urls.push_back("u" + std::to_string(i));
    loadPlatformInfo(urlDocument(urls));
    // Positions 1, 9, 10, 13 and 14 have no key and so are missing from this table. They are still
    // stored by position, as the reads of 1 and 14 below show. Ten keyed and five reserved
    // positions make the fifteen.
    const std::map<std::string, std::string> expected = {
        {"Announcement", "u0"}, {"DataDefault", "u2"}, {"Help", "u3"},       {"Faq", "u4"},
        {"Guide", "u5"},        {"GetAccount", "u6"},  {"Register", "u7"},   {"ForgetCode", "u8"},
        {"MoreGame", "u11"},    {"Update", "u12"},
    };
    EXPECT_EQ(statistics()->getUrlTable(), expected);
    EXPECT_EQ(statistics()->getGameUrlAt(1), "u1");
    EXPECT_EQ(statistics()->getGameUrlAt(14), "u14");
    EXPECT_EQ(statistics()->getGameUrlAt(15), "");

    // Three texts: Announcement, position 1 and DataDefault; Help stays empty.
    loadPlatformInfo(urlDocument({"a", "b", "c"}));
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Announcement"), "a");
    EXPECT_EQ(statistics()->getGameUrlAt(1), "b");
    EXPECT_EQ(statistics()->cGetGameUrlByKey("DataDefault"), "c");
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Help"), "");
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Update"), "") << "the earlier table is replaced";
}

TEST_F(StatisticStateTest, SwitchesAndFlagsNeedTheirExactTexts) {
    // Both switches compare their text with case: "True" does not turn advertising on, and "TRUE"
    // does not enable a server.
    loadPlatformInfo(
        "<P><GameId>77</GameId><AdStatus>True</AdStatus><GameServerInfo><GameServerId>3</GameServerId>"
        "<Enable>TRUE</Enable></GameServerInfo></P>");
    EXPECT_FALSE(statistics()->isAdvertisingOn());
    ASSERT_NE(player()->GetGameServerInfoByIndex(0), nullptr);
    EXPECT_FALSE(player()->GetGameServerInfoByIndex(0)->enable);

    // A document without a game id keeps the previous one; one without servers empties the
    // player data's list; text between elements counts for nothing.
    loadPlatformInfo("<P>stray<GameUrl>x</GameUrl> more </P>");
    EXPECT_EQ(statistics()->getGameId(), "77");
    EXPECT_EQ(player()->GetGameServerInfoByIndex(0), nullptr);
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Announcement"), "x");
}

TEST_F(StatisticStateTest, AFailedTransferKeepsWhatAnEarlierAnswerStored) {
    loadPlatformInfo(fixture("platform_info.xml"));
    // Discards the events of the successful load, so that each round below sees only those of its
    // own failure.
    takeEvents();
    // The second failure has a readable body with game id 1. The id must still be 50 afterwards,
    // which shows that the status is checked before the body is used.
    for (const eng::testing::FakeHttpTransport::Answer& failure :
         {eng::testing::FakeHttpTransport::Answer{false, 0, ""},
          eng::testing::FakeHttpTransport::Answer{true, 500, "<P><GameId>1</GameId></P>"}}) {
        http.on(platformInfoUrl(), failure);
        statistics()->cRequestPlatformServerInfo();
        frames.step(0.25);
        // The close event comes on a failure too, ahead of the prompt, so the show event is
        // matched here as it is after a success.
        EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_SHOW RequestServerAddress",
                                        "GED_CONNECT_CLOSE RequestServerAddress", "GED_SHOW_PROMPT ConnectFailed"}));
        EXPECT_EQ(statistics()->getGameId(), "50");
        EXPECT_EQ(statistics()->cGetGameUrlByKey("Help"), "http://web.test/help");
        EXPECT_NE(player()->GetGameServerInfoByIndex(1), nullptr);
    }
    // No response at all: a log line and nothing else.
    statistics()->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("VXStatisticState::onHttpRequestCompleted Failed."));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(StatisticStateTest, AMalformedDocumentKeepsWhatWasReadAndStillSucceeds) {
    // The text breaks off inside a tag, after one complete address and one complete server. Both
    // are stored and the success event is raised, whereas a cut-off tips document is rejected as a
    // whole.
    loadPlatformInfo("<P><GameUrl>first</GameUrl><GameServerInfo><GameServerId>4</GameServerId></GameServerInfo><Gam");
    EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_SHOW RequestServerAddress", "GED_CONNECT_CLOSE RequestServerAddress",
                                    "GED_REQUEST_SERVERADDRESS_SUCCEED"}));
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Announcement"), "first");
    ASSERT_NE(player()->GetGameServerInfoByIndex(0), nullptr);
    EXPECT_EQ(player()->GetGameServerInfoByIndex(0)->id, 4);
}

TEST_F(StatisticStateTest, IsTheAnswerHandlersWebServices) {
    // The service registers itself when the shared instance is first created, so nothing before
    // this line may call statistics().
    EXPECT_EQ(cc::GetWebServices(), nullptr);
    loadPlatformInfo(fixture("platform_info.xml"));
    cc::WebServices* web = cc::GetWebServices();
    // The interface pointer is the shared instance itself, so it must not be used once purgeShared
    // has run.
    ASSERT_EQ(web, statistics());
    EXPECT_EQ(web->GetGameUrlByKey("Update"), "http://web.test/update");
    EXPECT_EQ(web->GetGameId(), "50");
    web->SendGet("http://web.test/data?userid=1");
    EXPECT_EQ(http.requests.back().method, "GET");
    EXPECT_EQ(http.requests.back().url, "http://web.test/data?userid=1");
    frames.step(0.25);  // the ignored answer
    // Purging also takes back the registration. TearDown calls purgeShared again, so the call has
    // to work when no instance is left.
    VXStatisticState::purgeShared();
    EXPECT_EQ(cc::GetWebServices(), nullptr);
}

TEST_F(StatisticStateTest, TheGameServerComesFromTheUserData) {
    CUserData::sharedUserData()->SetLoginInfo("192.0.2.8", "7001", "third");
    EXPECT_EQ(statistics()->cGetGameServerIp(), "192.0.2.8");
    EXPECT_EQ(statistics()->cGetGameServerPort(), "7001");
}

// Prepares what a usage report depends on: a fixed time zone and time of day, a platform id, a
// user document and an address table with a report address. Tests can then compare stamps and
// request addresses with exact values.
class UsageReportTest : public StatisticStateTest {
protected:
    void SetUp() override {
        StatisticStateTest::SetUp();
        setenv("TZ", "UTC", 1);
        // The C library takes up the changed TZ value through tzset; with the zone fixed, local
        // times do not depend on the machine running the test.
        tzset();
        // A global that outlives the test, so TearDown sets it back to 0.
        PLATFORM_ID = 50;
        clock.setTimeOfDay(1700000000);
        CUserDocument::Shared()->Init(1, 2);
        // Position 2 is DataDefault, the address that reports are posted to; the two texts before
        // it only fill their positions.
        loadPlatformInfo(urlDocument({"http://web.test/a", "-", "http://web.test/report"}));
    }
    void TearDown() override {
        PLATFORM_ID = 0;
        StatisticStateTest::TearDown();
    }
    // Sends a report of the pending kind and answers it with `answer`; the open-game stamp after.
    int reportAnsweredWith(const std::string& answer) {
        // The pending kind has to be set before the answer arrives, and it matches the kind in the
        // query string.
        player()->SetCollectDataType(5001);
        // The fake transport matches the whole address, so this must equal the DataDefault
        // address, a question mark and the query given to sendStatDataWith.
        http.on("http://web.test/report?kind=5001", {true, 200, answer});
        statistics()->sendStatDataWith("kind=5001", "line,of,data");
        frames.step(0.25);
        return player()->GetOpenGameStamp();
    }
};

TEST_F(UsageReportTest, TheReportIsPostedToTheUsageDataAddress) {
    // The explicit length of 5 keeps the zero byte and the "c" after it. Built from the literal
    // alone, the string would end at "a,b", and the test could not show that the body is sent by
    // length.
    statistics()->sendStatDataWith("kind=5001&key=K", std::string("a,b\0c", 5));
    ASSERT_FALSE(http.requests.empty());
    EXPECT_EQ(http.requests.back().method, "POST");
    EXPECT_EQ(http.requests.back().url, "http://web.test/report?kind=5001&key=K");
    EXPECT_EQ(http.requests.back().body, std::string("a,b\0c", 5));
}

TEST_F(UsageReportTest, OnlyASecondFieldOfOneCountsAsSuccess) {
    struct Case {
        const char* answer;
        bool success;
    };
    // The answer is split at commas and the second field must be exactly "1". So ",1" succeeds
    // with an empty first field, "1" fails for having no second field, and "0,11" and "0, 1" fail
    // because the field is longer than the one digit.
    for (const Case& c : {Case{"0,1", true}, Case{"ok,1,more", true}, Case{",1", true}, Case{"1", false},
                          Case{"0,0", false}, Case{"", false}, Case{"0,11", false}, Case{"0, 1", false}}) {
        // Moves the time on before every case, so that a newly written stamp differs from the last
        // one. Without this, a success that wrote nothing could pass unnoticed.
        clock.advance(100);
        const int stampBefore = player()->GetOpenGameStamp();
        const int stampAfter = reportAnsweredWith(c.answer);
        if (c.success)
            EXPECT_EQ(stampAfter, static_cast<int>(clock.timeOfDay())) << c.answer;
        else
            EXPECT_EQ(stampAfter, stampBefore) << c.answer;
    }
}

TEST_F(UsageReportTest, NoResponseWritesNoStamp) {
    player()->SetCollectDataType(5001);
    statistics()->onHttpPostCompleted(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("VXStatisticState::onHttpPostCompleted Failed."));
    // Fresh player data has the stamp 0, so 0 here means that nothing was written.
    EXPECT_EQ(player()->GetOpenGameStamp(), 0);
}

TEST_F(StatisticStateTest, TheSigningKeyDigestsTheSaltAndTheKind) {
    loadKeys("");
    // Without a salt the result is an empty key and a log line naming the missing entry, not a
    // digest of the kind alone.
    EXPECT_EQ(statistics()->getStatKey(5001), "") << "no salt configured";
    EXPECT_TRUE(logs.contains("statistics.salt"));
    // The salt "0123456789abc"; MD5 of "0123456789abc5001".
    loadKeys("secret statistics.salt 30313233343536373839616263\n");
    // The same statistics instance picks up the new salt, so the salt is read when a key is asked
    // for and not kept from the earlier call. The digest is written in upper-case hex.
    EXPECT_EQ(statistics()->getStatKey(5001), "3F9220AD9F7D37FD581DF20CB3035227");
    EXPECT_NE(statistics()->getStatKey(5002), statistics()->getStatKey(5001));
    // The key set is global and WebServicesFixture::TearDown does not reset it, so the test drops
    // it itself.
    cc::setKeyMaterial(nullptr);
}

}  // namespace
}  // namespace webtest
