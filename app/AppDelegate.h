// The application object: builds the running game when the engine has launched (director
// settings, the empty scene with the UI root layer, the game-state manager and its logo,
// the per-frame singletons in their fixed order), and reacts to background and foreground.
#pragma once

#include "engine/base/Object.h"
#include "engine/core/Application.h"

class CAppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Schedules the object's per-frame update at the next priority (from -1024 upwards),
    // so the order of these calls is the order of the updates within every frame.
    static void PushScheduler(eng::Object* object);

    static constexpr int kFirstUpdatePriority = -1024;
    static int nextUpdatePriority() { return s_nUpdatePriority; }
    static void resetUpdatePriority() { s_nUpdatePriority = kFirstUpdatePriority; }

private:
    static int s_nUpdatePriority;
};
