/*
 * Owns the picture that frames are drawn into and, when asked, a window that shows it. open()
 * makes the picture with a software renderer and then the window with its own renderer and a
 * streaming texture; present() copies the picture through that texture. pumpEvents() passes each
 * waiting event to handle(), which turns it into touches, keyboard text or lifecycle calls. The
 * flags for the pressed button, the background and the closed window carry state from one event to
 * the next.
 */
#include "engine/backend/sdl/SdlDisplay.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/ImeDispatcher.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

SdlDisplay::~SdlDisplay() {
    // Goes from the dependent to the owner: destroying a renderer also frees its textures, and a
    // renderer needs its window. Parts that open() never reached are null and skipped.
    if (windowTexture_) SDL_DestroyTexture(windowTexture_);
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The frame renderer goes with the engine's renderer, which owns textures made in it;
    // whoever made that one ends it first (see SdlRenderer).
    if (frameRenderer_) SDL_DestroyRenderer(frameRenderer_);
    // Freed after its renderer, which draws straight into this surface.
    if (frame_) SDL_FreeSurface(frame_);
}

float SdlDisplay::fitZoom(int width, int height) {
    SDL_Rect usable{0, 0, 0, 0};
    // Without usable bounds the frame is shown at its own size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    // A little room for the window's title bar and frame.
    float zoom = std::min(usable.w * 0.95f / width, usable.h * 0.95f / height);
    // A 640x960 frame on 1366x728 usable pixels gets min(2.03, 0.72) = 0.72. A larger desktop
    // stops at 1, so the frame is not blown up, and 0.1 is the floor.
    return std::clamp(zoom, 0.1f, 1.0f);
}

bool SdlDisplay::open(const Settings& settings, std::string& error) {
    settings_ = settings;
    // Rounded, and at least one pixel, because a small zoom could otherwise ask for an empty
    // surface.
    int w = std::max(1, static_cast<int>(std::lround(settings.width * settings.shotZoom)));
    int h = std::max(1, static_cast<int>(std::lround(settings.height * settings.shotZoom)));
    // The same pixel format as the window's texture, so present() can copy the rows unconverted.
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    frameRenderer_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    if (!frameRenderer_) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        // A failure here or below leaves what was already made to the destructor.
        return false;
    }
    // Without a window the window members stay null, which is what present() and pumpEvents()
    // test.
    if (!settings.window) return true;

    // The window zoom applies to the picture size, which already contains the shot zoom.
    windowZoom_ = settings.windowZoom > 0 ? settings.windowZoom : fitZoom(w, h);
    int ww = std::max(1, static_cast<int>(std::lround(w * windowZoom_)));
    int wh = std::max(1, static_cast<int>(std::lround(h * windowZoom_)));
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing where there is no accelerated renderer.
    if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (windowRenderer_) windowTexture_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_RGBA32,
                                                            SDL_TEXTUREACCESS_STREAMING, w, h);
    // This one test also covers a missing window renderer, since the texture is only made when
    // there is one.
    if (!windowTexture_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // The frame keeps its proportions in a resized window, and mouse positions come in frame
    // picture pixels.
    SDL_RenderSetLogicalSize(windowRenderer_, w, h);
    SDL_SetTextureScaleMode(windowTexture_, SDL_ScaleModeLinear);
    SDL_StopTextInput();  // the keyboard opens when a text field attaches
    // Fills the window at once, before the first frame is drawn.
    present();
    return true;
}

void SdlDisplay::present() {
    if (!windowRenderer_) return;
    SDL_UpdateTexture(windowTexture_, nullptr, frame_->pixels, frame_->pitch);
    SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
    // The clear paints the bars that appear when the window's proportions differ from the frame's.
    SDL_RenderClear(windowRenderer_);
    SDL_RenderCopy(windowRenderer_, windowTexture_, nullptr, nullptr);
    SDL_RenderPresent(windowRenderer_);
}

bool SdlDisplay::savePng(const std::string& path, std::string& error) const { return savePng(frame_, path, error); }

bool SdlDisplay::savePng(SDL_Surface* picture, const std::string& path, std::string& error) {
    if (!picture || IMG_SavePNG(picture, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + (picture ? IMG_GetError() : "no picture");
        return false;
    }
    return true;
}

bool SdlDisplay::pumpEvents(const Requests& requests) {
    // Nothing can close a display without a window, so this stays true and the caller must count
    // its own frames.
    if (!window_) return !closed_;
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) handle(event, requests);
    return !closed_;
}

void SdlDisplay::enterBackground() {
    // Minimising can bring both a minimised and a focus event. The flag lets the application hear
    // of the change once, and enterForeground() answers only a background that was really entered.
    if (background_) return;
    background_ = true;
    log("SDL window: the focus went, the application enters the background");
    if (Application* app = Application::shared()) app->applicationDidEnterBackground();
}

void SdlDisplay::enterForeground() {
    if (!background_) return;
    background_ = false;
    log("SDL window: the focus came back, the application enters the foreground");
    if (Application* app = Application::shared()) app->applicationWillEnterForeground();
}

// The mouse is the one touch (id 0), in view pixels; the renderer's logical size already
// turned window positions into frame picture pixels.
void SdlDisplay::handle(const SDL_Event& e, const Requests& requests) {
    GLView* view = GLView::shared();
    // Picture pixels back to frame pixels: at a shot zoom of 2, x = 300 is view pixel 150.
    auto px = [&](int v) { return static_cast<float>(v) / settings_.shotZoom; };
    ImeDispatcher* ime = Director::shared()->imeDispatcher();
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons are ignored, and a second press cannot begin the touch again while it
            // is on.
            if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                view->handleTouchBegan(0, px(e.button.x), px(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Without the button a moving mouse is no touch.
            if (pressed_) view->handleTouchMoved(0, px(e.motion.x), px(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release is dropped when its press was not taken or the touch was already cancelled
            // by leaving the window.
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                view->handleTouchEnded(0, px(e.button.x), px(e.button.y));
            }
            break;
        case SDL_TEXTINPUT: ime->insertText(e.text.text); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: closed_ = true; break;
                case SDLK_BACKSPACE: ime->deleteBackward(); break;
                case SDLK_RETURN:
                // SDL sends no text event for Return, so the newline is inserted by hand.
                case SDLK_KP_ENTER: ime->insertText("\n"); break;
                case SDLK_F5:
                    if (requests.reload) requests.reload();
                    break;
                default: break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    // Leaving the window cancels the touch rather than ending it, so it does not
                    // count as a release at the edge.
                    if (pressed_) {
                        pressed_ = false;
                        int x = 0, y = 0;
                        // The leave event carries no position. SDL_GetMouseState answers in window
                        // coordinates, which the logical size does not touch, so they are
                        // converted here before the shot zoom is taken out.
                        SDL_GetMouseState(&x, &y);
                        float lx = 0, ly = 0;
                        SDL_RenderWindowToLogical(windowRenderer_, x, y, &lx, &ly);
                        view->handleTouchCancelled(0, lx / settings_.shotZoom, ly / settings_.shotZoom);
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
                // The window lost its contents; the last picture is shown again without drawing a
                // new frame.
                case SDL_WINDOWEVENT_EXPOSED: present(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace eng::sdl
