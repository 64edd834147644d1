// The SDL services of one desktop run, drawing into a display's frame picture: the renderer,
// SDL_image pictures, TrueType text, SDL text input as the keyboard and, when asked, SDL_mixer
// audio. fill() puts them into the engine's service seams; the caller installs those and,
// before the session ends, installs other services (the engine's textures must not outlive
// the renderer they were made in: purge them first, or leave them unused until exit).
#pragma once

#include "engine/backend/sdl/SdlServices.h"

#include <memory>

namespace eng {
struct Services;
}

namespace eng::sdl {

class SdlDisplay;

class SdlSession {
public:
    SdlSession(SdlDisplay& display, bool withAudio);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Sets the renderer, text, images, keyboard and (with audio) audio of `services`.
    void fill(Services& services);
    SdlRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<SdlRenderer> renderer_;
    SdlImageDecoder images_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<SdlAudioPlayer> audio_;
    SdlIme ime_;
};

}  // namespace eng::sdl
