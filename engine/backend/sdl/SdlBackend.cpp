#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/curl/CurlTransport.h"
#include "engine/backend/sdl/SdlServices.h"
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
    double timeOfDay() override { return system_.timeOfDay(); }
    void advance(double s) { now_ += s; }

private:
    double now_ = 0;
    SystemClock system_;
};

void reloadGL() {
    Renderer& r = *services().renderer;
    r.reinitPrimitives();
    r.invalidateStateCache();
    r.reloadDefaultShaders();
    TextureCache::shared()->reloadAll();
    Director::shared()->setGLDefaultValues();
}

struct Session {
    Options options;
    std::unique_ptr<SdlRenderer> renderer;
    SdlImageDecoder images;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<SdlAudioPlayer> audio;
    CurlTransport http;
    SdlIme ime;
    std::unique_ptr<SdlMessageBox> boxes;

    void install(Clock* clock, SDL_Renderer* sdl) {
        renderer = std::make_unique<SdlRenderer>(sdl, options.zoom);
        text = makeTextRasterizer();
        audio = std::make_unique<SdlAudioPlayer>();
        boxes = std::make_unique<SdlMessageBox>(options.modalBoxes);
        Services s;
        s.clock = clock;
        s.renderer = renderer.get();
        s.text = text.get();
        s.images = &images;
        s.audio = audio.get();
        s.http = &http;
        s.ime = &ime;
        s.messageBox = boxes.get();
        s.writableDir = options.writable;
        s.archivePath = options.apk;
        s.resourceRoot = options.assets;
        installServices(s);
        GLView::shared()->setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    }
};

// Mouse and keyboard → the GL view and the IME dispatcher. False when the run should end.
bool handle(const SDL_Event& e, Application& app, const Options& o, bool& pressed) {
    GLView* view = GLView::shared();
    auto px = [&](int v) { return static_cast<float>(v) / o.zoom; };
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pressed = true;
                view->handleTouchBegan(0, px(e.button.x), px(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed) view->handleTouchMoved(0, px(e.motion.x), px(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pressed) {
                pressed = false;
                view->handleTouchEnded(0, px(e.button.x), px(e.button.y));
            }
            break;
        case SDL_TEXTINPUT: Director::shared()->imeDispatcher()->insertText(e.text.text); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: return false;
                case SDLK_BACKSPACE: Director::shared()->imeDispatcher()->deleteBackward(); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: Director::shared()->imeDispatcher()->insertText("\n"); break;
                case SDLK_F5:
                    if (o.onReload)
                        o.onReload();
                    else
                        reloadGL();
                    break;
                default: break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    if (pressed) {
                        pressed = false;
                        int x = 0, y = 0;
                        SDL_GetMouseState(&x, &y);
                        view->handleTouchCancelled(0, px(x), px(y));
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: app.applicationDidEnterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: app.applicationWillEnterForeground(); break;
                default: break;
            }
            break;
        default: break;
    }
    return true;
}

int runShot(Application& app, Session& session) {
    const Options& o = session.options;
    int w = static_cast<int>(o.width * o.zoom), h = static_cast<int>(o.height * o.zoom);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "cannot make a software renderer: %s\n", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return 1;
    }
    StepClock clock;
    session.install(&clock, sdl);
    int result = app.run();
    if (result == 0) {
        for (int i = 0; i < std::max(o.frames, 1); ++i) {
            clock.advance(Director::shared()->animationInterval());
            Director::shared()->mainLoop();
        }
        if (IMG_SavePNG(surface, o.shot.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s: %s\n", o.shot.c_str(), IMG_GetError());
            result = 1;
        }
    }
    resetAllForTests();  // the scene's textures go before the renderer they live in
    session.renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return result;
}

int runWindow(Application& app, Session& session) {
    const Options& o = session.options;
    int w = static_cast<int>(o.width * o.zoom), h = static_cast<int>(o.height * o.zoom);
    SDL_Window* window = SDL_CreateWindow("cardcore", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!sdl && window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return 1;
    }
    SDL_StopTextInput();  // the keyboard opens when a text field attaches
    SystemClock clock;
    session.install(&clock, sdl);
    int result = app.run();
    bool running = result == 0, pressed = false;
    while (running) {
        Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (running && SDL_PollEvent(&e)) running = handle(e, app, o, pressed);
        Director::shared()->mainLoop();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        double wait = Director::shared()->animationInterval() - spent;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    resetAllForTests();
    session.renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    return result;
}

}  // namespace

bool parseArgs(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &out.width, &out.height) != 2 || out.width <= 0 ||
                out.height <= 0) {
                error = "--size takes WIDTHxHEIGHT";
                return false;
            }
        } else if (arg == "--zoom") {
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
    Uint32 systems = SDL_INIT_EVENTS | (options.shot.empty() ? SDL_INIT_VIDEO : 0);
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    int result;
    {
        Session session;
        session.options = options;
        result = options.shot.empty() ? runWindow(app, session) : runShot(app, session);
        // The application ends the audio player when it is destroyed, which is the caller's.
        session.audio->end();
        installServices(Services{});
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return result;
}

}  // namespace eng::sdl
