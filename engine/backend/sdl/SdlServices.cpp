/*
 * Implements the engine's drawing, picture decoding, text, sound and message box services with SDL
 * and its companion libraries. Pictures and rendered text pass through the engine's RGBA image
 * type; the renderer turns such images into textures kept by id and draws quads from them,
 * flipping the engine's upward y axis. Fonts, font files and sound effects are cached on first
 * use, failures included, so a missing file is not tried again. Data read by SDL from memory has
 * to outlive its reader, which decides several of the orders of freeing here.
 */
#include "engine/backend/sdl/SdlServices.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/res/FileUtils.h"
#include "engine/text/FixedRasterizer.h"
#include "engine/text/Utf8.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng::sdl {
namespace {

// Invalid bytes become U+FFFD, so SDL_ttf always gets valid UTF-8.
std::string cleanUtf8(const std::string& text) {
    // Valid text goes back unchanged; only broken text is decoded and encoded again.
    if (isValidUtf8(text)) return text;
    std::string out;
    for (char32_t c : decodeUtf8(text)) appendUtf8(out, c);
    return out;
}

// Copies a surface into an RGBA8 image (straight alpha, rows top down).
bool toImage(SDL_Surface* surface, Image& out) {
    // A null surface is accepted, so a failed decode or text rendering can be passed straight in.
    // The caller keeps ownership of the surface.
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch can be wider than its pixels, while the image
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

// Draws src onto dst at (x, y), blending straight alpha.
void blend(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        // Parts of src that fall outside dst are cut off, so callers may place it partly or wholly
        // outside.
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = &src.rgba[(static_cast<std::size_t>(sy) * src.width + sx) * 4];
            uint8_t* d = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            const int sa = s[3], da = d[3];
            if (sa == 0) continue;
            // An opaque source hides what is below it, and an empty target has no colour to mix
            // in; both take the source pixel as it is.
            if (sa == 255 || da == 0) {
                std::memcpy(d, s, 4);
                continue;
            }
            // Straight alpha: out = (s·sa + d·da·(1 − sa)) / oa, all in 0..255 steps.
            const int dWeight = da * (255 - sa) / 255, oa = sa + dWeight;
            // oa is at least sa, which is above 0 here, so the division is defined. Colour 200 at
            // alpha 128 over an opaque 100: dWeight = 127, oa = 255, and (25600 + 12700) / 255 =
            // 150.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * dWeight) / oa);
            d[3] = static_cast<uint8_t>(oa);
        }
    }
}

}  // namespace

// --- renderer ---
SdlRenderer::~SdlRenderer() {
    // Runs while the SDL renderer still exists, since destroying that would free its textures too.
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
}

void SdlRenderer::beginFrame(Color4B clear) {
    // The count of drawn quads starts again with each frame.
    quads_ = 0;
    // A clip rectangle left by the last frame must not cut this frame's quads.
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
}

void SdlRenderer::endFrame() { SDL_RenderPresent(sdl_); }

