// The platform bridge over JNI: the shell interface and the directory listing answered by
// the static methods of the shell's platform handler class, installed when Java loads the
// library.
#pragma once

#include <string>
#include <vector>

#include "common/PlatformFiles.h"
#include "platform/PlatformShell.h"

namespace cc::jni {

class JniPlatformShell : public cc::PlatformShell {
public:
    std::string getMacAddress() override;
    std::string getPacageInfo() override;
    std::string getAndroidDeviceTypeString() override;
    void updateAPK(const std::string& address) override;
    void loginGame() override;
    void createRole() override;
    void enterGame() override;
    void sendDefaultDataToSdk(const std::string& json) override;
    void loginPlatform() override;
    void checkVersion() override;
    int isVersionMatched() override;
    void enterPlatformUserInfPage() override;
    void enterPlatformForum() override;
    void openMailWindow(const std::string& json) override;
    std::string getAndroidSystemVersionString() override;
    std::string getVersion() override;
    void openURL(const std::string& address) override;
};

// The shell's "list": a missing method or folder gives no names.
class JniPlatformFiles : public cc::PlatformFiles {
public:
    bool list(const std::string& directory, std::vector<std::string>* names) override;
};

// Makes both the ones in force: the shell of every BasePlatform from now on, and the
// directory listing.
void installPlatformBridge();

}  // namespace cc::jni
