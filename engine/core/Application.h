// The application object the game derives from: the launch and lifecycle callbacks. run()
// launches once and returns; frames come from the backend calling Director::mainLoop().
// Destroying the application ends the audio player.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently constructed live application, or null.
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Calls applicationDidFinishLaunching once: 0 when it succeeded, 1 otherwise. A second
    // call does nothing and returns the first result.
    int run();
    bool launched() const { return launched_; }

private:
    bool launched_ = false;
    int result_ = 0;
};

}  // namespace eng
