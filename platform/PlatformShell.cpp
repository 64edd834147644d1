/*
 * Takes the place of the channel shell on the desktop: a call becomes one log line and returns at
 * once. Nothing here answers back into BasePlatform, so after loginPlatform the login result has
 * to be delivered by a separate call to LoginPlatformResultCB. JSON and addresses are handed to
 * the log as they came.
 */
#include "platform/PlatformShell.h"

#include "engine/base/Log.h"

namespace cc {

void DesktopPlatformShell::updateAPK(const std::string& address) {
    eng::log("platform: updateAPK %s", address.c_str());
}
void DesktopPlatformShell::loginGame() { eng::log("platform: loginGame"); }
void DesktopPlatformShell::createRole() { eng::log("platform: createRole"); }
void DesktopPlatformShell::enterGame() { eng::log("platform: enterGame"); }
void DesktopPlatformShell::sendDefaultDataToSdk(const std::string& json) {
    eng::log("platform: sendDefaultDataToSdk %s", json.c_str());
}
void DesktopPlatformShell::loginPlatform() { eng::log("platform: loginPlatform"); }
void DesktopPlatformShell::checkVersion() { eng::log("platform: checkVersion"); }
void DesktopPlatformShell::enterPlatformUserInfPage() { eng::log("platform: enterPlatformUserInfPage"); }
void DesktopPlatformShell::enterPlatformForum() { eng::log("platform: enterPlatformForum"); }
void DesktopPlatformShell::openMailWindow(const std::string& json) {
    eng::log("platform: openMailWindow %s", json.c_str());
}
void DesktopPlatformShell::openURL(const std::string& address) { eng::log("platform: openURL %s", address.c_str()); }

}  // namespace cc
