/*
 * Answers the core's platform interfaces by forwarding each call to the handler function that
 * invokes the matching static Java method. installPlatformBridge registers one shell and one file
 * lister, after which calls through those interfaces arrive here.
 */
#include "platform/jni/JniPlatformShell.h"

#include <algorithm>

#include "platform/BasePlatform.h"
#include "platform/jni/PlatformHandlerCalls.h"

namespace cc::jni {

std::string JniPlatformShell::getMacAddress() { return handler::getMacAddress(); }
std::string JniPlatformShell::getPacageInfo() { return handler::getPacageInfo(); }
std::string JniPlatformShell::getAndroidDeviceTypeString() { return handler::getAndroidDeviceTypeString(); }
void JniPlatformShell::updateAPK(const std::string& address) { handler::updateAPK(address); }
void JniPlatformShell::loginGame() { handler::loginGame(); }
void JniPlatformShell::createRole() { handler::createRole(); }
void JniPlatformShell::enterGame() { handler::enterGame(); }
void JniPlatformShell::sendDefaultDataToSdk(const std::string& json) { handler::sendDefaultDataToSdk(json); }
void JniPlatformShell::loginPlatform() { handler::loginPlatform(); }
void JniPlatformShell::checkVersion() { handler::checkVersion(); }
int JniPlatformShell::isVersionMatched() { return handler::isVersionMatched(); }
void JniPlatformShell::enterPlatformUserInfPage() { handler::enterPlatformUserInfPage(); }
void JniPlatformShell::enterPlatformForum() { handler::enterPlatformForum(); }
void JniPlatformShell::openMailWindow(const std::string& json) { handler::openMailWindow(json); }
std::string JniPlatformShell::getAndroidSystemVersionString() { return handler::getAndroidSystemVersionString(); }
std::string JniPlatformShell::getVersion() { return handler::getVersion(); }
void JniPlatformShell::openURL(const std::string& address) { handler::openURL(address); }

bool JniPlatformFiles::list(const std::string& directory, std::vector<std::string>* names) {
    *names = handler::list(directory);
    // Sorting makes the result independent of the order Java returns. The comparison is by bytes,
    // so "10" comes before "9" and "B" before "a".
    std::sort(names->begin(), names->end());
    // An empty listing also counts as success, so callers must look at the names themselves.
    return true;
}

void installPlatformBridge() {
    // Both objects are static because their addresses are handed out and must stay valid after
    // this function returns.
    static JniPlatformShell shell;
    static JniPlatformFiles files;
    BasePlatform::SetDefaultShell(&shell);
    cc::setPlatformFiles(&files);
}

}  // namespace cc::jni
