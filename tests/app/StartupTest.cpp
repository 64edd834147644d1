// The start-up frame sequence: launch with the logo, the first frame only shows it, the
// second initialises every subsystem and raises GED_APPLICATION_INITED (or shows the
// channel logo, which raises it after more than a second).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLaunchFixture.h"
#include "app/AppDelegate.h"
#include "app/GameStateManager.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/NotificationCenter.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "res/PackageAccess.h"
#include "res/keys/KeyMaterial.h"
#include "ui/UIWindowManager.h"

namespace {

// A JPEG of the given size, as far as a header reader looks: SOI, SOF0, EOI.
std::string fakeJpeg(int width, int height) {
    std::string bytes = "\xFF\xD8\xFF\xC0";
    // Height comes before width, each as two bytes with the high one first: 640 is 0x02 0x80 and
    // 960 is 0x03 0xC0. The casts keep the low eight bits, so a size must fit in 16 bits.
    unsigned char sof[] = {0x00, 0x11, 0x08, static_cast<unsigned char>(height >> 8),
                           static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
                           static_cast<unsigned char>(width), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    // The length is passed explicitly because the array contains zero bytes, which would end a
    // plain C string early.
    bytes.append(reinterpret_cast<const char*>(sof), sizeof sof);
    return bytes + "\xFF\xD9";
}

// Counts frames from launch and notes the number of the frame in which each GED_APPLICATION_INITED
// arrives. A test can then check with one comparison both when the event came and that it came
// once: {2} means a single delivery, in the second frame.
class StartupTest : public apptest::GameLaunchFixture {
protected:
    // Launches the game and records in which frame each GED_APPLICATION_INITED arrived.
    void launch() {
        launchGame([this] { initedFrames.push_back(frame); });
    }

    void stepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so an event delivered during the first step is noted as
            // frame 1; 0 would mean it came during the launch itself.
            ++frame;
            frames.step(0.25);
        }
    }

    // Null when there is no root layer as well as when it has no such child, so the tests can read
    // null as "not on screen".
    eng::Node* rootChild(int tag) {
        eng::Layer* root = CUIWindowManager::SharedManager()->GetUIRootLayer();
        return root ? root->getChildByTag(tag) : nullptr;
    }

    int frame = 0;
    std::vector<int> initedFrames;
};

TEST_F(StartupTest, LogoGetsOneFrameThenEverythingInitialisesInTheSecond) {
    // The picture must be in the archive before the launch, because the launch itself puts the
    // logo on the root layer.
    setArchiveEntry("assets/logo.jpg", fakeJpeg(640, 960));
    launch();
    ASSERT_NE(cardcore_application(), nullptr);
    eng::Director* director = eng::Director::shared();
    // Follows from the 38 frames per second of CGameDeviceConfig.
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1.0 / 38);
    EXPECT_FALSE(director->displayStats());
    EXPECT_FLOAT_EQ(director->contentScaleFactor(), 1.0f);
    ASSERT_NE(rootChild(CGameStateManager::kGameLogoTag), nullptr);
    EXPECT_EQ(rootChild(CGameStateManager::kGameLogoTag)->children().size(), 1u);  // the label
    EXPECT_TRUE(CGameStateManager::m_bLogoShowFlag);

    stepFrames(1);
    // The first frame lowers the flag but initialises nothing and leaves the logo up, so the
    // picture is on screen before the second frame does the work.
    EXPECT_FALSE(CGameStateManager::m_bLogoShowFlag);
    EXPECT_FALSE(CGameStateManager::m_bGameInited);
    EXPECT_NE(rootChild(CGameStateManager::kGameLogoTag), nullptr);

    stepFrames(1);
    EXPECT_TRUE(CGameStateManager::m_bGameInited);
    EXPECT_EQ(rootChild(CGameStateManager::kGameLogoTag), nullptr);
    EXPECT_EQ(initedFrames, std::vector<int>{2});

    // Ten further frames show that the event is not raised again. The current type stays -1
    // because initialisation selects no game state by itself.
    stepFrames(10);
    EXPECT_EQ(initedFrames, std::vector<int>{2});
    EXPECT_EQ(CGameStateManager::SharedManager()->GetCurrGameStateType(), -1);
}

// With no picture there is nothing to show first, so the flag is never raised and frame 1
// initialises at once. The two extra frames would reveal a second delivery.
TEST_F(StartupTest, WithoutALogoPictureTheSubsystemsInitialiseInTheFirstFrame) {
    launch();
    EXPECT_EQ(rootChild(CGameStateManager::kGameLogoTag), nullptr);
    EXPECT_FALSE(CGameStateManager::m_bLogoShowFlag);
    stepFrames(3);
    EXPECT_EQ(initedFrames, std::vector<int>{1});
}

TEST_F(StartupTest, ChannelLogoDelaysInitedUntilItHasBeenShownForMoreThanASecond) {
    setArchiveEntry("assets/logo.jpg", fakeJpeg(640, 960));
    setArchiveEntry("assets/qihoo360logo.jpg", fakeJpeg(640, 960));
    // Set before the launch, since the channel number decides which logo file is looked for; this
    // one maps to the file added above.
    BasePlatform::sharedPlatform()->setPlatFormType(200100300);
    launch();
    stepFrames(2);
    // The subsystems are ready in frame 2 as usual and the game logo has given way to the
    // channel's; only the event is held back.
    EXPECT_TRUE(CGameStateManager::m_bGameInited);
    EXPECT_NE(rootChild(CGameStateManager::kChannelLogoTag), nullptr);
    EXPECT_EQ(rootChild(CGameStateManager::kGameLogoTag), nullptr);
    EXPECT_TRUE(initedFrames.empty());
    // 0.25 s per frame from frame 3: 1.0 s after frame 6 is not yet more than a second.
    stepFrames(4);
    EXPECT_TRUE(initedFrames.empty());
    // Frame 7 brings the shown time to 1.25 s, the first value above one second, so the event
    // arrives there. Steps of 0.25 add up without rounding, which keeps this limit exact. Frames 8
    // to 11 check that it is not repeated.
    stepFrames(5);
    EXPECT_EQ(initedFrames, std::vector<int>{7});
    EXPECT_EQ(rootChild(CGameStateManager::kChannelLogoTag), nullptr);
}

