// Against a shell whose classes declare only the natives: every static call the library makes
// is logged as a JNI error naming the method and skipped, with the default result, and the
// natives still work.
#include <gtest/gtest.h>

#include <string>

#include "JniFixture.h"
#include "app/NativeInit.h"
#include "engine/core/Director.h"
#include "engine/backend/jni/ShellServices.h"
#include "platform/jni/PlatformHandlerCalls.h"

namespace {

namespace handler = cc::jni::handler;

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
    handler::updateAPK("http://update.example/");
    handler::loginGame();
    handler::openURL("http://help.example/");
    handler::sendDefaultDataToSdk("{}");
    EXPECT_TRUE(handler::list("res").empty());

    for (const auto& info : cc::jni::handlerMethods()) {
        std::string line = std::string("JNI error: cannot find static method ") + info.name + info.signature;
        EXPECT_TRUE(logs.contains(line)) << line;
    }
    jvm::expectNoException("the missing methods");
    EXPECT_TRUE(jvm::recordedCalls().empty());
}

TEST_F(BareShellTest, TheSecondCallOfAMissingMethodIsLoggedAgain) {
    handler::loginPlatform();
    handler::loginPlatform();
    int lines = 0;
    for (const std::string& line : logs.lines)
        if (line.find("cannot find static method loginPlatform") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2);
}

TEST_F(BareShellTest, MessageBoxesAndTheKeyboardAreLoggedAndSkipped) {
    eng::jni::shellMessageBox()->show("title", "text");
    eng::jni::setKeyboardVisible(true);
    EXPECT_TRUE(logs.contains("cannot find static method showMessageBox(Ljava/lang/String;Ljava/lang/String;)V"));
    EXPECT_TRUE(logs.contains("cannot find static method setKeyboardVisible(Z)V"));
    jvm::expectNoException("the missing methods");
}

TEST_F(BareShellTest, TheNativesWorkAllTheSame) {
    eng::Director::shared()->setOpenGLView(nullptr);
    callVoid("cardcore/shell/GameRenderer", "nativeInit", "(II)V", 640, 960);
    EXPECT_NE(cardcore_application(), nullptr);
    unsigned before = eng::Director::shared()->frameCount();
    render(2);
    EXPECT_EQ(eng::Director::shared()->frameCount(), before + 2);
}

}  // namespace
