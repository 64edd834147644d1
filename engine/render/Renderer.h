// The renderer seam: the scene hands it finished quads in GL points; a backend maps them to
// pixels. NullRenderer draws nothing and is the default when no renderer is installed.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using TextureId = uint32_t;
constexpr TextureId kNoTexture = 0;

enum class BlendMode { Normal, Additive };

// The texts of a quad are views of the drawing node's own (valid during drawQuad), so that
// handing a quad over copies no text.
struct QuadCmd {
    std::string_view name;        // the node's debugging name, for recording renderers
    TextureId texture = kNoTexture;
    std::string_view textureKey;  // the texture cache key (full path) or a label's text
    Vec2 uv[4];              // bottom-left, bottom-right, top-left, top-right, in 0..1
    Vec2 corners[4];         // the same corners in world GL points
    Color3B color;
    uint8_t opacity = 255;
    BlendMode blend = BlendMode::Normal;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;
    virtual TextureId upload(const Image& image) = 0;
    virtual void release(TextureId texture) = 0;
    virtual void drawQuad(const QuadCmd& quad) = 0;
    // Pixel rectangle; nullopt clears it. A new rectangle replaces the old one.
    virtual void setScissor(std::optional<RectI> pixels) = 0;
    // The GL reset steps after a lost context, in this order, before the textures reload.
    virtual void reinitPrimitives() {}
    virtual void invalidateStateCache() {}
    virtual void reloadDefaultShaders() {}
};

class NullRenderer : public Renderer {
public:
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    TextureId upload(const Image&) override { return ++lastId_; }
    void release(TextureId) override {}
    void drawQuad(const QuadCmd&) override {}
    void setScissor(std::optional<RectI>) override {}

private:
    TextureId lastId_ = kNoTexture;
};

}  // namespace eng
