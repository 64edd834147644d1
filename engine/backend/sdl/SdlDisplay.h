// Where the desktop's frames go: an off-screen picture drawn by SDL's software renderer (the
// one draw path, so a screenshot is exactly what the window shows), optionally shown in a
// window scaled to fit the desktop, whose mouse, keyboard and focus events become touches,
// keyboard text and the application's background and foreground calls.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace eng::sdl {

class SdlDisplay {
public:
    struct Settings {
        int width = 640, height = 960;  // the frame size in pixels
        float shotZoom = 1;             // picture pixels per frame pixel (the frame picture)
        bool window = false;            // show the frames in a window
        float windowZoom = 0;           // window pixels per frame pixel; 0: fit the desktop
        std::string title = "cardcore";
    };
    // What the window's input asks of its owner besides touches and text.
    struct Requests {
        std::function<void()> reload;  // F5
    };

    SdlDisplay() = default;
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Makes the frame picture and its renderer, and the window when asked (SDL's video
    // system must be initialised for that). False with the reason.
    bool open(const Settings& settings, std::string& error);
    // The renderer the engine draws with (into the frame picture).
    SDL_Renderer* frameRenderer() const { return frameRenderer_; }
    SDL_Surface* frame() const { return frame_; }
    float shotZoom() const { return settings_.shotZoom; }
    bool hasWindow() const { return window_ != nullptr; }
    // Window pixels per frame pixel when the window opened (0 without a window).
    float windowZoom() const { return windowZoom_; }

    // Shows the frame picture in the window, scaled to the window's size (nothing without a
    // window).
    void present();
    // Handles the window's pending events; false once it was closed (or Esc was pressed).
    bool pumpEvents(const Requests& requests);

    // Writes the frame picture (or a copy of one) as a PNG. False with the reason.
    bool savePng(const std::string& path, std::string& error) const;
    static bool savePng(SDL_Surface* picture, const std::string& path, std::string& error);

    // The largest zoom up to 1 at which a frame of this size fits the usable desktop.
    static float fitZoom(int width, int height);

private:
    void handle(const SDL_Event& event, const Requests& requests);
    void enterBackground();
    void enterForeground();

    Settings settings_;
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* frameRenderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    SDL_Texture* windowTexture_ = nullptr;
    float windowZoom_ = 0;
    bool pressed_ = false;     // the left button is down: the one touch is on
    bool background_ = false;  // the application was told it went to the background
    bool closed_ = false;
};

}  // namespace eng::sdl
