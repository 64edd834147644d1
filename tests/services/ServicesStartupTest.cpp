// The audio manager in the running game: scheduled last among the per-frame singletons,
// initialised after the windows, a window's background music on show with its 0.8 s
// cross-fade, background and foreground through the application object, the switches
// read from the user data, and the shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/NativeInit.h"
#include "common/BuildConstants.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/res/UserDefaults.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "platform/services/GameAudioManager.h"
#include "player/UserData.h"
#include "ui/UIWindowManager.h"

namespace {

std::string windowXml() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UIWindow PlatformSize=\"w:640.000000 h:960.000000\">"
           "<UINode Type=\"UICustom\" Name=\"Root\"><Property Name=\"AbsoluteSize\" Value=\"w:640 h:960\"/>"
           "</UINode></UIWindow>\n";
}

// Every window plays the "click" effect when it is initialised and when it is shown, and
// hides itself when asked to close.
std::string windowScript(const std::string& name) {
    return "function " + name + "_Init() Global:PlayEffectWithKey('click') end\n"
           "function " + name + "_OnShow() Global:PlayEffectWithKey('click') end\n"
           "function " + name + "_OnClose() Global:UIHide(Global:GetUIInterface('" + name + "')) end\n";
}

class ServicesStartupTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cc::startupSettings().packageMode = false;
        // Login and Main share group 1 and have music; Dialog has none.
        setArchiveEntry("assets/ui.tab",
                        "#Id\tUIFile\tUIFile169\tScript\tZOrder\tGroup\tExclusiveLevel\tBackgroundMusic\t"
                        "FreeHiddenOnShow\tFreeAllOnExit\r\n"
                        "INT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tSTRING\tINT\tINT\r\n"
                        "1\tLogin.xml\t\tLogin\t1\t1\t0\tlogin.mp3\t0\t0\r\n"
                        "2\tMain.xml\t\tMain\t1\t1\t0\tmain.mp3\t0\t0\r\n"
                        "3\tDialog.xml\t\tDialog\t2\t-1\t0\t\t0\t0\r\n");
        for (const char* name : {"Login", "Main", "Dialog"}) {
            setArchiveEntry(std::string("assets/") + name + ".xml", windowXml());
            setArchiveEntry(std::string("assets/") + name + ".lua", windowScript(name));
        }
        setArchiveEntry("assets/audio.tab", "#Id\tKey\tFile\r\nINT\tSTRING\tSTRING\r\n1\tclick\tclick.wav\r\n");
    }
    void TearDown() override {
        cardcore_shutdown();
        cc::startupSettings() = cc::StartupSettings{};
        EngineFixture::TearDown();
    }

    // Launches the game and runs the two frames of its start-up.
    void launch() {
        eng::Director::shared()->setOpenGLView(nullptr);
        CGameEventSystem::SharedManager()->SetDeliveryObserver([this](const sCommand& command) {
            if (command.data->id == GED_APPLICATION_INITED) inited = true;
        });
        cardcore_native_init(640, 960);
        frames.run(2, 0.25);
        ASSERT_TRUE(inited);
        ASSERT_EQ(boxes.count("Lua Error"), 0);
    }

    void show(int tag) {
        CUIWindowManager* windows = CUIWindowManager::SharedManager();
        windows->UIShow(windows->GetUIInterfaceByTag(tag));
    }

    CGameAudioManager* manager() { return CGameAudioManager::SharedManager(); }

    bool inited = false;
};

TEST_F(ServicesStartupTest, TheAudioManagerIsScheduledLastAndInitialisedAfterTheWindows) {
    launch();
    EXPECT_TRUE(eng::Director::shared()->scheduler()->isUpdateScheduled(manager()));
    EXPECT_EQ(CAppDelegate::nextUpdatePriority(), CAppDelegate::kFirstUpdatePriority + 5);
    // The window scripts' _Init ran before the effect keys were loaded.
    EXPECT_FALSE(audio.called("playEffect"));
    ASSERT_NE(manager()->GetAudioResNameByKey("click"), nullptr);
    show(3);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"playEffect click.wav once 1"});
}