TextureId SdlRenderer::upload(const Image& image) {
    if (!image.valid()) return kNoTexture;
    SDL_Texture* texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        log("SDL: cannot create a %dx%d texture: %s", image.width, image.height, SDL_GetError());
        return kNoTexture;
    }
    if (image.hasPixels()) {
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    } else {
        // A picture known only by its size shows as a white box.
        std::vector<uint8_t> white(static_cast<std::size_t>(image.width) * image.height * 4, 255);
        SDL_UpdateTexture(texture, nullptr, white.data(), image.width * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Ids count up and a released one is not handed out again, so a stale id finds no texture
    // instead of a wrong one.
    textures_[++nextId_] = texture;
    return nextId_;
}

void SdlRenderer::release(TextureId id) {
    auto it = textures_.find(id);
    // An unknown id, or one released before, is ignored.
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    // Points become frame pixels, then picture pixels, with y turned from upward to downward. At
    // scale factor 2, frame height 960 and zoom 0.5, the point (100, 50) lands on (100, 430).
    float csf = Director::shared()->contentScaleFactor();
    float frameH = GLView::shared()->frameSize().height;
    return {p.x * csf * zoom_, (frameH - p.y * csf) * zoom_};
}

void SdlRenderer::drawQuad(const QuadCmd& quad) {
    auto it = textures_.find(quad.texture);
    // A quad whose texture is missing or was released is skipped and not counted.
    if (it == textures_.end()) return;
    SDL_Texture* texture = it->second;
    // The blend mode belongs to the SDL texture, so it is set for every quad: the same texture may
    // be drawn both ways.
    SDL_SetTextureBlendMode(texture, quad.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixels(quad.corners[i]);
        // The colour multiplies the texture's own, and the opacity goes in as the vertex alpha.
        v[i].color = {quad.color.r, quad.color.g, quad.color.b, quad.opacity};
        v[i].tex_coord = {quad.uv[i].x, quad.uv[i].y};
    }
    // Corners: bottom-left, bottom-right, top-left, top-right.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    // The two triangles share the edge from corner 1 to corner 2. Only quads SDL accepts are
    // counted.
    if (SDL_RenderGeometry(sdl_, texture, v, 4, indices, 6) == 0) ++quads_;
}

void SdlRenderer::setScissor(std::optional<RectI> pixels) {
    if (!pixels) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // The rectangle comes in frame pixels measured from the bottom, while SDL wants its top edge:
    // with height 960 and zoom 1, y = 100 and height 200 give a top of 660.
    float frameH = GLView::shared()->frameSize().height;
    SDL_Rect r{static_cast<int>(pixels->x * zoom_),
               static_cast<int>((frameH - static_cast<float>(pixels->y + pixels->height)) * zoom_),
               static_cast<int>(pixels->width * zoom_), static_cast<int>(pixels->height * zoom_)};
    SDL_RenderSetClipRect(sdl_, &r);
}

// --- pictures ---
bool SdlImageDecoder::decode(const unsigned char* data, std::size_t size, Image& out) {
    if (!data || size == 0) return false;
    // The stream only points at the caller's bytes. IMG_Load_RW closes it, whether or not the
    // decoding works, because of the 1.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return false;
    bool ok = toImage(surface, out);
    SDL_FreeSurface(surface);
    return ok;
}

// --- text ---
SdlTextRasterizer::SdlTextRasterizer(std::string mainFontFile) : mainFontFile_(std::move(mainFontFile)) {
    // TTF_Init counts its calls, so it is skipped when the library is already running.
    if (!TTF_WasInit()) TTF_Init();
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // The fonts read from the bytes in fileBytes_, a member that is destroyed only after this body
    // has closed them. A null entry is a remembered failure.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

std::string SdlTextRasterizer::fileForFont(const std::string& name) const {
    return name == "DejaVu Sans" || name == "Helvetica" ? kLatinFontFile : mainFontFile_;
}

bool SdlTextRasterizer::hasFont(const std::string& name) const {
    // True as well when only the main font's file can be opened, matching the fallback in font().
    // The file is merely opened, not parsed.
    for (const std::string& file : {fileForFont(name), mainFontFile_}) {
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            std::fclose(f);
            return true;
        }
    }
    return false;
}

TTF_Font* SdlTextRasterizer::open(const std::string& file, int size, int outline) {
    auto key = std::make_tuple(file, size, outline);
    auto it = fonts_.find(key);
    // This may be null: an earlier failure for the same file, size and outline.
    if (it != fonts_.end()) return it->second;
    // The file is read once and every size opens from memory: FreeType then never goes
    // back to the disk for a glyph.
    auto bytes = fileBytes_.find(file);
    if (bytes == fileBytes_.end()) {
        std::vector<unsigned char> data;
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            unsigned char chunk[65536];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) data.insert(data.end(), chunk, chunk + n);
            std::fclose(f);
        }
        // A file that could not be read is stored as empty bytes, so the disk is not asked again.
        // Open fonts point into this buffer, so the entry must stay unchanged while they live.
        bytes = fileBytes_.emplace(file, std::move(data)).first;
    }
    TTF_Font* font = nullptr;
    if (!bytes->second.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
        // The 1 hands the stream over to the font, which closes it in TTF_CloseFont.
        font = TTF_OpenFontRW(rw, 1, size);
        // Each outline width has a font of its own: changing it would empty the glyph cache.
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;  // a failure is remembered too, so it is tried once
    return font;
}

