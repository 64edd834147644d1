// The Global functions of the web services: results seen from a script, missing records
// returning nothing, and argument errors.
#include <gtest/gtest.h>

#include "BindingsFixture.h"
#include "platform/BasePlatform.h"
#include "platform/services/VXAnnouncement.h"
#include "platform/services/VXBulletin.h"
#include "platform/services/VXHelp.h"
#include "platform/services/VXOfficialTips.h"
#include "platform/services/VXStatisticState.h"
#include "player/PlayerData.h"
#include "player/UserData.h"

namespace {

// Runs short script expressions and compares their printed results with exact strings, after the
// C++ singletons behind them have been filled. Data comes in as a canned HTTP reply, as XML handed
// straight to an init method, or as a file in the writable directory. In an expected string, text
// keeps its quotes, several return values are joined by commas, a call without a return value
// reads none, and a raised error begins with error:. Cases run in list order on shared singletons,
// so an earlier expression can change what a later one returns.
struct Case {
    const char* expression;
    const char* expected;
};

class WebServiceFunctionsTest : public cc::testing::BindingsFixture {
protected:
    // A mismatch does not stop the list. The expression goes into the failure text because the
    // reported source line is the same for every case.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
};

TEST_F(WebServiceFunctionsTest, ServersAndAddresses) {
    BasePlatform::sharedPlatform()->SetPlatformServerAddress("http://platform.test/info?g=1");
    // Read back instead of repeating the literal, so that the canned reply is keyed by exactly the
    // address the platform object hands out.
    const std::string url = BasePlatform::sharedPlatform()->GetPlatformServerAddress();
    // The GameUrl elements carry no key of their own: Announcement yields the first one,
    // DataDefault the third, and Help, which has no element here, an empty string.
    http.on(url, {true, 200,
                  "<P><GameUrl>http://a</GameUrl><GameUrl>r</GameUrl><GameUrl>http://d</GameUrl>"
                  "<GameServerInfo><GameServerId>5</GameServerId></GameServerInfo></P>"});
    EXPECT_EQ(run("Global:RequestPlatformServerInfo()"), "");
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, url);
    // The reply is examined only after a frame has run; nothing here relies on it being handled
    // inside the request call.
    frames.step(0.25);
    CUserData::sharedUserData()->SetLoginInfo("192.0.2.1", "7001", "x");
    // Parameter numbers in the errors count the receiver. The script's first argument is therefore
    // Param 2, and calling with a dot instead of a colon leaves Param 1 without Global.
    expectAll({
        {"Global:GetGameUrlByKey('Announcement')", "'http://a'"},
        {"Global:GetGameUrlByKey('DataDefault')", "'http://d'"},
        {"Global:GetGameUrlByKey('Help')", "''"},
        {"Global:GetGameServerIp()", "'192.0.2.1'"},
        {"Global:GetGameServerPort()", "'7001'"},
        {"Global:GetGameUrlByKey(5)", "error: ToLua Error 'CGlobalScriptFuntion::GetGameUrlByKey' Param 2 is not String."},
        {"Global.GetGameServerIp()", "error: ToLua Error 'CGlobalScriptFuntion::GetGameServerIp' Param 1 is not Global."},
    });
    ASSERT_NE(CPlayerData::SharedData()->GetGameServerInfoByIndex(0), nullptr);
    EXPECT_EQ(CPlayerData::SharedData()->GetGameServerInfoByIndex(0)->id, 5);
}

