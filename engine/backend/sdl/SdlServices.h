// The SDL2 implementations of the engine's seams: a renderer that draws every quad with
// SDL_RenderGeometry, SDL2_image pictures, SDL2_ttf text, SDL2_mixer audio and SDL text
// input as the keyboard. Points map to pixels as (x·csf, frameH − y·csf) × zoom.
#pragma once

#include "engine/audio/AudioPlayer.h"
#include "engine/input/ImeHost.h"
#include "engine/render/Renderer.h"
#include "engine/res/ImageDecoder.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/MessageBox.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng::sdl {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, float zoom) : sdl_(renderer), zoom_(zoom) {}
    ~SdlRenderer() override;

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    TextureId upload(const Image& image) override;
    void release(TextureId texture) override;
    void drawQuad(const QuadCmd& quad) override;
    void setScissor(std::optional<RectI> pixels) override;
    void invalidateStateCache() override { SDL_RenderSetClipRect(sdl_, nullptr); }

    // A point in GL points to a renderer pixel.
    SDL_FPoint toPixels(Vec2 p) const;
    int quadsDrawn() const { return quads_; }

private:
    SDL_Renderer* sdl_;
    float zoom_;
    std::map<TextureId, SDL_Texture*> textures_;
    TextureId nextId_ = 0;
    int quads_ = 0;
};

class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const unsigned char* data, std::size_t size, Image& out) override;
};

// The font that covers Chinese as well as Latin text (Debian's fonts-wqy-microhei).
inline constexpr const char* kMainFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kLatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// TrueType text through SDL_ttf. Fonts by name: "DejaVu Sans" and "Helvetica" are DejaVu
// Sans (the main font when that file is missing); every other name, "Arial" included, is
// the main font, which covers Chinese and Latin text.
class SdlTextRasterizer : public TextRasterizer {
public:
    explicit SdlTextRasterizer(std::string mainFontFile = kMainFontFile);
    ~SdlTextRasterizer() override;
    // Whether the main font opens; without it nothing can be drawn.
    bool usable() { return font("", 12, 0) != nullptr; }
    bool hasFont(const std::string& name) const override;
    Size measure(const std::string& utf8, const FontDesc& font) override;
    Image render(const std::string& utf8, const FontDesc& font, const TextStyle& style, Size dims,
                 Align align) override;
    std::string fileForFont(const std::string& name) const;

private:
    TTF_Font* font(const std::string& name, int size, int outline = 0);
    TTF_Font* open(const std::string& file, int size, int outline);
    std::string mainFontFile_;
    std::map<std::string, std::vector<unsigned char>> fileBytes_;  // the fonts open from these
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

// The desktop's text rasteriser: SDL_ttf with the main font, or, when that font cannot be
// opened, the fixed rasteriser (taking every font name), with one log line.
std::unique_ptr<TextRasterizer> makeTextRasterizer(const std::string& mainFontFile = kMainFontFile);

// Music and effects from the file loader's bytes; volume × 128; effects on mixer channels.
// Without an audio device it keeps its state and makes no sound.
class SdlAudioPlayer : public AudioPlayer {
public:
    SdlAudioPlayer();
    ~SdlAudioPlayer() override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return volume_; }
    unsigned playEffect(const std::string& file, bool loop, unsigned n) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void end() override;

private:
    Mix_Chunk* chunk(const std::string& file);
    bool open_ = false;
    bool playing_ = false;
    float volume_ = 1;
    Mix_Music* music_ = nullptr;
    std::vector<unsigned char> musicBytes_;  // Mix_Music reads from this buffer
    std::map<std::string, Mix_Chunk*> chunks_;
};

class SdlIme : public ImeHost {
public:
    void openKeyboard(int) override { SDL_StartTextInput(); }
    void closeKeyboard() override { SDL_StopTextInput(); }
};

// Message boxes never block the frame loop: they go to standard error as the default sink
// writes them, and only with `modal` to SDL_ShowSimpleMessageBox.
class SdlMessageBox : public StderrMessageBox {
public:
    explicit SdlMessageBox(bool modal) : modal_(modal) {}
    void show(const std::string& title, const std::string& text) override;

private:
    bool modal_;
};

}  // namespace eng::sdl
