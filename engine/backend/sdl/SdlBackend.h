// The desktop entry of the engine: parses the runner's options, installs the SDL services,
// runs the application in a window (or renders N frames into a PNG with no window at all)
// and feeds it mouse, keyboard and lifecycle events. A runner executable calls run().
#pragma once

#include <functional>
#include <string>

namespace eng {
class Application;
}

namespace eng::sdl {

struct Options {
    int width = 640, height = 960;  // the frame size in pixels (--size WxH)
    float zoom = 0;                 // output pixels per frame pixel (--zoom); 0: a window fits
                                    // the desktop, a shot is the frame size
    std::string shot;               // --shot out.png: render --frames N frames, save, exit
    int frames = 1;
    std::string writable;           // --writable DIR
    std::string apk;                // --apk FILE.zip
    std::string assets;             // --assets DIR
    bool modalBoxes = false;        // --modal-boxes
    // F5: the native init's reload path; null runs the engine's GL reset steps.
    std::function<void()> onReload;
};

// Reads the options above; unknown arguments are an error. False with the reason.
bool parseArgs(int argc, char** argv, Options& out, std::string& error);

// Runs the application to the end; the process exit code.
int run(Application& app, const Options& options);

}  // namespace eng::sdl
