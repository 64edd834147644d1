// The instance functions of Global against the real player data (the fight selection, the
// story and event instances, entering a stage), Global_platform's mail window for a
// friend, and the player data's sender of the mails written in that window.
#include <gtest/gtest.h>

#include <string>

#include "../player/PlayerFixture.h"
#include "BindingsFixture.h"
#include "engine/script/ScriptEngine.h"
#include "net/messages/Catalogue.h"
#include "platform/PlatformShell.h"
#include "player/FriendMail.h"

namespace {

// One script expression and the text its results are expected to print as: results are joined with
// ", ", strings stand in single quotes, a call without results gives "none", and a raised error
// gives "error: " with its message. It keeps a bare pointer, so the expression must outlive the
// check.
struct Case {
    const char* expression;
    const char* expected;
};

// Collects the JSON text of every mail window request instead of opening a window, so a test can
// compare both the contents and the number of windows.
class MailShell : public cc::DesktopPlatformShell {
public:
    void openMailWindow(const std::string& json) override { windows.push_back(json); }
    std::vector<std::string> windows;
};

class PlayerInstanceFunctionsTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        loadCards({});
        cc::testing::startScripts();
        user()->SetSessionValues(5, 6);
    }
    void TearDown() override {
        // The shell of the mail test is a local of the test body and is already destroyed when
        // TearDown runs, so the platform's pointer to it is cleared first.
        BasePlatform::sharedPlatform()->SetShell(nullptr);
        PlayerFixture::TearDown();
    }

    std::string eval(const std::string& expression) {
        return cc::testing::evalLua(eng::ScriptEngineManager::shared()->engine()->luaState(), expression);
    }
    // The cases run in order against the same Lua state and player data, so a row may depend on
    // what the rows above it have set. A mismatch names its expression and lets the remaining rows
    // run.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
};

TEST_F(PlayerInstanceFunctionsTest, TheFightSelection) {
    // The first two rows read the values before anything is selected; 4294967295 is -1 held as an
    // unsigned 32-bit number. In the error row Global itself counts as Param 1, which makes the
    // first written argument Param 2.
    expectAll({
        {"Global:GetPlayerInfo('FbId')", "-1"},
        {"Global:GetPlayerInfo('NodeId')", "4294967295"},
        {"Global:SetPlayerInfo(7, 'FbId')", "none"},
        {"Global:SetPlayerInfo(3, 'NodeType')", "none"},
        {"Global:SetPlayerInfo(12, 'NodeId')", "none"},
        {"Global:SetPlayerInfo(1, 'IsLastFbNode')", "none"},
        {"Global:GetPlayerInfo('FbId'), Global:GetPlayerInfo('NodeType'), Global:GetPlayerInfo('NodeId'), "
         "Global:GetPlayerInfo('IsLastFbNode')",
         "7, 3, 12, 1"},
        {"Global:GetPlayerInfo('FbCount')", "0"},
        {"Global:GetPlayerInfo('Other')", "none"},
        {"Global:GetPlayerInfo(1)", "error: ToLua Error 'CScriptFuntionPlayerData::GetPlayerInfo' Param 2 is not String."},
    });
}

TEST_F(PlayerInstanceFunctionsTest, StoryInstancesBuiltByScriptAndRead) {
    // Longer than a name can be: of these 60 characters the table below reads back 48.
    const std::string longName(60, 'x');
    // After the first four arguments, stages come in groups of five. 'cave' gets 'gate' and
    // 'hall', and the lone 403 at the end makes no third stage, hence the count 2. The stage of
    // instance 1 can be read with NodeType 1 but not with 3, so the selection steers the lookup.
    // The c_str() of the joined text stays valid because the temporary lives until the whole
    // expectAll call ends.
    expectAll({
        {"Global:AddFbInfo(4, 'cave', 1, 0, 401, 'gate', 2, 3, 9, 402, 'hall', 5, 6, 7, 403)", "none"},
        {("Global:AddFbInfo(5, '" + longName + "', 0, 1, 501, 'far', 1, 1, 1)").c_str(), "none"},
        {"Global:GetPlayerInfo('FbCount')", "2"},
        {"Global:GetFbInfo(0)", "'cave', 2, 4, 1, 0, 0"},
        {"#(Global:GetFbInfo(1))", "48"},
        {"select(5, Global:GetFbInfo(1))", "1, 0"},
        {"Global:GetFbInfo(2)", "none"},
        // name, value 1, value 3, value 4, value 2, value 6
        {"Global:GetFbNodeInfo(0, 1)", "'hall', 5, 7, 0, 6, 0"},
        {"Global:GetFbNodeInfo(0, 2)", "none"},
        {"Global:SetPlayerInfo(1, 'NodeType')", "none"},
        {"Global:GetFbNodeInfo(1, 0)", "'far', 1, 1, 0, 1, 0"},
        {"Global:SetPlayerInfo(3, 'NodeType')", "none"},
        {"Global:GetFbNodeInfo(1, 0)", "none"},
        {"Global:ClearFbInfo()", "none"},
        {"Global:GetPlayerInfo('FbCount')", "0"},
        {"Global:AddFbInfo(4, 'cave', 1)", "error: ToLua Error 'CScriptFuntionPlayerData::AddFbInfo' Param 5 is not Number."},
    });
}

