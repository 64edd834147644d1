// The static methods of the shell's platform handler class that the core calls, as one
// interface: the JNI bridge calls Java, the desktop shell answers from its settings and
// writes a log line for every call that would reach the channel SDK.
#pragma once

#include <string>

namespace cc {

class PlatformShell {
public:
    virtual ~PlatformShell() = default;

    virtual std::string getMacAddress() = 0;
    virtual std::string getPacageInfo() = 0;
    virtual std::string getAndroidDeviceTypeString() = 0;
    virtual void updateAPK(const std::string& address) = 0;
    virtual void loginGame() = 0;
    virtual void createRole() = 0;
    virtual void enterGame() = 0;
    virtual void sendDefaultDataToSdk(const std::string& json) = 0;

    // A shell that lacks these behaves like a shell without the Java method: nothing
    // happens, a string is empty and the version does not match.
    virtual void loginPlatform() {}
    virtual void checkVersion() {}
    virtual int isVersionMatched() { return 0; }
    virtual void enterPlatformUserInfPage() {}
    virtual void enterPlatformForum() {}
    virtual void openMailWindow(const std::string& /*json*/) {}
    virtual std::string getAndroidSystemVersionString() { return {}; }
    // The application's version text.
    virtual std::string getVersion() { return {}; }
    virtual void openURL(const std::string& /*address*/) {}
};

// The shell of the desktop and of the tests.
class DesktopPlatformShell : public PlatformShell {
public:
    struct Settings {
        std::string macAddress = "000000000000";
        std::string packageInfo = "cardcore.desktop";
        std::string deviceType = "desktop";
        std::string systemVersion = "desktop";
        std::string version = "2.5.1.0";
        int versionMatched = 1;
    };

    std::string getMacAddress() override { return settings.macAddress; }
    std::string getPacageInfo() override { return settings.packageInfo; }
    std::string getAndroidDeviceTypeString() override { return settings.deviceType; }
    std::string getAndroidSystemVersionString() override { return settings.systemVersion; }
    std::string getVersion() override { return settings.version; }
    int isVersionMatched() override { return settings.versionMatched; }
    void updateAPK(const std::string& address) override;
    void loginGame() override;
    void createRole() override;
    void enterGame() override;
    void sendDefaultDataToSdk(const std::string& json) override;
    void loginPlatform() override;
    void checkVersion() override;
    void enterPlatformUserInfPage() override;
    void enterPlatformForum() override;
    void openMailWindow(const std::string& json) override;
    void openURL(const std::string& address) override;

    Settings settings;
};

}  // namespace cc
