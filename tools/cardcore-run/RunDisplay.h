// The pictures and the window of a cardcore-run run: SDL's software renderer draws every frame
// into one picture, which --shot, --shots and --screens write as PNG files and --window shows
// (so a screenshot is what the window showed). Without any of these options nothing of SDL is
// started and the frames are drawn by the engine's null renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "RunOptions.h"
#include "engine/backend/sdl/SdlDisplay.h"
#include "engine/backend/sdl/SdlSession.h"

namespace eng {
struct Services;
}

namespace cc {

class RunDisplay {
public:
    ~RunDisplay();
    // Whether the options ask for a picture or the window.
    static bool Wanted(const RunOptions& options);

    // Starts SDL and makes the frame picture (and the window). False with the reason.
    bool Open(const RunOptions& options, std::string& error);
    // Puts the renderer, text, pictures, keyboard (and the window's sound) into `services`.
    void Fill(eng::Services& services);

    // Before a frame: the window's input. False once the window was closed.
    bool BeforeFrame();
    // After the frame that made `framesRun` frames: shows it, writes the shots due and
    // follows the screens. False with the reason when a file cannot be written.
    bool AfterFrame(int framesRun, std::string& error);
    // After the last frame: the --shot picture and the last screen; a window then keeps the
    // last frame until it is closed (or a stop signal comes). False with the reason when a
    // file cannot be written.
    bool Finish(std::string& error);
    // Ends SDL; the engine's services go back to their defaults first.
    void Close();

private:
    // The shown windows' script names by z-order, joined by "+"; empty when none is shown.
    static std::string ScreenName();
    bool LeaveScreen(std::string& error);

    RunOptions options_;
    bool started_ = false;
    std::unique_ptr<eng::sdl::SdlDisplay> display_;
    std::unique_ptr<eng::sdl::SdlSession> session_;
    eng::sdl::SdlDisplay::Requests requests_;
    // --screens: the screen shown and a copy of its last frame.
    std::string screen_;
    SDL_Surface* screenFrame_ = nullptr;
    int screensWritten_ = 0;
};

}  // namespace cc
