// Against a shell whose classes declare only the natives: every static call the library makes
// is logged as a JNI error naming the method and skipped, with the default result, and the
// natives still work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JniFixture.h"
#include "app/NativeInit.h"
#include "common/Method.h"
#include "common/PlatformFiles.h"
#include "engine/backend/jni/ShellServices.h"
#include "engine/core/Director.h"
#include "platform/BasePlatform.h"
#include "platform/VXCCAPI.h"
#include "platform/jni/PlatformHandlerCalls.h"
#include "player/PlayerData.h"
#include "player/UserData.h"

namespace {

namespace handler = cc::jni::handler;

// Checks both directions of the JNI boundary when the Java side lacks its static methods. Four
// tests call out from C++, through the handler functions, the engine's shell services or the
// platform bridge, and expect a logged error, a default result and no pending exception. The last
// two call in through the natives, which have to work as usual. The fixture adds nothing to
// JniFixture and only gives the tests their own suite name.
class BareShellTest : public JniFixture {};

TEST_F(BareShellTest, EveryHandlerMethodIsLoggedAndSkipped) {
    handler::loginPlatform();
    handler::checkVersion();
    EXPECT_EQ(handler::isVersionMatched(), 0);
    handler::enterPlatformUserInfPage();
    handler::enterPlatformForum();
    handler::openMailWindow("{}");
    handler::createRole();
    handler::enterGame();
    EXPECT_EQ(handler::getMacAddress(), "");
    EXPECT_EQ(handler::getPacageInfo(), "");
    EXPECT_EQ(handler::getAndroidDeviceTypeString(), "");
    EXPECT_EQ(handler::getAndroidSystemVersionString(), "");
    EXPECT_EQ(handler::getVersion(), "");
    handler::updateAPK("http://update.example/");
    handler::loginGame();
    handler::openURL("http://help.example/");
    handler::sendDefaultDataToSdk("{}");
    EXPECT_TRUE(handler::list("res").empty());

    // Walks the library's own method table, so a method added there fails this test until a call
    // to it is added above. The expected line is the name followed directly by the signature.
    for (const auto& info : cc::jni::handlerMethods()) {
        std::string line = std::string("JNI error: cannot find static method ") + info.name + info.signature;
        EXPECT_TRUE(logs.contains(line)) << line;
    }
    // A failed method lookup leaves a NoSuchMethodError pending in JNI, and most JNI calls are not
    // allowed until it is cleared.
    jvm::expectNoException("the missing methods");
    EXPECT_TRUE(jvm::recordedCalls().empty());
}

TEST_F(BareShellTest, TheSecondCallOfAMissingMethodIsLoggedAgain) {
    handler::loginPlatform();
    handler::loginPlatform();
    // Counts lines instead of asking whether one exists: a lookup that remembered the miss and
    // stayed silent would give 1.
    int lines = 0;
    for (const std::string& line : logs.lines)
        if (line.find("cannot find static method loginPlatform") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2);
}

TEST_F(BareShellTest, MessageBoxesAndTheKeyboardAreLoggedAndSkipped) {
    eng::jni::shellMessageBox()->show("title", "text");
    eng::jni::setKeyboardVisible(true);
    // These two calls do not go through the handler functions, so their names and signatures are
    // written out here.
    EXPECT_TRUE(logs.contains("cannot find static method showMessageBox(Ljava/lang/String;Ljava/lang/String;)V"));
    EXPECT_TRUE(logs.contains("cannot find static method setKeyboardVisible(Z)V"));
    jvm::expectNoException("the missing methods");
}

TEST_F(BareShellTest, TheBridgeLogsAndSkipsEveryMissingMethodWithTheDefaults) {
    BasePlatform* platform = BasePlatform::sharedPlatform();
    // Comes before the role calls, since the loop below expects a line for every handler method,
    // those for roles included.
    platform->setPlatFormType(200102600);  // the channel that hears of roles
    platform->login();
    platform->checkVersion();
    EXPECT_FALSE(platform->isVersionMatched());
    platform->enterCenter();
    platform->enterForum();
    platform->ShowSendMailDlg("1", "name");
    platform->SendGameRegisterToSDK();
    platform->SendGameEnterToSDK();
    EXPECT_EQ(platform->getMacAddress(), "");
    EXPECT_EQ(VXCCAPI::sharedInstance()->getProductBundleIdentifier(), "");
    EXPECT_EQ(VXCCAPI::sharedInstance()->getDeviceTypeString(), "");
    EXPECT_EQ(VXCCAPI::sharedInstance()->getSystemVersionString(), "");
    EXPECT_EQ(platform->getVersionString(), "");
    platform->updateAPK("http://update.example/");
    platform->loginGame();
    platform->openURL("http://help.example/");
    platform->sendDefaultDataToSdk("{}");
    // The list starts with an entry so that the check below proves it was emptied; a list that
    // began empty would pass even if the call never touched it.
    std::vector<std::string> names = {"stale"};
    cc::platformFiles()->list("res", &names);
    EXPECT_TRUE(names.empty());

    for (const auto& info : cc::jni::handlerMethods()) {
        std::string line = std::string("JNI error: cannot find static method ") + info.name + info.signature;
        EXPECT_TRUE(logs.contains(line)) << line;
    }
    jvm::expectNoException("the missing methods");
    EXPECT_TRUE(jvm::recordedCalls().empty());
    // Drops shared instances used above, so that a later test in the same process does not start
    // with them.
    VXCCAPI::purgeShared();
    CMethod::purgeImpl();
}

TEST_F(BareShellTest, TheBridgesNativesWorkAllTheSame) {
    jclass handler = jvm::findClass("cardcore/shell/PlatformHandler");
    // The order matters: the platform information sets the channel, the login result sets the
    // user, and getGameData then has to report that user.
    jint configured = jvm::env()->CallStaticIntMethod(
        handler, jvm::staticMethod("cardcore/shell/PlatformHandler", "SetPlatformInfo", "(Ljava/lang/String;)I"),
        jvm::ascii(R"({"MainChannelId":"200100300"})"));
    jint logined = jvm::env()->CallStaticIntMethod(
        handler,
        jvm::staticMethod("cardcore/shell/PlatformHandler", "LoginPlatformResultCB", "(Ljava/lang/String;)I"),
        jvm::ascii(R"({"memberId":"5"})"));
    auto data = static_cast<jstring>(jvm::env()->CallStaticObjectMethod(
        handler, jvm::staticMethod("cardcore/shell/PlatformHandler", "getGameData", "()Ljava/lang/String;")));
    // Checked before the results are used, because a return value means nothing while an exception
    // is pending.
    jvm::expectNoException("the natives");
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(logined, 1);
    EXPECT_EQ(BasePlatform::sharedPlatform()->getPlatFormType(), 200100300);
    EXPECT_EQ(BasePlatform::sharedPlatform()->getUin(), 5);
    // An ASSERT, because GetStringUTFChars must not be given a null string.
    ASSERT_NE(data, nullptr);
    const char* chars = jvm::env()->GetStringUTFChars(data, nullptr);
    // Copied before the release below, after which the characters may no longer be read.
    const std::string json = chars;
    jvm::env()->ReleaseStringUTFChars(data, chars);
    EXPECT_NE(json.find(R"("MAC":"")"), std::string::npos) << json;  // no MAC from this shell
    EXPECT_NE(json.find(R"("UIN":"5")"), std::string::npos) << json;
    CPlayerData::PurgeShared();
    CUserData::purgeShared();
    CMethod::purgeImpl();
}

TEST_F(BareShellTest, TheNativesWorkAllTheSame) {
    // Clears any view left on the shared director, so that nativeInit starts without one.
    eng::Director::shared()->setOpenGLView(nullptr);
    callVoid("cardcore/shell/GameRenderer", "nativeInit", "(II)V", 640, 960);
    EXPECT_NE(cardcore_application(), nullptr);
    // Taken after nativeInit, so only the two rendered frames are counted.
    unsigned before = eng::Director::shared()->frameCount();
    render(2);
    EXPECT_EQ(eng::Director::shared()->frameCount(), before + 2);
}

}  // namespace