TEST_F(PlayerInstanceFunctionsTest, EventInstancesAndEnteringAStage) {
    clock.setTimeOfDay(1700000000);
    // The answer counts as 30 seconds old, so value 2 of 100 reads as 70 seconds left, while 20
    // has run out and reads as 0, not -10.
    player()->setRequestActivityFbTime(1700000000 - 30);
    // Instance 6 is added first, yet the table below finds 7 at index 0: the list is not in the
    // order of adding.
    for (auto [id, open, left] : {std::tuple{6, 0, 100}, std::tuple{7, 1, 20}}) {
        EventFbInfo fb;
        fb.instanceId = uint8_t(id);
        fb.name.assign("feast", false);
        fb.value1 = uint8_t(open);
        fb.value2 = uint32_t(left);
        fb.stages.count = 1;
        // The stage ids become 60 and 70, so a stage id cannot be mistaken for an instance id or
        // an index.
        fb.stages.items[0].stageId[0] = uint8_t(id * 10);
        fb.stages.items[0].name.assign("yard", false);
        fb.stages.items[0].value1 = 2;
        fb.stages.items[0].value2 = 3;
        fb.stages.items[0].value4[0] = 1;
        player()->AddActivityFbInfoItem(fb);
    }
    expectAll({
        {"Global:GetActivityFbInfoCount()", "2"},
        // id, name, status, seconds left of value 2 since the answer, stage count
        {"Global:GetActivityFbInfoItemByIndex(0)", "7, 'feast', 1, 0, 1"},
        {"Global:GetActivityFbInfoItemByIndex(1)", "6, 'feast', 0, 70, 1"},
        {"Global:GetActivityFbInfoItemByIndex(2)", "none"},
        {"Global:GetActivityFbInfoItemByFbId(6)", "6, 'feast', 0, 70, 1"},
        {"Global:GetActivityFbInfoItemByFbId(9)", "none"},
        {"Global:GetActivityFbNodeInfoByFbId(7, 0)", "70, 'yard', 2, 3, 1"},
        {"Global:GetActivityFbNodeInfoByFbId(7, 1)", "none"},
    });

    expectAll({{"Global:SetPlayerInfo(7, 'FbId')", "none"},
               {"Global:SetPlayerInfo(3, 'NodeType')", "none"},
               {"Global:SetPlayerInfo(0, 'NodeId')", "none"},
               {"Global:RequestMsgFbConfirm(false)", "none"}});
    // NodeId 0 was a position in the event's stage list; the request carries the id found there,
    // 70. With nothing sent, at(0) throws and the test fails.
    const auto enter = sent().at(0).as<PktCS_EnterScene>();
    EXPECT_EQ(enter.instance, 7);
    EXPECT_EQ(enter.stage, 70u);
    EXPECT_EQ(enter.difficulty, 3);
    expectAll({{"Global:RequestMsgFbConfirm(true)", "none"}, {"Global:RequestUpdateActivityFbInfo()", "none"}});
    const auto frames = sent();
    // Two frames and not three, since the earlier sent() took the first request out of the queue.
    // The assertion stops the test before the indexing below.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].as<PktCS_EnterScene>().leave[0], 1);
    EXPECT_EQ(frames[1].id, PktCS_ReqEventfbcomstate::kId);
    EXPECT_EQ(eval("Global:RequestMsgFbConfirm(1)"),
              "error: ToLua Error 'CScriptFuntionPlayerData::RequestMsgFbConfirm' Param 2 is not Bool.");
}

TEST_F(PlayerInstanceFunctionsTest, TheMailWindowOfAFriendAndItsMail) {
    MailShell shell;
    BasePlatform::sharedPlatform()->SetShell(&shell);
    sFriendData pal;
    pal.userId = -2;  // shown as the unsigned 64-bit number
    // The window's JSON below holds the same character in UTF-8, so the name is converted on its
    // way to the shell.
    pal.name = "\xC4\xE3";  // GBK for U+4F60
    player()->AddFriendInfo(pal);
    // With a single friend, -1 and 1 lie outside the list and open nothing; index 0 accounts for
    // the one window compared below.
    expectAll({{"Global_platform:ShowSendMailDlg(-1)", "none"},
               {"Global_platform:ShowSendMailDlg(1)", "none"},
               {"Global_platform:ShowSendMailDlg(0)", "none"}});
    EXPECT_EQ(shell.windows, (std::vector<std::string>{R"({"friendId":"18446744073709551614","friendName":"你"})"}));

    // The mail written in that window leaves as the player data's send request.
    EXPECT_EQ(cc::GetFriendMail(), nullptr) << "not before the player data is initialised";
    user()->SetLoginInfo("127.0.0.1", std::to_string(port), "");
    // Init makes the mail sender available: GetFriendMail is null before this call and set after
    // it.
    player()->Init();
    ASSERT_NE(cc::GetFriendMail(), nullptr);
    // The window gives the friend's id as a string and the request carries it as a number. 41 is
    // not the friend added above, so the id is taken from the JSON as it is.
    BasePlatform::sharedPlatform()->SendMail(R"({"friendId":"41","emailContent":"hi there"})");
    const auto mail = sent().at(0).as<PktCS_ReqSendEmailMsg>();
    EXPECT_EQ(mail.message.friendId, 41);
    EXPECT_EQ(mail.message.text.view(), "hi there");
    CPlayerData::PurgeShared();
    EXPECT_EQ(cc::GetFriendMail(), nullptr) << "removed with the player data";
}

}  // namespace
