/*
 * Builds the SDL services of one run and lends them out as plain pointers, so the session must
 * outlive every use of a Services it filled.
 */
#include "engine/backend/sdl/SdlSession.h"

#include "engine/backend/sdl/SdlDisplay.h"
#include "engine/core/Services.h"

namespace eng::sdl {

SdlSession::SdlSession(SdlDisplay& display, bool withAudio)
    : renderer_(std::make_unique<SdlRenderer>(display.frameRenderer(), display.shotZoom())),
      text_(makeTextRasterizer()) {
    if (withAudio) audio_ = std::make_unique<SdlAudioPlayer>();
}

SdlSession::~SdlSession() {
    if (audio_) audio_->end();
}

void SdlSession::fill(Services& services) {
    services.renderer = renderer_.get();
    services.text = text_.get();
    services.images = &images_;
    services.ime = &ime_;
    // Without audio, the pointer already in `services` stays as it was.
    if (audio_) services.audio = audio_.get();
}

}  // namespace eng::sdl
