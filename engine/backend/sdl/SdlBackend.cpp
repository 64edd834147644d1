/*
 * Runs an application on the desktop from parsed options. run() starts the SDL libraries and opens
 * the display, then runOn() installs the services, starts the application and drives the
 * director's main loop. With a screenshot path it draws a fixed number of frames on a stepped
 * clock and saves a PNG; otherwise it loops in real time until the window closes. The services are
 * objects local to runOn(), so they are uninstalled before it returns, and the display closes
 * before SDL shuts down.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/curl/CurlTransport.h"
#include "engine/backend/sdl/SdlDisplay.h"
#include "engine/backend/sdl/SdlServices.h"
#include "engine/backend/sdl/SdlSession.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/input/ImeDispatcher.h"
#include "engine/res/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng::sdl {
namespace {

// Screenshots run on a clock that moves one animation interval per frame, so they repeat.
class StepClock : public Clock {
public:
    double now() override { return now_; }
    // Only now() is stepped; the time of day stays the real one.
    double timeOfDay() override { return system_.timeOfDay(); }
    void advance(double s) { now_ += s; }

private:
    double now_ = 0;
    SystemClock system_;
};

// The F5 action when the options bring no reload callback. It renews the renderer's own state and
// shaders first, then has the cache reload its textures, and sets the director's GL defaults last.
void reloadGL() {
    Renderer& r = *services().renderer;
    r.reinitPrimitives();
    r.invalidateStateCache();
    r.reloadDefaultShaders();
    TextureCache::shared()->reloadAll();
    Director::shared()->setGLDefaultValues();
}

// Runs the application into the display: N frames on a stepping clock for a screenshot, or
// paced by the wall clock until the window closes.
int runOn(Application& app, const Options& o, SdlDisplay& display) {
    const bool shot = !o.shot.empty();
    // Both clocks and the services below are handed out as plain pointers, so they must live until
    // the empty set is installed at the end.
    StepClock stepClock;
    SystemClock systemClock;
    SdlSession session(display, !shot);
    CurlTransport http;
    SdlMessageBox boxes(o.modalBoxes);
    Services s;
    s.clock = shot ? static_cast<Clock*>(&stepClock) : &systemClock;
    session.fill(s);
    s.http = &http;
    s.messageBox = &boxes;
    s.writableDir = o.writable;
    s.archivePath = o.apk;
    s.resourceRoot = o.assets;
    installServices(s);
    GLView::shared()->setFrameSize(static_cast<float>(o.width), static_cast<float>(o.height));

    // A non-zero result skips both loops but still goes through the clean-up below.
    int result = app.run();
    if (result == 0 && shot) {
        for (int i = 0; i < std::max(o.frames, 1); ++i) {
            // The clock moves before the frame, so the first frame already sees one interval. At
            // 1/60 s, three frames end at 0.05 s however long the drawing took.
            stepClock.advance(Director::shared()->animationInterval());
            Director::shared()->mainLoop();
        }
        std::string error;
        if (!display.savePng(o.shot, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            result = 1;
        }
    } else if (result == 0) {
        SdlDisplay::Requests requests;
        requests.reload = o.onReload ? o.onReload : reloadGL;
        // Events come first, so a frame already reacts to them and none is drawn once the window
        // was closed.
        while (display.pumpEvents(requests)) {
            Uint64 start = SDL_GetPerformanceCounter();
            Director::shared()->mainLoop();
            display.present();
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
            double wait = Director::shared()->animationInterval() - spent;
            // Sleeps for what is left of the interval, cut to whole milliseconds: at 1/60 s with 5
            // ms spent, 11.67 ms becomes 11. A frame that ran over its interval does not sleep,
            // and the lost time is not made up.
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    resetAllForTests();  // the scene's textures go before the renderer they live in
    // Drops the pointers to the local services before those objects go out of scope.
    installServices(Services{});
    return result;
}

}  // namespace

bool parseArgs(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It fails when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--size") {
            // Both numbers must be read: "800x600" gives 2, while "800" gives 1 and is refused.
            // The usage text replaces the error set by value().
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &out.width, &out.height) != 2 || out.width <= 0 ||
                out.height <= 0) {
                error = "--size takes WIDTHxHEIGHT";
                return false;
            }
        } else if (arg == "--zoom") {
            // strtof gives 0 for text that is not a number, so the positive test refuses that as
            // well.
            if (!value(v) || (out.zoom = std::strtof(v.c_str(), nullptr)) <= 0) {
                error = "--zoom takes a positive number";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v) || (out.frames = std::atoi(v.c_str())) <= 0) {
                error = "--frames takes a positive count";
                return false;
            }
        } else if (arg == "--shot") {
            if (!value(out.shot)) return false;
        } else if (arg == "--writable") {
            if (!value(out.writable)) return false;
        } else if (arg == "--apk") {
            if (!value(out.apk)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assets)) return false;
        } else if (arg == "--modal-boxes") {
            out.modalBoxes = true;
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    return true;
}

int run(Application& app, const Options& options) {
    // A screenshot needs no video system, so it also runs on a machine without a screen.
    Uint32 systems = SDL_INIT_EVENTS | (options.shot.empty() ? SDL_INIT_VIDEO : 0);
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    // Stays 1 when the display cannot open. The block below ends the display's life before
    // SDL_Quit, as its renderers and window need SDL to be freed.
    int result = 1;
    {
        SdlDisplay display;
        SdlDisplay::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.window = options.shot.empty();
        // One option sets two different zooms. With 640x960 and --zoom 0.5, a shot is drawn as a
        // 320x480 picture, while a window still gets the full picture and only shows it in
        // 320x480. Zero leaves a shot at its default of 1 and lets a window fit the desktop.
        if (settings.window)
            settings.windowZoom = options.zoom;
        else if (options.zoom > 0)
            settings.shotZoom = options.zoom;
        std::string error;
        if (display.open(settings, error))
            result = runOn(app, options, display);
        else
            std::fprintf(stderr, "%s\n", error.c_str());
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return result;
}

}  // namespace eng::sdl