TTF_Font* SdlTextRasterizer::font(const std::string& name, int size, int outline) {
    // Sizes that round to zero or below are raised to 1.
    size = std::max(size, 1);
    std::string file = fileForFont(name);
    if (TTF_Font* f = open(file, size, outline)) return f;
    // When the name's own file fails, the main font stands in; null means that this failed too.
    return file == mainFontFile_ ? nullptr : open(mainFontFile_, size, outline);
}

std::unique_ptr<TextRasterizer> makeTextRasterizer(const std::string& mainFontFile) {
    auto ttf = std::make_unique<SdlTextRasterizer>(mainFontFile);
    // Otherwise the caller still gets a working rasteriser, so a missing font file does not stop
    // the application.
    if (ttf->usable()) return ttf;
    log("SDL: cannot open the font %s (%s); text is drawn by the fixed rasteriser", mainFontFile.c_str(),
        TTF_GetError());
    auto fixed = std::make_unique<FixedRasterizer>();
    fixed->acceptAnyFont();
    return fixed;
}

Size SdlTextRasterizer::measure(const std::string& utf8, const FontDesc& desc) {
    // Rounded the same way as in render(), so both use the same cached font: 23.5 opens size 24.
    TTF_Font* f = font(desc.name, static_cast<int>(std::lround(desc.size)));
    if (!f) return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, cleanUtf8(utf8).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Image SdlTextRasterizer::render(const std::string& utf8, const FontDesc& desc, const TextStyle& style, Size dims,
                                Align align) {
    Image out;
    const int size = static_cast<int>(std::lround(desc.size));
    std::string text = cleanUtf8(utf8);
    // Without a font or any text the result is an image without a size.
    if (!font(desc.name, size) || text.empty()) return out;
    // Draws the whole wrapped text in one opaque colour. It runs once for the fill and, when the
    // style asks, once more for the outline or shadow that lies under it.
    auto pass = [&](Color3B c, int outline) {
        TTF_Font* f = font(desc.name, size, outline);
        if (!f) return Image{};
        // The alignment is a setting of the cached font, which other texts share, so each pass
        // sets it again.
        TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Color color{c.r, c.g, c.b, 255};
        // A wrap width of 0 breaks lines only at the newlines in the text.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color,
                                                        dims.width > 0 ? static_cast<Uint32>(dims.width) : 0);
        Image image;
        toImage(s, image);
        if (s) SDL_FreeSurface(s);
        return image;
    };
    Image fill = pass(style.fill, 0);
    if (!fill.valid()) return out;
    int ox = 0, oy = 0, border = 0;
    Image under;
    if (style.outline) {
        // An outline takes precedence over a shadow, and is at least one pixel wide however small
        // the style's width is.
        border = std::max(1, static_cast<int>(std::lround(style.outlineWidth)));
        under = pass(style.outlineColor, border);
    } else if (style.shadow) {
        // The angle counts upward from the right while image rows go down, hence the minus for oy.
        // At -45 degrees and distance 4 both offsets are 3: right and down.
        float a = degreesToRadians(style.shadowAngleDeg);
        ox = static_cast<int>(std::lround(std::cos(a) * style.shadowDistance));
        oy = -static_cast<int>(std::lround(std::sin(a) * style.shadowDistance));
        under = pass(style.shadowColor, 0);
    }
    // An outline adds its border on both sides, a shadow its offset on one: a 100x30 fill becomes
    // 104x34 with a border of 2, or 103x33 with offsets of 3.
    int w = fill.width + 2 * border + std::abs(ox), h = fill.height + 2 * border + std::abs(oy);
    if (dims.width > 0) w = std::max(w, static_cast<int>(dims.width));
    // A given width can only widen the picture, but a given height is taken exactly, so blend()
    // cuts off rows that do not fit: 90 rows of text in a height of 60 keep the top 60.
    if (dims.height > 0) h = static_cast<int>(dims.height);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // A shadow to the left or above pushes the fill away from the edge: with ox = -3 the fill
    // starts at 3 and the shadow at 0.
    int fx = border + std::max(0, -ox), fy = border + std::max(0, -oy);
    if (dims.width > 0 && align != Align::Left) {
        // The free width around the text block. With w = 200, a fill of 100 and a border of 2 it
        // is 96, so the fill starts at 98 for right alignment and at 50 for centred.
        int room = w - (fill.width + 2 * border);
        fx += align == Align::Right ? room : room / 2;
    }
    // Drawn first, so the fill covers it. The outlined text is larger by the border on each side
    // and so starts that much further left and up.
    if (under.valid()) blend(out, under, style.outline ? fx - border : fx + ox, style.outline ? fy - border : fy + oy);
    blend(out, fill, fx, fy);
    return out;
}