TEST_F(ServicesStartupTest, AWindowStartsItsMusicWhenShownWithA08SecondCrossFade) {
    launch();
    show(3);  // no music of its own
    EXPECT_FALSE(audio.called("playBackgroundMusic"));

    show(1);
    EXPECT_EQ(audio.music, "login.mp3") << "nothing played: at once";
    EXPECT_TRUE(audio.playing);

    show(2);  // closes Login (same group) and fades over to main.mp3
    EXPECT_EQ(manager()->GetFadeTime(), 0.8f);
    EXPECT_EQ(manager()->GetCurrentMusic(), "main.mp3");
    // 0.125 s frames: 0.15625 of the fade each, so login.mp3 reaches 0 in the seventh.
    frames.run(6, 0.125);
    EXPECT_EQ(audio.music, "login.mp3");
    frames.step(0.125);
    EXPECT_EQ(audio.music, "main.mp3");
    frames.run(7, 0.125);
    EXPECT_EQ(manager()->GetFade(), CGameAudioManager::kIdle);
    EXPECT_EQ(audio.volume, 1.0f);

    // Showing Main again changes nothing.
    const size_t calls = audio.calls.size();
    show(2);
    frames.run(2, 0.125);
    EXPECT_EQ(audio.calls.size(), calls);
}

TEST_F(ServicesStartupTest, BackgroundPausesAllSoundAndForegroundResumesWhatIsSwitchedOn) {
    launch();
    show(1);
    CAppDelegate* application = cardcore_application();
    struct Case {
        bool music, effects;
        std::vector<std::string> resumed;
    };
    const Case cases[] = {
        {true, true, {"resumeBackgroundMusic", "resumeAllEffects"}},
        {true, false, {"resumeBackgroundMusic"}},
        {false, true, {"resumeAllEffects"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        manager()->SetBackgroundMusicEnable(c.music);
        manager()->SetEffectEnable(c.effects);
        audio.calls.clear();
        application->applicationDidEnterBackground();
        EXPECT_EQ(audio.calls, (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects"}));
        EXPECT_FALSE(eng::Director::shared()->isAnimating());
        audio.calls.clear();
        application->applicationWillEnterForeground();
        EXPECT_EQ(audio.calls, c.resumed) << c.music << c.effects;
        EXPECT_TRUE(eng::Director::shared()->isAnimating());
    }
}

TEST_F(ServicesStartupTest, ReadingTheUserDataAppliesTheSoundSwitches) {
    // A first run writes the defaults and leaves both switches on.
    CUserData::sharedUserData();
    EXPECT_TRUE(manager()->IsBackgroundMusicEnable());
    EXPECT_TRUE(manager()->IsEffectEnable());
    EXPECT_TRUE(audio.calls.empty());
    CUserData::purgeShared();

    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    defaults->setBoolForKey(CUserData::kKeyBgMusic, false);
    defaults->setBoolForKey(CUserData::kKeySoundEffect, false);
    CUserData::sharedUserData();
    EXPECT_FALSE(manager()->IsBackgroundMusicEnable());
    EXPECT_FALSE(manager()->IsEffectEnable());
    manager()->SetBackgroundMusic("a.mp3", 0.8f);
    manager()->PlayEffect("b.wav", 1);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stopBackgroundMusic release", "stopAllEffects"}));
}

TEST_F(ServicesStartupTest, ShutdownUnschedulesAndReleasesTheAudioManager) {
    launch();
    eng::Scheduler* scheduler = eng::Director::shared()->scheduler();
    CGameAudioManager* first = manager();
    first->retain();  // kept alive here to ask the scheduler about it afterwards
    first->SetEffectEnable(false);
    cardcore_shutdown();
    EXPECT_FALSE(scheduler->isUpdateScheduled(first));
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();
    EXPECT_TRUE(manager()->IsEffectEnable()) << "a new manager";
}

}  // namespace
