/*
 * Calls the shell's static Java methods through one table that pairs each HandlerMethod with its
 * Java name and JNI signature. The small functions in the handler namespace pick an entry and a
 * C++ return type, and the call template looks up the row and passes it to JavaCalls.
 */
#include "platform/jni/PlatformHandlerCalls.h"

#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/ShellClasses.h"

namespace cc::jni {

const std::vector<HandlerMethodInfo>& handlerMethods() {
    // Rows must stay in enum order, because handlerMethod finds them by position. In a signature
    // the brackets hold the parameters and the return type follows: "()V" takes nothing and
    // returns nothing, while the last row takes a String and returns a String array.
    static const std::vector<HandlerMethodInfo> methods = {
        {HandlerMethod::LoginPlatform, "loginPlatform", "()V"},
        {HandlerMethod::CheckVersion, "checkVersion", "()V"},
        {HandlerMethod::IsVersionMatched, "isVersionMatched", "()I"},
        {HandlerMethod::EnterPlatformUserInfPage, "enterPlatformUserInfPage", "()V"},
        {HandlerMethod::EnterPlatformForum, "enterPlatformForum", "()V"},
        {HandlerMethod::OpenMailWindow, "openMailWindow", "(Ljava/lang/String;)V"},
        {HandlerMethod::CreateRole, "createRole", "()V"},
        {HandlerMethod::EnterGame, "enterGame", "()V"},
        {HandlerMethod::GetMacAddress, "getMacAddress", "()Ljava/lang/String;"},
        {HandlerMethod::GetPacageInfo, "getPacageInfo", "()Ljava/lang/String;"},
        {HandlerMethod::GetAndroidDeviceTypeString, "getAndroidDeviceTypeString", "()Ljava/lang/String;"},
        {HandlerMethod::GetAndroidSystemVersionString, "getAndroidSystemVersionString", "()Ljava/lang/String;"},
        {HandlerMethod::GetVersion, "getVersion", "()Ljava/lang/String;"},
        {HandlerMethod::UpdateAPK, "updateAPK", "(Ljava/lang/String;)V"},
        {HandlerMethod::LoginGame, "loginGame", "()V"},
        {HandlerMethod::OpenURL, "openURL", "(Ljava/lang/String;)V"},
        {HandlerMethod::SendDefaultDataToSdk, "sendDefaultDataToSdk", "(Ljava/lang/String;)V"},
        {HandlerMethod::List, "list", "(Ljava/lang/String;)[Ljava/lang/String;"},
    };
    return methods;
}

// GetMacAddress has the value 8 and so selects the ninth row. There is no range check: Count is
// one past the last row and must not be passed.
const HandlerMethodInfo& handlerMethod(HandlerMethod method) {
    return handlerMethods()[static_cast<std::size_t>(method)];
}

namespace {
// R and the arguments must agree with the row's signature, as the compiler cannot compare them
// with the text: void goes with V, int with I, std::string with a String and a vector of strings
// with a String array.
template <class R, class... Args>
R call(HandlerMethod method, const Args&... args) {
    const HandlerMethodInfo& info = handlerMethod(method);
    return eng::jni::JavaCalls::callStatic<R>(eng::jni::kPlatformHandlerClass, info.name, info.signature, args...);
}
}  // namespace

namespace handler {
void loginPlatform() { call<void>(HandlerMethod::LoginPlatform); }
void checkVersion() { call<void>(HandlerMethod::CheckVersion); }
// The Java method returns an int rather than a boolean, so its value is passed on unchanged.
int isVersionMatched() { return call<int>(HandlerMethod::IsVersionMatched); }
void enterPlatformUserInfPage() { call<void>(HandlerMethod::EnterPlatformUserInfPage); }
void enterPlatformForum() { call<void>(HandlerMethod::EnterPlatformForum); }
void openMailWindow(const std::string& json) { call<void>(HandlerMethod::OpenMailWindow, json); }
void createRole() { call<void>(HandlerMethod::CreateRole); }
void enterGame() { call<void>(HandlerMethod::EnterGame); }
std::string getMacAddress() { return call<std::string>(HandlerMethod::GetMacAddress); }
std::string getPacageInfo() { return call<std::string>(HandlerMethod::GetPacageInfo); }
std::string getAndroidDeviceTypeString() { return call<std::string>(HandlerMethod::GetAndroidDeviceTypeString); }
std::string getAndroidSystemVersionString() {
    return call<std::string>(HandlerMethod::GetAndroidSystemVersionString);
}
std::string getVersion() { return call<std::string>(HandlerMethod::GetVersion); }
void updateAPK(const std::string& address) { call<void>(HandlerMethod::UpdateAPK, address); }
void loginGame() { call<void>(HandlerMethod::LoginGame); }
void openURL(const std::string& address) { call<void>(HandlerMethod::OpenURL, address); }
void sendDefaultDataToSdk(const std::string& json) { call<void>(HandlerMethod::SendDefaultDataToSdk, json); }
// Adding a method takes an enum value before Count, a table row at the same position and a
// function like this one.
std::vector<std::string> list(const std::string& directory) {
    return call<std::vector<std::string>>(HandlerMethod::List, directory);
}
}  // namespace handler

}  // namespace cc::jni
