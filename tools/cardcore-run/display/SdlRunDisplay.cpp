/*
 * Draws a run's frames through SDL and saves them as PNG files or shows them in a window. The open
 * function at the end builds and starts the display, and Fill hands the session's services to the
 * engine. BeforeFrame takes the window's events and AfterFrame presents and saves the frame, so
 * both need a successful Start. Finish writes what is still due and may hold the window open, then
 * Close detaches the engine and shuts SDL down.
 */
#include "display/SdlRunDisplay.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "RunEnds.h"
#include "Screens.h"
#include "app/NativeInit.h"
#include "engine/core/Services.h"

namespace cc {

namespace {

bool makeFolder(const std::string& folder, const char* option, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure) return true;
    error = std::string(option) + ": cannot create the folder " + folder + ": " + failure.message();
    return false;
}

// Zero padding makes names sort in number order: 38 at width 6 gives "000038".
std::string numbered(int number, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, number);
    return text;
}

}  // namespace

SdlRunDisplay::~SdlRunDisplay() { Close(); }

bool SdlRunDisplay::Start(const RunOptions& options, std::string& error) {
    options_ = options;
    if (!options.shotsDir.empty() && !makeFolder(options.shotsDir, "--shots", error)) return false;
    if (!options.screensDir.empty() && !makeFolder(options.screensDir, "--screens", error)) return false;
    // The runner handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a window the video subsystem stays off, so a run that only writes pictures needs no
    // desktop.
    if (SDL_Init(SDL_INIT_EVENTS | (options.window ? SDL_INIT_VIDEO : 0)) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set before the later steps that can fail, so that Close, called by the destructor, still
    // quits SDL.
    started_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    eng::sdl::SdlDisplay::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.window = options.window;
    settings.windowZoom = options.zoom;
    settings.title = "cardcore " + std::to_string(options.width) + "x" + std::to_string(options.height);
    display_ = std::make_unique<eng::sdl::SdlDisplay>();
    if (!display_->open(settings, error)) return false;
    session_ = std::make_unique<eng::sdl::SdlSession>(*display_, options.window);
    const int width = options.width, height = options.height;
    // The sizes are captured by value because the callback outlives this call and its options
    // reference.
    requests_.reload = [width, height] { cardcore_native_init(width, height); };
    return true;
}

void SdlRunDisplay::Fill(eng::Services& services) {
    if (session_) session_->fill(services);
}

bool SdlRunDisplay::BeforeFrame() { return display_->pumpEvents(requests_); }

bool SdlRunDisplay::AfterFrame(int framesRun, std::string& error) {
    display_->present();
    // With every at 5, frames 5, 10 and 15 are saved, the first as 000005.png.
    if (!options_.shotsDir.empty() && framesRun % options_.every == 0) {
        std::string file = (std::filesystem::path(options_.shotsDir) / (numbered(framesRun, 6) + ".png")).string();
        if (!display_->savePng(file, error)) return false;
    }
    if (options_.screensDir.empty()) return true;
    std::string name = ScreenName();
    // The old screen is written before the copy below is overwritten, while it still holds that
    // screen's last frame.
    if (name != screen_) {
        if (!LeaveScreen(error)) return false;
        screen_ = name;
        if (!name.empty()) std::printf("[screen] %s\n", name.c_str());
    }
    SDL_Surface* frame = display_->frame();
    // Allocated once with the frame's size and format, since the single memcpy needs equal pitch
    // and height.
    if (!screenFrame_) screenFrame_ = SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, frame->format->format);
    if (screenFrame_) std::memcpy(screenFrame_->pixels, frame->pixels, static_cast<std::size_t>(frame->pitch) * frame->h);
    return true;
}

// Writes nothing when no screen was named or no copy exists. A screen shown again gets a new
// number and file.
bool SdlRunDisplay::LeaveScreen(std::string& error) {
    if (screen_.empty() || !screenFrame_) return true;
    ++screensWritten_;
    std::string file =
        (std::filesystem::path(options_.screensDir) / (numbered(screensWritten_, 2) + "-" + screen_ + ".png")).string();
    return eng::sdl::SdlDisplay::savePng(screenFrame_, file, error);
}

bool SdlRunDisplay::Finish(std::string& error) {
    // The last screen sees no further name change, so its picture is written here.
    if (!options_.screensDir.empty() && !LeaveScreen(error)) return false;
    screen_.clear();
    if (!options_.shot.empty()) {
        if (!display_->savePng(options_.shot, error)) return false;
        std::printf("[shot] %s\n", options_.shot.c_str());
    }
    // A window whose frames have run out keeps showing the last one until it is closed.
    while (display_->hasWindow() && !stopSignal() && display_->pumpEvents(requests_)) {
        display_->present();
        SDL_Delay(30);
    }
    return true;
}

// May run twice, explicitly and from the destructor; the second call finds nothing left to
// release.
void SdlRunDisplay::Close() {
    if (session_) {
        // The engine keeps its textures to the end of the process; only their renderer goes.
        eng::Services services = eng::services();
        services.renderer = nullptr;
        services.text = nullptr;
        services.images = nullptr;
        services.ime = nullptr;
        services.audio = nullptr;
        eng::installServices(services);
    }
    // The session was built on the display, so it goes first.
    session_.reset();
    display_.reset();
    if (screenFrame_) SDL_FreeSurface(screenFrame_);
    screenFrame_ = nullptr;
    if (!started_) return;
    started_ = false;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace cc

cc::RunDisplay* cardcore_run_display_open(const cc::RunOptions* options, std::string* error) {
    auto display = std::make_unique<cc::SdlRunDisplay>();
    // On failure the unique_ptr destroys the half-started display; on success the caller owns it.
    if (!display->Start(*options, *error)) return nullptr;
    return display.release();
}