TEST_F(WebServiceFunctionsTest, Announcement) {
    expectAll({{"Global:AnnouncementIsSet()", "false"}, {"Global:GetAnnoucementInfo()", "'', 0"}});
    // The doubled backslash puts a backslash and the letter n into the XML, not a line break. The
    // content still splits there, giving three lines: 0 is the title, 1 is "first line" and 2 is
    // "second".
    CVXAnnouncement::sharedAnnouncement()->initAnnouncementWithData(
        "<A><AnnounceMentTitle>Title</AnnounceMentTitle><AddDateTime>May 1</AddDateTime>"
        "<AnnounceMentContent>first line\\nsecond</AnnounceMentContent></A>");
    // An index outside 0 to 2 gives an empty string, while a value of the wrong type raises an
    // error, even the string '1' that Lua could convert.
    expectAll({
        {"Global:AnnouncementIsSet()", "true"},
        {"Global:GetAnnoucementInfo()", "'May 1', 3"},
        {"Global:GetContentAtIndex(0)", "'Title'"},
        {"Global:GetContentAtIndex(2)", "'second'"},
        {"Global:GetContentAtIndex(3)", "''"},
        {"Global:GetContentAtIndex(-1)", "''"},
        {"Global:GetContentAtIndex('1')", "error: ToLua Error 'CGlobalScriptFuntion::GetContentAtIndex' Param 2 is not Number."},
    });
    EXPECT_EQ(run("Global:ShowAnnouncementAtMessageBox()"), "");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0], (eng::testing::RecordingMessageBox::Box{"", "\nTitle\nfirst line\nsecond\n"}));

    // Ten bytes or fewer are not shown: "\nabcdefgh\n" is ten.
    CVXAnnouncement::sharedAnnouncement()->initAnnouncementWithData("<A><AnnounceMentContent>abcdefgh</AnnounceMentContent></A>");
    // Only the new content is counted, so the second init replaced the earlier title and lines.
    ASSERT_EQ(CVXAnnouncement::sharedAnnouncement()->getMessageText().size(), 10u);
    EXPECT_EQ(run("Global:ShowAnnouncementAtMessageBox()"), "");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(WebServiceFunctionsTest, Bulletin) {
    expectAll({{"Global:GetBulletinNotesNum()", "0"},
               {"Global:AllNotesHasDisplayed()", "true"},
               {"Global:GetBulletinIntervals()", "50, 300"},
               {"Global:IsSysNoticeOccured()", "false"},
               {"Global:GetBulletinNoteAtIndex(0)", "none"}});
    CVXBulletin::sharedBulletin()->initBulletinInfoWithData(
        "<B><DisplayInterval>9</DisplayInterval><Note><Order>1</Order><Type>4</Type><Name>Ann</Name>"
        "<RankID>2</RankID><PreCardID>30</PreCardID><FbName>Cave</FbName><CardID>31</CardID></Note></B>");
    // The order matters: reading note 0 is what turns AllNotesHasDisplayed from false to true. The
    // second interval stays at its default of 300 because the XML sets just the first.
    expectAll({
        {"Global:GetBulletinNotesNum()", "1"},
        {"Global:AllNotesHasDisplayed()", "false"},
        {"Global:GetBulletinNoteAtIndex(0)", "4, 'Ann', 2, 30, 31, 'Cave'"},
        {"Global:AllNotesHasDisplayed()", "true"},
        {"Global:GetBulletinNoteAtIndex(1)", "none"},
        {"Global:GetBulletinIntervals()", "9, 300"},
        {"Global:GetBulletinNoteAtIndex()", "error: ToLua Error 'CGlobalScriptFuntion::GetBulletinNoteAtIndex' Param 2 is not Number."},
    });
    // Without a server list entry for the last server, nothing is requested.
    EXPECT_EQ(run("Global:RequestBulletin()"), "");
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(WebServiceFunctionsTest, TipsAndHelp) {
    // The file has to exist before InitOfficialTips runs. No reply is registered for the request,
    // so the tips checked below come from this file.
    writeFile("writable/tips.xml", "<Tips><Tip>first tip</Tip><Tip>second tip</Tip></Tips>");
    EXPECT_EQ(run("Global:InitOfficialTips()"), "");
    EXPECT_EQ(http.requests.size(), 1u) << "the server is asked for fresh tips";
    VXHelp::sharedInstance()->initHelpInfoWithData(
        "<H><Item><title>t0</title><content>c0</content></Item><Item><title>t1</title><content>c1</content></Item></H>");
    // Tip indexes past the end wrap round: with two tips, index 2 gives the first again. A
    // negative index gives an empty string instead.
    expectAll({
        {"Global:GetTipByIndex(1)", "'second tip'"},
        {"Global:GetTipByIndex(2)", "'first tip'"},
        {"Global:GetTipByIndex(-1)", "''"},
        {"Global:GetTipByIndex(true)", "error: ToLua Error 'CGlobalScriptFuntion::GetTipByIndex' Param 2 is not Number."},
        {"Global:GetHelpInfoNum()", "2"},
        {"Global:GetHelpInfoAtIndex(1)", "'t1', 'c1'"},
        {"Global:GetHelpInfoAtIndex(0)", "'', ''"},
        {"Global:GetHelpInfoAtIndex(nil)", "error: ToLua Error 'CGlobalScriptFuntion::GetHelpInfoAtIndex' Param 2 is not Number."},
    });
    EXPECT_EQ(run("Global:RequestHelpInfo()"), "");
    // The recorded requests accumulate over the test: one from the tips, one from the help and one
    // from the announcement.
    EXPECT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(run("Global:RequestAnnouncement()"), "");
    EXPECT_EQ(http.requests.size(), 3u);
}

}  // namespace