// --- audio ---
SdlAudioPlayer::SdlAudioPlayer() {
    // The runner starts SDL without audio, so the subsystem is started here on first need.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) SDL_InitSubSystem(SDL_INIT_AUDIO);
    // Without a device the player still works as an object; open_ then turns the playing calls
    // into no-ops.
    open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
    if (!open_) log("SDL: no audio device (%s); sound is off", Mix_GetError());
    if (open_) Mix_AllocateChannels(16);
}

SdlAudioPlayer::~SdlAudioPlayer() { end(); }

void SdlAudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    stopBackgroundMusic(true);
    // Set before the device and the file are looked at, so it also holds when nothing can be
    // heard.
    playing_ = true;
    if (!open_) return;
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData(file, "rb", &size);
    if (!data) {
        log("SDL: cannot read the music %s", file.c_str());
        return;
    }
    // SDL_mixer goes on reading from memory while the music plays, so the bytes are kept in a
    // member rather than freed after loading.
    musicBytes_.assign(data, data + size);
    delete[] data;
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
    if (!music_) {
        log("SDL: cannot play the music %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
    // For music -1 repeats without end and 1 plays once.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioPlayer::stopBackgroundMusic(bool releaseData) {
    playing_ = false;
    if (!open_) return;
    // The music is halted, then freed, and only then are the bytes it reads from dropped.
    Mix_HaltMusic();
    (void)releaseData;  // the music is freed either way: it is read again from the loader
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioPlayer::setBackgroundMusicVolume(float volume) {
    // Kept even without a device; the next music to start takes its volume from here.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioPlayer::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData(file, "rb", &size);
    // The effect is decoded into a buffer of its own, so the file's bytes can be freed right
    // after, unlike those of the music.
    Mix_Chunk* c = data ? Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1) : nullptr;
    delete[] data;
    if (!c) log("SDL: cannot load the effect %s", file.c_str());
    // A failed load is stored as null, so it is logged and tried only once.
    chunks_[file] = c;
    return c;
}

unsigned SdlAudioPlayer::playEffect(const std::string& file, bool loop, unsigned n) {
    (void)n;  // a pitch or gain hint this player does not use
    if (!open_) return 0;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    // The first -1 picks any free channel. The last value counts extra repeats, so 0 plays once,
    // where music needs 1.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // Ids are the channel number plus one, which leaves 0 to mean that nothing was played: channel
    // 0 is id 1.
    return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

void SdlAudioPlayer::stopEffect(unsigned id) {
    // Id 0 is ignored here, because it would become channel -1, which stops every effect.
    if (open_ && id > 0) Mix_HaltChannel(static_cast<int>(id) - 1);
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioPlayer::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioPlayer::end() {
    // Playback stops before the chunks are freed, and they are freed before the device closes. The
    // destructor may call this again after an explicit end(): the chunk list is then empty and
    // open_ is false.
    stopBackgroundMusic(true);
    stopAllEffects();
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    if (open_) Mix_CloseAudio();
    open_ = false;
}

// --- message boxes ---
void SdlMessageBox::show(const std::string& title, const std::string& text) {
    StderrMessageBox::show(title, text);
    // The text has gone to the base class by now, so it is reported even where no box can appear.
    // The box blocks the caller until it is dismissed.
    if (modal_) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, cleanUtf8(title).c_str(), cleanUtf8(text).c_str(), nullptr);
}

}  // namespace eng::sdl
