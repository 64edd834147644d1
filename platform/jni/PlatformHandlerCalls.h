// The platform handler's static Java methods, one C++ function each, for the platform bridge
// and the other modules that talk to the channel SDK. Each runs on the render thread; a
// method the shell lacks is logged and skipped (strings empty, numbers 0, lists empty).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cc::jni {

enum class HandlerMethod {
    LoginPlatform,
    CheckVersion,
    IsVersionMatched,
    EnterPlatformUserInfPage,
    EnterPlatformForum,
    OpenMailWindow,
    CreateRole,
    EnterGame,
    GetMacAddress,
    GetPacageInfo,
    GetAndroidDeviceTypeString,
    GetAndroidSystemVersionString,
    GetVersion,
    UpdateAPK,
    LoginGame,
    OpenURL,
    SendDefaultDataToSdk,
    List,
    Count
};

struct HandlerMethodInfo {
    HandlerMethod method;
    const char* name;       // the Java method's name
    const char* signature;  // its JNI signature
};

// Every method, in HandlerMethod order.
const std::vector<HandlerMethodInfo>& handlerMethods();
const HandlerMethodInfo& handlerMethod(HandlerMethod method);

namespace handler {
void loginPlatform();
void checkVersion();
int isVersionMatched();
void enterPlatformUserInfPage();
void enterPlatformForum();
void openMailWindow(const std::string& json);
void createRole();
void enterGame();
std::string getMacAddress();
std::string getPacageInfo();
std::string getAndroidDeviceTypeString();
std::string getAndroidSystemVersionString();
std::string getVersion();
void updateAPK(const std::string& address);
void loginGame();
void openURL(const std::string& address);
void sendDefaultDataToSdk(const std::string& json);
std::vector<std::string> list(const std::string& directory);
}  // namespace handler

}  // namespace cc::jni