TEST_F(StartupTest, PackageModeReadsResourcesFromTheArchivesPackage) {
    std::string error;
    // The key material is loaded before the package is built; if that fails, the test stops here
    // with the loader's message.
    ASSERT_TRUE(cc::loadKeyMaterial(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys", &error))
        << error;
    // The channel logo is only in the package, which is only in the archive.
    std::string picture = writeFile("src/qihoo360logo.jpg", fakeJpeg(640, 960));
    std::string package = rootDir + "/data.dat";
    // packageCreate receives the index by pointer, and the file is then added with whatever value
    // the variable holds after that call.
    int keyIndex = cc::packageKeyIndex();
    ASSERT_EQ(packageCreate(package.c_str(), &keyIndex), 1);
    ASSERT_TRUE(packageAddFile(package.c_str(), "qihoo360logo.jpg", picture.c_str(), true, true, keyIndex));
    // The finished package is read back from disk and placed in the archive, where the launched
    // game has to find it.
    setArchiveEntry("assets/data.dat", readDisk(package));
    setArchiveEntry("assets/logo.jpg", fakeJpeg(640, 960));
    // SetUp switched package mode off, so it is switched on here, before the launch reads it;
    // TearDown restores the default settings.
    cc::startupSettings().packageMode = true;
    BasePlatform::sharedPlatform()->setPlatFormType(200100300);
    launch();
    stepFrames(2);
    // Seeing this logo proves the package was opened and read, as no plain archive entry holds the
    // picture.
    EXPECT_NE(rootChild(CGameStateManager::kChannelLogoTag), nullptr);
    EXPECT_TRUE(eng::testing::EngineFixture::readDisk(writableDir + "data.dat").size() > 0);  // working copy
}

TEST_F(StartupTest, ChannelLogoFilesByChannel) {
    EXPECT_STREQ(ChannelLogoFile(200100300), "qihoo360logo.jpg");
    EXPECT_STREQ(ChannelLogoFile(200102600), "ppslogo.jpg");
    EXPECT_NE(ChannelLogoFile(200100600), nullptr);
    // Null stands for a channel without a logo of its own, in which case start-up does not wait
    // for one.
    EXPECT_EQ(ChannelLogoFile(200100100), nullptr);
    EXPECT_EQ(ChannelLogoFile(0), nullptr);
}

TEST_F(StartupTest, PerFrameSingletonsAreScheduledInTheirFixedOrder) {
    launch();
    eng::Scheduler* scheduler = eng::Director::shared()->scheduler();
    EXPECT_TRUE(scheduler->isUpdateScheduled(CGameStateManager::SharedManager()));
    EXPECT_TRUE(scheduler->isUpdateScheduled(CUIWindowManager::SharedManager()));
    EXPECT_TRUE(scheduler->isUpdateScheduled(CGameEventSystem::SharedManager()));
    // Events raised by the state manager's update reach the scripts in the same frame:
    // the event system runs after it.
    stepFrames(1);
    // There is no logo, so the state manager initialises in frame 1. Had the event system run
    // before it in the frame, the event would have waited until frame 2.
    EXPECT_EQ(initedFrames, std::vector<int>{1});
}

TEST_F(StartupTest, SecondNativeInitOnlyReloadsGraphics) {
    setArchiveEntry("assets/logo.jpg", fakeJpeg(640, 960));
    launch();
    stepFrames(2);
    // Taken after start-up has finished, so that any increase comes from the second init.
    int uploadsBefore = renderer.uploads;
    CAppDelegate* first = cardcore_application();
    int notified = 0;
    auto observer = eng::NotificationCenter::shared()->addObserver(
        nullptr, "event_come_to_foreground", [&](eng::Object*) { ++notified; });
    // The size differs from the launch's 640x960 on purpose: the width checked below must still be
    // 640.
    cardcore_native_init(1280, 720);
    EXPECT_EQ(cardcore_application(), first);
    EXPECT_EQ(notified, 1);
    // Comparing the whole list checks the order of the three calls too, and that none is repeated.
    EXPECT_EQ(renderer.resetCalls,
              (std::vector<std::string>{"reinitPrimitives", "invalidateStateCache", "reloadDefaultShaders"}));
    EXPECT_GT(renderer.uploads, uploadsBefore);  // the logo's texture was uploaded again
    EXPECT_EQ(eng::GLView::shared()->frameSize().width, 640.0f);  // the frame size is kept
    // Still the one delivery from the launch: a second init must not start the game over.
    EXPECT_EQ(initedFrames, std::vector<int>{2});
    // The observer's lambda refers to the local counter, so it has to be removed before the test
    // returns.
    eng::NotificationCenter::shared()->removeObserver(observer);
}

TEST_F(StartupTest, BackgroundStopsFramesAndForegroundResumesThem) {
    launch();
    // Without a logo the game is initialised by the first of these frames, so the pause is tested
    // on a game already running.
    stepFrames(2);
    cardcore_application()->applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::shared()->isAnimating());
    cardcore_application()->applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::shared()->isAnimating());
}

}  // namespace
