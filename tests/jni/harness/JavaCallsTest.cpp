// Calls from the library into the shell: every static method of the platform handler with
// its arguments and results, the engine's message box and keyboard calls, strings both ways
// as UTF-16, a Java method that throws, and a call from a thread the JVM does not know.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "JniFixture.h"
#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/JniStrings.h"
#include "engine/backend/jni/ShellClasses.h"
#include "engine/backend/jni/ShellServices.h"
#include "engine/ui/MessageBox.h"
#include "platform/jni/PlatformHandlerCalls.h"

namespace {

using Calls = std::vector<std::vector<std::string>>;
using cc::jni::HandlerMethod;
namespace handler = cc::jni::handler;

class JavaCallsTest : public JniFixture {};

// Runs one handler method with a fixed argument where it takes one.
void callHandler(HandlerMethod method) {
    // There is no default label, so a compiler that warns about unhandled enumerators points out a
    // new method that has no call here. Results are dropped: the test using this reads the shell's
    // recorder instead.
    switch (method) {
        case HandlerMethod::LoginPlatform: handler::loginPlatform(); break;
        case HandlerMethod::CheckVersion: handler::checkVersion(); break;
        case HandlerMethod::IsVersionMatched: handler::isVersionMatched(); break;
        case HandlerMethod::EnterPlatformUserInfPage: handler::enterPlatformUserInfPage(); break;
        case HandlerMethod::EnterPlatformForum: handler::enterPlatformForum(); break;
        case HandlerMethod::OpenMailWindow: handler::openMailWindow("{\"friendId\":\"7\"}"); break;
        case HandlerMethod::CreateRole: handler::createRole(); break;
        case HandlerMethod::EnterGame: handler::enterGame(); break;
        case HandlerMethod::GetMacAddress: handler::getMacAddress(); break;
        case HandlerMethod::GetPacageInfo: handler::getPacageInfo(); break;
        case HandlerMethod::GetAndroidDeviceTypeString: handler::getAndroidDeviceTypeString(); break;
        case HandlerMethod::GetAndroidSystemVersionString: handler::getAndroidSystemVersionString(); break;
        case HandlerMethod::GetVersion: handler::getVersion(); break;
        case HandlerMethod::UpdateAPK: handler::updateAPK("http://update.example/a.apk"); break;
        case HandlerMethod::LoginGame: handler::loginGame(); break;
        case HandlerMethod::OpenURL: handler::openURL("http://help.example/"); break;
        case HandlerMethod::SendDefaultDataToSdk: handler::sendDefaultDataToSdk("{\"level\":\"3\"}"); break;
        case HandlerMethod::List: handler::list("res/ui"); break;
        case HandlerMethod::Count: break;
    }
}

TEST_F(JavaCallsTest, EveryHandlerMethodReachesTheShellWithItsArguments) {
    // Each row is the method name followed by its arguments. The rows follow the order of
    // handlerMethods(), and the arguments repeat those in callHandler, so a change in either place
    // needs one here.
    const Calls expected = {
        {"loginPlatform"},
        {"checkVersion"},
        {"isVersionMatched"},
        {"enterPlatformUserInfPage"},
        {"enterPlatformForum"},
        {"openMailWindow", "{\"friendId\":\"7\"}"},
        {"createRole"},
        {"enterGame"},
        {"getMacAddress"},
        {"getPacageInfo"},
        {"getAndroidDeviceTypeString"},
        {"getAndroidSystemVersionString"},
        {"getVersion"},
        {"updateAPK", "http://update.example/a.apk"},
        {"loginGame"},
        {"openURL", "http://help.example/"},
        {"sendDefaultDataToSdk", "{\"level\":\"3\"}"},
        {"list", "res/ui"},
    };
    // Catches an enumerator added without a table row, or the reverse, before the longer
    // comparison below.
    ASSERT_EQ(cc::jni::handlerMethods().size(), static_cast<size_t>(HandlerMethod::Count));
    for (const auto& info : cc::jni::handlerMethods()) callHandler(info.method);
    EXPECT_EQ(jvm::recordedCalls(), expected);
    EXPECT_FALSE(logs.contains("JNI error"));
}

TEST_F(JavaCallsTest, ResultsComeBackFromTheShell) {
    jvm::setInt("isVersionMatched", 1);
    jvm::setString("getMacAddress", jvm::stringOf(U"00:11:22:AA:BB:CC"));
    // U+6E38 and U+620F lie above U+07FF, so each takes three bytes in UTF-8: E6 B8 B8 and E6 88
    // 8F.
    jvm::setString("getPacageInfo", jvm::stringOf(U"cardcore.\u6E38\u620F"));
    EXPECT_EQ(handler::isVersionMatched(), 1);
    EXPECT_EQ(handler::getMacAddress(), "00:11:22:AA:BB:CC");
    EXPECT_EQ(handler::getPacageInfo(), "cardcore.\xE6\xB8\xB8\xE6\x88\x8F");
    // Nothing set: the shell returns null, which reads as an empty string and a 0.
    EXPECT_EQ(handler::getAndroidDeviceTypeString(), "");
    // A second answer after the 1 shows that the shell is asked again and the first result is not
    // kept.
    jvm::setInt("isVersionMatched", 0);
    EXPECT_EQ(handler::isVersionMatched(), 0);
}

TEST_F(JavaCallsTest, ListReturnsEveryElementOfALongArray) {
    // Longer than the call's local frame: each element's reference must be let go.
    std::vector<std::string> files;
    // The numbered names, file0.png to file199.png, make a lost, repeated or misplaced element
    // show up in the comparison.
    for (int i = 0; i < 200; ++i) files.push_back("file" + std::to_string(i) + ".png");
    jvm::setArray("list", files);
    EXPECT_EQ(handler::list("res"), files);
    // This is a real array of length zero, a different case from the null that the shell returns
    // when nothing is set.
    jvm::setArray("list", {});
    EXPECT_TRUE(handler::list("res").empty());
}

TEST_F(JavaCallsTest, TextsCrossAsUtf16EmojiIntactInvalidBytesReplaced) {
    struct Case {
        std::string utf8;
        std::u32string javaSees;
    };
    // Valid sequences must arrive as one code point: F0 9F 98 80 is U+1F600, which Java holds as
    // the pair D83D DE00. JNI's NewStringUTF expects modified UTF-8, which has no four-byte form,
    // so such text needs a conversion to UTF-16. Bad input gives one U+FFFD for each byte, not one
    // for each broken sequence: ED A0 80 would decode to the surrogate D800, and becomes three.
    const Case cases[] = {
        {"plain", U"plain"},
        {"\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
        {"\xF0\x9F\x98\x80 \xF0\x9F\x8E\xB4", U"\U0001F600 \U0001F3B4"},
        {"\xB0\xA1\xB0\xA2", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // GBK bytes: one U+FFFD each
        {"a\xE4\xB8", U"a\uFFFD\uFFFD"},                    // a cut-off sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // an overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
    };
    for (const Case& c : cases) handler::openURL(c.utf8);
    // The loop below uses the index of a case as the index of its recorded call, so the counts
    // have to agree first.
    ASSERT_EQ(jvm::recordedCalls().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(jvm::recordedArgCodePoints(static_cast<int>(i), 0), jvm::codePointsOf(cases[i].javaSees)) << i;
}

TEST_F(JavaCallsTest, JavaTextsComeBackAsUtf8LoneSurrogatesReplaced) {
    struct Case {
        std::u32string java;
        std::string utf8;
    };
    const Case cases[] = {
        {U"\U0001F600x", "\xF0\x9F\x98\x80x"},
        {U"\u00FF\u0800\uFFFF", "\xC3\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {std::u32string(1, char32_t(0xD83D)) + U"x", "\xEF\xBF\xBDx"},  // a high surrogate alone
        {U"x" + std::u32string(1, char32_t(0xDE00)), "x\xEF\xBF\xBD"},  // a low surrogate alone
    };
    for (const Case& c : cases) {
        jvm::setString("getMacAddress", jvm::stringOf(c.java));
        EXPECT_EQ(handler::getMacAddress(), c.utf8) << jvm::codePointsOf(c.java);
    }
}

TEST_F(JavaCallsTest, MessageBoxesAndTheKeyboardReachTheRenderersStatics) {
    eng::jni::shellMessageBox()->show("Lua Error", "bad \xB0\xA1 \xF0\x9F\x98\x80");
    eng::jni::setKeyboardVisible(true);
    eng::jni::setKeyboardVisible(false);
    const Calls calls = jvm::recordedCalls();
    // Stops the test before calls[0] to calls[2] are read from a shorter list.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0][0], "showMessageBox");
    EXPECT_EQ(calls[0][1], "Lua Error");
    // The text is compared by code points: "bad " is 62 61 64 20, the bytes B0 and A1 give one
    // FFFD each, then come the space and the emoji.
    EXPECT_EQ(jvm::recordedArgCodePoints(0, 1), "62 61 64 20 FFFD FFFD 20 1F600");
    EXPECT_EQ(calls[1], (std::vector<std::string>{"setKeyboardVisible", "true"}));
    EXPECT_EQ(calls[2], (std::vector<std::string>{"setKeyboardVisible", "false"}));
}

TEST_F(JavaCallsTest, AMethodThatThrowsIsLoggedAndGivesTheDefault) {
    jvm::throwFrom("getMacAddress");
    jvm::throwFrom("isVersionMatched");
    jvm::throwFrom("loginPlatform");
    // With a text set as well, the empty result below can only come from the exception, not from a
    // null answer.
    jvm::setString("getMacAddress", jvm::ascii("never returned"));
    EXPECT_EQ(handler::getMacAddress(), "");
    EXPECT_EQ(handler::isVersionMatched(), 0);
    handler::loginPlatform();
    EXPECT_TRUE(logs.contains("JNI error: getMacAddress threw java.lang.IllegalStateException: shell failure"));
    EXPECT_TRUE(logs.contains("JNI error: loginPlatform threw"));
    // An exception left pending by the library would still be there now and would upset the calls
    // that follow.
    jvm::expectNoException("after the failing calls");
    // The next call works as usual.
    handler::checkVersion();
    EXPECT_EQ(jvm::recordedCalls().back(), (std::vector<std::string>{"checkVersion"}));
}

TEST_F(JavaCallsTest, AMissingMethodOrClassIsLoggedAndSkipped) {
    using eng::jni::JavaCalls;
    // The tests above go through the handler functions; this one calls the layer beneath with
    // names of its own choosing. The template argument decides the default: an empty string for
    // std::string and 0 for int.
    EXPECT_EQ(JavaCalls::callStatic<std::string>(eng::jni::kPlatformHandlerClass, "noSuchMethod",
                                                 "()Ljava/lang/String;"),
              "");
    EXPECT_TRUE(logs.contains("JNI error: cannot find static method noSuchMethod()Ljava/lang/String;"));
    // The right name with the wrong signature is missing too.
    EXPECT_EQ(JavaCalls::callStatic<int>(eng::jni::kPlatformHandlerClass, "isVersionMatched", "()Z"), 0);
    EXPECT_TRUE(logs.contains("cannot find static method isVersionMatched()Z"));
    // A missing class is reported apart from a missing method: the line ends with the reason, and
    // the void call simply returns.
    JavaCalls::callStatic<void>("cardcore/shell/NoSuchClass", "loginPlatform", "()V");
    EXPECT_TRUE(logs.contains("cannot find static method loginPlatform()V: its class was not found"));
    jvm::expectNoException("after the missing methods");
    EXPECT_TRUE(jvm::recordedCalls().empty());
}

TEST_F(JavaCallsTest, ACallFromAThreadTheJvmDoesNotKnowIsSkipped) {
    // The starting text differs from the default, so an empty string afterwards proves that the
    // call returned and its result was assigned.
    std::string result = "unset";
    std::thread worker([&] { result = handler::getMacAddress(); });
    // The join comes before the result and the log are read, so the two threads do not touch them
    // at once.
    worker.join();
    EXPECT_EQ(result, "");
    EXPECT_TRUE(logs.contains("JNI error: getMacAddress from a thread not attached to the JVM"));
    EXPECT_TRUE(jvm::recordedCalls().empty());
}

}  // namespace
