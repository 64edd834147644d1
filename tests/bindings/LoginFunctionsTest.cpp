// The login, user-data and account functions of Global, the Global_platform table and the
// downloader functions of GameState, against the real user data, login state, platform
// bridge and download state.
#include <gtest/gtest.h>

#include <string>

#include "../player/PlayerFixture.h"
#include "BindingsFixture.h"
#include "app/GameStateDownload.h"
#include "app/GameStateLogin.h"
#include "engine/res/UserDefaults.h"
#include "engine/script/ScriptEngine.h"
#include "platform/VXAccountManager.h"
#include "net/messages/Catalogue.h"

namespace {

struct Case {
    const char* expression;
    const char* expected;
};

// Builds on the player fixture instead of the bindings fixture, because these functions need user
// data and a network that records packets. The script host is therefore started here, and
// evaluation goes through the free functions the two fixtures share.
class LoginFunctionsTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Must follow the base SetUp, which brings up the engine that owns the interpreter.
        cc::testing::startScripts();
    }

    std::string eval(const std::string& expression) {
        // The interpreter is looked up on each call instead of being kept, so no pointer to it
        // outlives the engine.
        return cc::testing::evalLua(eng::ScriptEngineManager::shared()->engine()->luaState(), expression);
    }
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }

    CGameStateLogin* login() {
        // The cast is not checked at run time; it relies on the manager keeping a CGameStateLogin
        // under GameState_Login.
        return static_cast<CGameStateLogin*>(CGameStateManager::SharedManager()->GetGameState(GameState_Login));
    }
};

TEST_F(LoginFunctionsTest, TheUserDataThroughScripts) {
    // The order of the rows carries the test, as setters are followed by reads of the same value.
    // The text '4' raises no error but leaves the vocation at 3. A player is a newcomer while the
    // schedule is below its maximum: 2 of 5 gives 1, 5 of 5 gives 0. SetOnline keeps only whether
    // the number is zero, so 7 reads back as 1. Without an account the name is empty and the id is
    // the text '-1'.
    expectAll({
        {"Global:SetLoginInfo('10.1.2.3', '7000', 'third')", "none"},
        {"Global:GetConnectData()", "'10.1.2.3', '7000', 'third'"},
        {"Global:SetLoginInfo('10.1.2.3', 7000, 'third')",
         "error: ToLua Error 'CGlobalScriptFuntion::SetLoginInfo' Param 3 is not String."},
        {"Global:SetUserAccountInfo('uuid', 'abc')", "none"},
        {"Global:SetUserAccountInfo('userName', 'Ann')", "none"},
        {"Global:SetUserAccountInfo('vocation', 3)", "none"},
        {"Global:SetUserAccountInfo('vocation', '4')", "none"},  // a text is no vocation
        {"Global:GetUserAccountInfo('uuid')", "'abc'"},
        {"Global:GetUserAccountInfo('userName')", "'Ann'"},
        {"Global:GetUserAccountInfo('vocation')", "3"},
        {"Global:GetUserAccountInfo('macAddr')", "'000000000000'"},
        {"Global:GetUserAccountInfo('other')", "none"},
        {"Global:GetUserAccountInfo(1)",
         "error: ToLua Error 'CGlobalScriptFuntion::GetUserAccountInfo' Param 2 is not String."},
        {"Global:SetMaxNewcomerSchedule(5)", "none"},
        {"Global:SetNewcomerSchedule(2)", "none"},
        {"Global:GetNewcomerSchedule(), Global:GetMaxNewcomerSchedule(), Global:IsNewcomer()", "2, 5, 1"},
        {"Global:SetNewcomerSchedule(5)", "none"},
        {"Global:IsNewcomer()", "0"},
        {"Global:SetPerfectChipPrefered(1)", "none"},
        {"Global:IsPerfectChipPrefered()", "1"},
        {"Global:GetIdleTimerEnable()", "false"},
        {"Global:IsOnline()", "0"},
        {"Global:SetOnline(7)", "none"},
        {"Global:IsOnline()", "1"},
        {"Global:SetOnline(0)", "none"},
        {"Global:IsOnline()", "0"},
        {"Global:SetOnline(true)", "error: ToLua Error 'CGlobalScriptFuntion::SetOnline' Param 2 is not Number."},
        {"Global:IsQuickLoginMode()", "true"},
        {"Global:SetQuickLoginMode(false)", "none"},
        {"Global:IsQuickLoginMode()", "false"},
        {"Global:SetQuickLoginMode(0)", "error: ToLua Error 'CGlobalScriptFuntion::SetQuickLoginMode' Param 2 is not Bool."},
        {"Global:GetAccountData()", "'', '-1'"},
    });
    // The schedule and the preference were saved where the next start reads them.
    EXPECT_EQ(eng::UserDefaults::shared()->getIntegerForKey(CUserData::kKeyNewcomer), 5);
    EXPECT_EQ(eng::UserDefaults::shared()->getIntegerForKey(CUserData::kKeyPerfectChip), 1);
    // Set from the native side and read by the script, which shows that both use the same user
    // data.
    user()->SetAccountPlatform(200100600);
    EXPECT_EQ(eval("Global:GetAccountPlatform()"), "200100600");
}

