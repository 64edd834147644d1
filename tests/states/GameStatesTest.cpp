// The four game states on the virtual clock: the download watcher, login scheduling and
// the register and login requests, the stamina clock, the local-time tick and the
// one-day foreground rule.
#include <gtest/gtest.h>

#include <uuid/uuid.h>

#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "app/GameStateCombat.h"
#include "app/GameStateDownload.h"
#include "app/GameStateLogin.h"
#include "app/GameStateRun.h"
#include "net/messages/Catalogue.h"

namespace {

using namespace playertest;
using Events = std::vector<std::string>;

// A downloader played by the test: the fields are set before an Update and read back through the
// interface. Start and Stop only count their calls and leave the state alone, so each change the
// game state sees comes from the test.
class FakeDownloader : public cc::ResDownloaderInterface {
public:
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    int GetState() override { return state; }
    int GetDownloadResFinishNum() override { return finished; }
    int GetDownloadResTotalNum() override { return 12; }
    bool IsDownloadFailed() override { return failed; }
    int state = 0;
    int finished = 0;
    bool failed = false;
    int starts = 0;
    int stops = 0;
};

// Some tests drive a state object of their own through its methods; others go through the manager,
// where entering a state and coming to the foreground take their full course. delivered() and
// sent() hand over what has gathered since their last call, so each check sees only its own step.
class GameStatesTest : public PlayerFixture {
protected:
    CGameStateManager* manager() { return CGameStateManager::SharedManager(); }
    template <class State>
    State* state(int type) {
        // The cast is unchecked: the type number and the template argument must name the same
        // state.
        return static_cast<State*>(manager()->GetGameState(type));
    }
    // A player record with this stamina and limit, and the stamina clock's base.
    void staminaBase(int stamina, int limit, float period, long long secondsAgo) {
        // Both values are narrowed to 16 bits, so they must lie between 0 and 65535.
        UserInfo info;
        info.stamina.set(uint16_t(stamina));
        info.staminaLimit.set(uint16_t(limit));
        player()->SetUserInfo(info);
        player()->setStaminaRecoverTime(period);
        // With the clock set to kNow, the time elapsed is exactly secondsAgo. A negative value
        // puts the base in the future: -600 gives kNow + 600.
        player()->setRequestStaminaTime(static_cast<unsigned long long>(kNow - secondsAgo));
        clock.setTimeOfDay(double(kNow));
    }
    // A double holds this and the sums made from it exactly, so the tests can rely on a difference
    // of a single second.
    static constexpr long long kNow = 1700000000;
};

// --- download ---------------------------------------------------------------------------

TEST_F(GameStatesTest, DownloadReportsStateChangesProgressAndOneFailure) {
    // Declared before the state that is given its address, so it is destroyed after it.
    FakeDownloader downloader;
    CGameStateDownload download;
    download.SetDownloader(&downloader);
    download.OnActive();
    EXPECT_EQ(downloader.starts, 1);
    EXPECT_TRUE(download.IsRunning());
    EXPECT_EQ(download.GetDownloadResTotalNum(), 12);

    struct Frame {
        const char* what;
        int state;
        int finished;
        bool failed;
        Events events;
    };
    // The rows build on each other. In the second, the step from 0 to 3 hides both the count of 4
    // and the failure. The count is still unreported in the third row and comes out there, while
    // the failure is gone because the flag is false again. The fifth row reports 5 and the
    // failure, which ends the run, so the 6 in the last row has no effect.
    const Frame steps[] = {
        {"nothing new", 0, 0, false, {}},
        {"a state change is the only news of its frame", 3, 4, true, {"GED_DOWNLOADER_STATE_CHANGED"}},
        {"progress while downloading files", 3, 4, false, {"GED_DOWNLOAD_RES_NUM_CHANGED"}},
        {"no progress", 3, 4, false, {}},
        {"progress and failure in one frame", 3, 5, true, {"GED_DOWNLOAD_RES_NUM_CHANGED", "GED_DOWNLOAD_ERROR"}},
        {"reported once", 3, 6, true, {}},
    };
    for (const Frame& step : steps) {
        SCOPED_TRACE(step.what);
        downloader.state = step.state;
        downloader.finished = step.finished;
        downloader.failed = step.failed;
        download.Update(0.125f);
        EXPECT_EQ(delivered(), step.events);
    }
    EXPECT_FALSE(download.IsRunning());
    // The count stands at the last value taken while running, 5, and not at the 6 offered after
    // the failure.
    EXPECT_EQ(download.GetDownloadResNum(), 5);

    // Starting again makes Update report once more. The failure flag is cleared first, and the
    // state goes from 3 to 4 so that there is a change to announce.
    download.StartDownloader();
    downloader.failed = false;
    downloader.state = 4;
    download.Update(0.125f);
    EXPECT_EQ(delivered(), (Events{"GED_DOWNLOADER_STATE_CHANGED"}));
    EXPECT_EQ(download.GetDownloadResNum(), 0) << "leaving the download step resets the count";
    EXPECT_EQ(download.GetDownloaderState(), 4);
    download.OnShutdown();
    // One stop in the whole test: neither the failure nor the new start adds another.
    EXPECT_EQ(downloader.stops, 1);
    EXPECT_FALSE(download.IsRunning());
}

// --- login ------------------------------------------------------------------------------

TEST_F(GameStatesTest, LoginSchedulingFiresOncePerRequest) {
    CGameStateLogin login;
    struct Case {
        float delay;
        int frames;  // of 0.125 s
        int signals;
    };
    // A delay of 0.5 s is four frames of 0.125 s: three reach only 0.375, the fourth fires, and 40
    // still give one signal. These fractions are exact in binary, so the fourth frame hits the
    // delay without rounding. A delay of zero or less schedules nothing.
    const Case cases[] = {{0.5f, 3, 0}, {0.5f, 4, 1}, {0.5f, 40, 1}, {0.0f, 40, 0}, {-1.0f, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " x " + std::to_string(c.frames));
        login.RequestLoginScheduling(c.delay);
        for (int i = 0; i < c.frames; ++i) login.Update(0.125f);
        EXPECT_EQ(delivered(), Events(size_t(c.signals), "GED_LOGIN_SCHEDULING"));
        // Drops a request still waiting, such as the one from the three-frame case, which would
        // otherwise run on into the next.
        login.StopLoginScheduling();
    }
    login.RequestLoginScheduling(0.25f);
    login.Update(0.125f);
    login.StopLoginScheduling();
    login.Update(1.0f);
    EXPECT_EQ(delivered(), Events{}) << "stopped";
}

TEST_F(GameStatesTest, EnteringLoginClearsTheModelAndTheSession) {
    // The session values and the card are there only so that there is something to clear; -1
    // afterwards means no session.
    user()->SetSessionValues(3, 4);
    player()->AddCardInfo(cardData(1, 1, 1, 1));
    manager()->ChangeGameState(GameState_Login);
    EXPECT_EQ(player()->GetCardCount(), 0);
    EXPECT_EQ(user()->GetSessionKey(), -1);
    EXPECT_EQ(user()->GetSessionUoid(), -1);
}

TEST_F(GameStatesTest, RegisterRequest) {
    CGameStateLogin login;
    BasePlatform* platform = BasePlatform::sharedPlatform();
    platform->SetChannelInfo("200100300", "sub", "apk");
    platform->setUin("4242");
    platform->setToken("session-token");
    // Sixteen characters are set, but only the first 12 travel, with a terminating zero: length
    // 13. The name below is cut in the same way, from 25 characters to 16, and has length 17.
    platform->GetDesktopShell().settings.macAddress = "0123456789ABCDEF";
    user()->InitAccountInfo("00112233-4455-6677-8899-aabbccddeeff");
    user()->SetUserName("a-rather-long-player-name");
    user()->SetVocation(4);
    user()->SetSessionValues(-1, -1);
    ASSERT_EQ(login.SendRegistData(), 1);
    const auto reg = sent().at(0).as<PktCS_ReqRegister>();
    EXPECT_EQ(reg.uuid[0], 0x00);
    EXPECT_EQ(reg.uuid[15], 0xFF);
    EXPECT_EQ(reg.passWord.length, 7) << "the terminating zero travels";
    EXPECT_EQ(reg.passWord.view(), "&%&%&%");
    EXPECT_EQ(reg.mac.length, 13);
    EXPECT_EQ(reg.mac.view(), "0123456789AB");
    EXPECT_EQ(reg.userName.length, 17);
    EXPECT_EQ(reg.userName.view(), "a-rather-long-pl");
    EXPECT_EQ(reg.vocation, 4);
    // The session key of -1, sent as an unsigned number.
    EXPECT_EQ(reg.key, 0xFFFFFFFFu);
    EXPECT_EQ(reg.uin, 4242);
    EXPECT_EQ(reg.platformType, 200100300u);
    EXPECT_EQ(reg.session.length, 13u) << "no terminating zero";
    EXPECT_EQ(reg.session.view(), "session-token");
    EXPECT_EQ(reg.pathNumber.view(), "sub");
    EXPECT_EQ(reg.accountLogin, 0);
    EXPECT_EQ(network->GetShowConnectTimer(), 0.0f);

    user()->SetAccountPlatform(5);
    platform->SetQuickLoginMode(false);
    platform->SetAccount(1, "own-account", std::string(40, 't'));
    login.SendRegistData();
    const auto own = sent().at(0).as<PktCS_ReqRegister>();
    EXPECT_EQ(own.accountLogin, 1);
    EXPECT_STREQ(own.accountName, "own-account");
    // The 40 characters are cut to 36, and a zero follows them in the field, since the text is
    // read back up to that zero.
    EXPECT_EQ(std::string(own.authTicket), std::string(36, 't'));
}

TEST_F(GameStatesTest, RegisterWithAVocationOutsideZeroToFourSendsNothing) {
    CGameStateLogin login;
    // -1 and 5 are the nearest values on either side of the accepted range 0 to 4.
    for (int vocation : {-1, 5, 100}) {
        user()->SetVocation(vocation);
        EXPECT_EQ(login.SendRegistData(), CGameStateLogin::kVocationUnqualified);
    }
    EXPECT_TRUE(sent().empty());
    // The refusal comes before an answer is registered as awaited, so the game does not wait for a
    // reply to a request that never left.
    EXPECT_TRUE(network->GetWaitingAcks().empty());
    EXPECT_TRUE(logs.contains("PktCS_ReqRegister::set_actorcast(value unqualified)!"));
}

TEST_F(GameStatesTest, LoginRequestTypes) {
    CGameStateLogin login;
    BasePlatform* platform = BasePlatform::sharedPlatform();
    platform->SetAccount(1, "own", "ticket-text");
    user()->SetSessionValues(321, 9);
    struct Case {
        const char* what;
        int platformType;
        bool quick;
        bool fresh;
        int loginType;
        uint32_t key;
        size_t sizeWithoutTexts;
    };
    // The order matters: all rows share session key 321, and the last row drops it, so the resumed
    // login has to come earlier. Only that row sends 321. The second row shows that quick login on
    // the own channel gives type 0, like a channel login.
    const Case cases[] = {
        {"a channel login", 200100300, false, true, 0, 0xFFFFFFFF, 30},
        {"the own channel, quick login", 200100100, true, true, 0, 0xFFFFFFFF, 30},
        {"own account, resumed", 200100100, false, false, 2, 321, 30},
        {"own account, fresh", 200100100, false, true, 1, 0xFFFFFFFF, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform->setPlatFormType(c.platformType);
        platform->SetQuickLoginMode(c.quick);
        login.SendLoginData(c.fresh);
        const std::vector<SentFrame> frames = sent();
        ASSERT_EQ(frames.size(), 1u);
        const auto request = frames[0].as<PktCS_ReqLogin>();
        EXPECT_EQ(request.loginType, c.loginType);
        EXPECT_EQ(request.key, c.key);
        EXPECT_EQ(request.passWord.view(), "&%&%&%");
        // The first three rows give 30 + 7 = 37 bytes and the last 67 + 7 = 74. The ticket thus
        // adds 37 bytes although "ticket-text" has 11 characters: it travels at a fixed width.
        EXPECT_EQ(frames[0].payload.size(), c.sizeWithoutTexts + 7) << "30 + the password, plus the ticket";
        if (c.loginType == 1) {
            EXPECT_STREQ(request.authTicket, "ticket-text");
        }
        EXPECT_EQ(delivered(), (Events{"GED_CONNECT_SHOW Login"}));
    }
    EXPECT_EQ(user()->GetSessionKey(), -1) << "a fresh own-account login drops the old key";
}

// --- run --------------------------------------------------------------------------------

TEST_F(GameStatesTest, StaminaClock) {
    struct Case {
        const char* what;
        int stamina;
        int limit;
        float period;
        long long secondsAgo;
        float surplus;
        Events events;
        int count;
    };
    // The event carries the seconds to the next point, the stamina and the limit. In the first row
    // 1000 s at 300 s a point give 3 points, so 10 becomes 13. In the third, 100000 s are 1666
    // periods of 60 s and 40 s more, which leaves 20 s; the time goes on even at the limit. In the
    // second, 48 + 10 is cut to 50.
    const Case cases[] = {
        {"three points regained", 10, 50, 300, 1000, 100, {"GED_USER_DATA_CHANGED_STAMINA 100.000000 13 50"}, 13},
        {"clamped to the limit", 48, 50, 60, 600, 0, {"GED_USER_DATA_CHANGED_STAMINA 60.000000 50 50"}, 50},
        {"already full", 50, 50, 60, 100000, 0, {"GED_USER_DATA_CHANGED_STAMINA 20.000000 50 50"}, 50},
        {"above the limit shows the limit", 70, 50, 60, 0, 0, {"GED_USER_DATA_CHANGED_STAMINA 60.000000 50 50"}, 50},
        {"a base in the future counts as 0", 0, 50, 60, -600, 0, {"GED_USER_DATA_CHANGED_STAMINA 60.000000 0 50"}, 0},
        {"no recovery period", 10, 50, 0, 1000, 0, {}, -7},
        {"a negative period", 10, 50, -5, 1000, 0, {}, -7},
    };
    CGameStateRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        staminaBase(c.stamina, c.limit, c.period, c.secondsAgo);
        // The clock never yields -7, so finding it afterwards shows that a period of zero or less
        // left the count alone.
        player()->setCurrentStaminaCount(-7);
        run.setSurplusTime(c.surplus);
        // One run object serves every row, so the sum is put back to 0 and the single second
        // passed below is exactly enough to fire.
        run.setTimeSum(0);
        run.SendUpdateStaminaEvent(1.0f);
        EXPECT_EQ(delivered(), c.events);
        EXPECT_EQ(player()->getCurrentStaminaCount(), c.count);
    }
}

TEST_F(GameStatesTest, StaminaClockRunsOncePerSecondOfGameTime) {
    CGameStateRun run;
    run.SendUpdateStaminaEvent(5.0f);
    EXPECT_EQ(run.getTimeSum(), 0.0f) << "no player record: the clock does not run";
    staminaBase(10, 50, 300, 0);
    run.SendUpdateStaminaEvent(0.5f);
    EXPECT_EQ(delivered(), Events{});
    run.SendUpdateStaminaEvent(0.5f);
    EXPECT_EQ(delivered().size(), 1u);
    EXPECT_EQ(run.getTimeSum(), 0.0f);
    run.SendUpdateStaminaEvent(2.5f);
    EXPECT_EQ(delivered().size(), 1u) << "at most once per call";
    // One second is taken off and the rest stays: 2.5 - 1 = 1.5.
    EXPECT_EQ(run.getTimeSum(), 1.5f);
    delivered();
    run.setTimeSum(-3.0f);
    run.SendUpdateStaminaEvent(0.5f);
    // -3 + 0.5 is still below zero, so the sum is set to 0 instead of making the clock wait for it
    // to climb back.
    EXPECT_EQ(run.getTimeSum(), 0.0f) << "a sum that became negative restarts from 0";
    run.SendUpdateStaminaEvent(1.0f);
    EXPECT_EQ(delivered().size(), 1u);
}

TEST_F(GameStatesTest, LocalTimeTickDropsTheFraction) {
    CGameStateRun run;
    // The 1.7 s frame ticks once and its 0.7 is lost: kept, it would make 1.2 with the next 0.5
    // and tick there. Instead 0.5 + 0.25 + 0.25 are needed for the next tick. The stamina clock,
    // in contrast, keeps its remainder.
    const std::pair<float, int> frames[] = {{0.5f, 0}, {0.5f, 1}, {1.7f, 1}, {0.5f, 0}, {0.25f, 0}, {0.25f, 1}};
    for (auto [dt, ticks] : frames) {
        run.LocalTimeUpdata(dt);
        EXPECT_EQ(delivered(), Events(size_t(ticks), "GED_LOCAL_TIME_UPDATE")) << dt;
    }
}

TEST_F(GameStatesTest, ForegroundAfterLessThanADayKeepsTheRunState) {
    // The collect item checked below is this number followed by 01, hence 5001. The variable is
    // global, so the test sets it back to 0 at its end.
    PLATFORM_ID = 50;
    clock.setTimeOfDay(double(kNow));
    manager()->ChangeGameState(GameState_Run);
    CGameStateRun* run = state<CGameStateRun>(GameState_Run);
    run->AppEnterBackground();
    EXPECT_EQ(run->getLastClock(), kNow);
    // Throws away the events of entering the run state, so that the empty list expected below
    // speaks only of the return to the foreground.
    delivered();
    // One second short of a day of 86400 s, the longest whole-second absence that keeps the state.
    clock.setTimeOfDay(double(kNow + 86399));
    manager()->AppEnterForeground();
    EXPECT_EQ(manager()->GetCurrGameStateType(), GameState_Run);
    EXPECT_EQ(sentIds(), (std::vector<int>{65})) << "a fresh stamina value";
    EXPECT_NE(user()->GetLastCollectData().find(",5001,"), std::string::npos);
    EXPECT_EQ(run->getLastClock(), kNow + 86399);
    EXPECT_EQ(delivered(), Events{});
    PLATFORM_ID = 0;
}

TEST_F(GameStatesTest, ForegroundAfterADaySendsTheGameToLogin) {
    clock.setTimeOfDay(double(kNow));
    manager()->ChangeGameState(GameState_Run);
    CGameStateRun* run = state<CGameStateRun>(GameState_Run);
    run->AppEnterBackground();
    delivered();
    // Exactly one day already counts as too long.
    clock.setTimeOfDay(double(kNow + 86400));
    manager()->AppEnterForeground();
    EXPECT_EQ(manager()->GetCurrGameStateType(), GameState_Login);
    EXPECT_EQ(delivered(), (Events{"GED_GAME_STATE_LOGIN Enter"}));
    EXPECT_TRUE(sent().empty());
    // The stored time moves on even when the game is sent to login.
    EXPECT_EQ(run->getLastClock(), kNow + 86400);
}

TEST_F(GameStatesTest, ALongRunFollowedByAShortBackgroundKeepsTheRunState) {
    clock.setTimeOfDay(double(kNow));
    manager()->ChangeGameState(GameState_Run);
    delivered();
    // Two days of play, one minute in the background: the one-day rule counts the minute.
    clock.setTimeOfDay(double(kNow + 2 * 86400));
    // Going to the background has to store the time anew. Counted from entering the run state, the
    // absence would be 172860 s, and the game would go to login.
    manager()->AppEnterBackground();
    clock.setTimeOfDay(double(kNow + 2 * 86400 + 60));
    manager()->AppEnterForeground();
    EXPECT_EQ(manager()->GetCurrGameStateType(), GameState_Run);
}

TEST_F(GameStatesTest, RunUpdateDrivesBothClocks) {
    CGameStateRun run;
    staminaBase(10, 50, 300, 0);
    EXPECT_EQ(run.Update(1.0f), 1);
    // The order is checked too: the stamina event comes before the local-time tick. No time has
    // passed since the base, so a full period of 300 s is left.
    EXPECT_EQ(delivered(), (Events{"GED_USER_DATA_CHANGED_STAMINA 300.000000 10 50", "GED_LOCAL_TIME_UPDATE"}));
}

TEST_F(GameStatesTest, CombatAndLoginRecordTheOpenGameItemOnForeground) {
    PLATFORM_ID = 8;
    CGameStateCombat combat;
    CGameStateLogin login;
    combat.AppEnterForeground();
    EXPECT_NE(user()->GetLastCollectData().find(",801,"), std::string::npos);
    // Puts another item last, so that the second check cannot pass on what the combat state
    // recorded.
    user()->AddCollectDataItem(0);
    login.AppEnterForeground();
    EXPECT_NE(user()->GetLastCollectData().find(",801,"), std::string::npos);
    PLATFORM_ID = 0;
}

}  // namespace
