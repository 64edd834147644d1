// The pictures and the window of a cardcore-run run: SDL's software renderer draws every frame
// into one picture, which --shot, --shots and --screens write as PNG files and --window shows
// (so a screenshot is what the window showed). The drawing lives in a module of its own,
// loaded only when one of these options is given: a run without them neither starts nor
// loads SDL and its libraries, and the frames are drawn by the engine's null renderer.
#pragma once

#include <memory>
#include <string>

#include "RunOptions.h"

namespace eng {
struct Services;
}

namespace cc {

class RunDisplay {
public:
    virtual ~RunDisplay() = default;
    // Whether the options ask for a picture or the window.
    static bool Wanted(const RunOptions& options);

    // Loads the display module, starts SDL and makes the frame picture (and the window).
    // Null with the reason.
    static std::unique_ptr<RunDisplay> Open(const RunOptions& options, std::string& error);

    // Puts the renderer, text, pictures, keyboard (and the window's sound) into `services`.
    virtual void Fill(eng::Services& services) = 0;

    // Before a frame: the window's input. False once the window was closed.
    virtual bool BeforeFrame() = 0;
    // After the frame that made `framesRun` frames: shows it, writes the shots due and
    // follows the screens. False with the reason when a file cannot be written.
    virtual bool AfterFrame(int framesRun, std::string& error) = 0;
    // After the last frame: the --shot picture and the last screen; a window then keeps the
    // last frame until it is closed (or a stop signal comes). False with the reason when a
    // file cannot be written.
    virtual bool Finish(std::string& error) = 0;
    // Ends SDL; the engine's services go back to their defaults first.
    virtual void Close() = 0;
};

}  // namespace cc

// The module's one entry point: a started display, or null with the reason in `error`.
extern "C" cc::RunDisplay* cardcore_run_display_open(const cc::RunOptions* options, std::string* error);