TEST_F(LoginFunctionsTest, TheOwnChannelAccount) {
    // Saving, clearing and loading are told apart here: clearing drops the account in memory but
    // not the saved copy, so loading brings back 'owner' and 42. The id reaches scripts as a text,
    // after the name.
    VXAccountManager::shared()->SetAccount(42, "owner", "ticket");
    // RequestAccountData is called with two texts, and the error names argument 4, since the table
    // itself counts as argument 1.
    expectAll({
        {"Global:IsAccountValid()", "true"},
        {"Global:GetAccountData()", "'owner', '42'"},
        {"Global:SaveAccountData()", "none"},
        {"Global:ClearAccountData()", "none"},
        {"Global:IsAccountValid()", "false"},
        {"Global:GetAccountData()", "'', '-1'"},
        {"Global:LoadAccountData()", "none"},
        {"Global:GetAccountData()", "'owner', '42'"},
        {"Global:RequestAccountData('name', 'password')",
         "error: ToLua Error 'CGlobalScriptFuntion::RequestAccountData' Param 4 is not String."},
    });
}

TEST_F(LoginFunctionsTest, TheLoginStateSendsWhatScriptsAskFor) {
    // A vocation of 7 is refused while the packet is being filled. The refusal reaches the script
    // as a Lua error, and nothing is sent.
    user()->SetVocation(7);
    EXPECT_EQ(eval("Global:SendRegistData()"), "error: PktCS_ReqRegister::set_actorcast(value unqualified)!");
    EXPECT_TRUE(sent().empty());
    user()->SetVocation(2);
    EXPECT_EQ(eval("Global:SendRegistData()"), "none");
    // Reading the sent packets also takes them away: the list checked after the login request no
    // longer holds this registration.
    EXPECT_EQ(sent().at(0).as<PktCS_ReqRegister>().vocation, 2);

    EXPECT_EQ(eval("Global:SendLoginData()"), "none");
    EXPECT_EQ(sentIds(), std::vector<int>{PktCS_ReqLogin::kId});
    EXPECT_EQ(eval("Global:SendLoginData(1)"), "none");  // not a bool: the default
    EXPECT_EQ(sentIds(), std::vector<int>{PktCS_ReqLogin::kId});

    EXPECT_EQ(eval("Global:RequestLoginScheduling(0.5)"), "none");
    // The delay asked for by the script is held in the login state itself, and stopping the
    // schedule puts it back to zero.
    EXPECT_FLOAT_EQ(login()->GetLoginDelay(), 0.5f);
    EXPECT_EQ(eval("Global:StopLoginScheduling()"), "none");
    EXPECT_FLOAT_EQ(login()->GetLoginDelay(), 0.0f);

    EXPECT_EQ(eval("Global:ReqBindPlatAccount(1)"), "none");
    // The script's flag and the packet's field are opposites: 1 asks to bind and is sent as unbind
    // 0, while 0 is sent as unbind 1.
    EXPECT_EQ(sent().at(0).as<PktCS_ReqBindPlatAccount>().unbind, 0);
    EXPECT_EQ(eval("Global:ReqBindPlatAccount(0)"), "none");
    EXPECT_EQ(sent().at(0).as<PktCS_ReqBindPlatAccount>().unbind, 1);
}

TEST_F(LoginFunctionsTest, TheAckFinishEventWaitsForTheAwaitedAnswers) {
    EXPECT_EQ(eval("Global:SetAckFinishEvent('GED_SHOW_MENU')"), "none");
    EXPECT_EQ(network->GetAckFinishEvent(), -1);  // nothing awaited: dropped
    // This request leaves an answer outstanding, which is what the event needs in order to be
    // kept.
    EXPECT_EQ(eval("Global:RequestTeamInfo()"), "none");
    EXPECT_EQ(eval("Global:SetAckFinishEvent('GED_SHOW_MENU')"), "none");
    // The script gives the event by name, and the network holds it as its number.
    EXPECT_EQ(network->GetAckFinishEvent(), GED_SHOW_MENU);
}

