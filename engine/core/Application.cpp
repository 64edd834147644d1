/*
 * Registers the newest application as the shared one and guards the launch so that it happens
 * once.
 */
#include "engine/core/Application.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Services.h"

namespace eng {
namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    services().audio->end();
    if (g_application == this) g_application = nullptr;
}

Application* Application::shared() { return g_application; }

int Application::run() {
    if (launched_) return result_;
    // Set before the callback, so a nested run() returns 0 instead of launching again.
    launched_ = true;
    result_ = applicationDidFinishLaunching() ? 0 : 1;
    return result_;
}

}  // namespace eng
