// The display of cardcore-run drawn by SDL's software renderer: the frame picture, its PNG
// files and the window. Built into the display module, which only a run that asks for
// pictures or the window loads.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "RunDisplay.h"
#include "engine/backend/sdl/SdlDisplay.h"
#include "engine/backend/sdl/SdlSession.h"

namespace cc {

class SdlRunDisplay final : public RunDisplay {
public:
    ~SdlRunDisplay() override;

    // Starts SDL and makes the frame picture (and the window). False with the reason.
    bool Start(const RunOptions& options, std::string& error);

    void Fill(eng::Services& services) override;
    bool BeforeFrame() override;
    bool AfterFrame(int framesRun, std::string& error) override;
    bool Finish(std::string& error) override;
    void Close() override;

private:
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