TEST_F(LoginFunctionsTest, ThePlatformTable) {
    // These rows run on the untouched desktop shell, so they also fix the starting answers:
    // version matched, not logged in, no user id. The functions of this table report errors under
    // CGlobalScriptFuntion but check for Global_platform, so passing Global is refused.
    expectAll({
        {"Global_platform:Loginto()", "none"},
        {"Global_platform:Check_Version()", "none"},
        {"Global_platform:Enter_Center()", "none"},
        {"Global_platform:Enter_Forum()", "none"},
        {"Global_platform:Is_VersionMatched()", "true"},
        {"Global:OpenURL('http://example.org/help')", "none"},
        {"Global:OpenURL()", "error: ToLua Error 'CGlobalScriptFuntion::OpenURL' Param 2 is not String."},
        {"Global_platform:Is_Logined()", "false"},
        {"Global_platform:IsUinReady()", "false"},
        {"Global_platform:SendGameInfoToSDK('a', 'b')", "none"},
        {"Global_platform:SendGameInfoToSDK('a')",
         "error: ToLua Error 'CGlobalScriptFuntion::SendGameInfoToSDK' Param 3 is not String."},
        {"Global_platform.Is_Logined()",
         "error: ToLua Error 'CGlobalScriptFuntion::Is_Logined' Param 1 is not Global_platform."},
        {"Global_platform.Is_Logined(Global)",
         "error: ToLua Error 'CGlobalScriptFuntion::Is_Logined' Param 1 is not Global_platform."},
    });
    // The desktop shell logs every call that would reach the channel.
    for (const char* call : {"platform: loginPlatform", "platform: checkVersion", "platform: enterPlatformUserInfPage",
                             "platform: enterPlatformForum", "platform: openURL http://example.org/help"})
        EXPECT_TRUE(logs.contains(call)) << call;
    // The answer is read from the shell's settings at the time of the call, so changing the
    // setting is enough to turn it.
    BasePlatform::sharedPlatform()->GetDesktopShell().settings.versionMatched = 0;
    EXPECT_EQ(eval("Global_platform:Is_VersionMatched()"), "false");
    // Login and user id are set together; both answers were false in the rows above.
    BasePlatform::sharedPlatform()->setLogined(true);
    BasePlatform::sharedPlatform()->setUin("123");
    EXPECT_EQ(eval("Global_platform:Is_Logined(), Global_platform:IsUinReady()"), "true, true");
    // The member-id exchange goes out only on the channels that use it.
    EXPECT_EQ(eval("Global_platform:SendReqUin()"), "none");
    EXPECT_TRUE(sent().empty());
    // With only the platform type changed, the same call now sends one packet, so the type alone
    // decides.
    BasePlatform::sharedPlatform()->setPlatFormType(PLATFORM_TYPE_QIHOO360);
    EXPECT_EQ(eval("Global_platform:SendReqUin()"), "none");
    EXPECT_EQ(sentIds(), std::vector<int>{PktCS_ReqPlatformInfo::kId});
}

// Stands in for the real downloader: it records the calls that control it and answers with fixed
// numbers. They all differ, so a getter wired to the wrong method would show up in the result.
class FakeDownloader : public cc::ResDownloaderInterface {
public:
    // The space after each word keeps repeated calls apart when the order is compared as one text.
    void Start() override { calls += "start "; }
    void Stop() override { calls += "stop "; }
    int GetState() override { return 3; }
    int GetDownloadResFinishNum() override { return 4; }
    int GetDownloadResTotalNum() override { return 9; }
    bool IsDownloadFailed() override { return false; }
    std::string calls;
};

TEST_F(LoginFunctionsTest, TheDownloaderThroughTheDownloadStateWhateverTheCurrentState) {
    // Lives on the stack of this test, while the download state that is given its address belongs
    // to the shared manager.
    FakeDownloader downloader;
    auto* download =
        static_cast<CGameStateDownload*>(CGameStateManager::SharedManager()->GetGameState(GameState_Download));
    download->SetDownloader(&downloader);
    // The total of 9 comes straight from the fake, but the expected downloader state is 0 although
    // the fake answers 3: GetDownloaderState does not simply pass on GetState.
    expectAll({
        {"GameState:StartDownloader()", "none"},
        {"GameState:GetDownloadResTotalNum()", "9"},
        {"GameState:GetDownloaderState()", "0"},
        {"GameState:StopDownloader()", "none"},
        {"GameState.StopDownloader()",
         "error: ToLua Error 'CScriptFuntionGameState::StopDownloader' Param 1 is not GameState."},
    });
    // One stop only: the call with a dot failed its argument check before reaching the downloader.
    EXPECT_EQ(downloader.calls, "start stop ");
    // Taken out before the fake goes out of scope, or the state would keep a pointer to a dead
    // object into TearDown.
    download->SetDownloader(nullptr);
}

}  // namespace
