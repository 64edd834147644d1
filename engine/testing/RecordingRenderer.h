// A renderer that records what a frame drew: each quad with its name, texture key, uv,
// corners, colour, opacity, blend and the scissor in force; plus counts of uploads,
// releases and GL reset calls.
#pragma once

#include "engine/render/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace eng::testing {

class RecordingRenderer : public Renderer {
public:
    struct Quad {
        std::string name;
        std::string textureKey;
        TextureId texture = kNoTexture;
        Vec2 uv[4];
        Vec2 corners[4];
        Color3B color;
        uint8_t opacity = 255;
        BlendMode blend = BlendMode::Normal;
        std::optional<RectI> scissor;
        // The axis-aligned bounds of the corners, in GL points.
        Rect bounds() const;
    };

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    TextureId upload(const Image& image) override;
    void release(TextureId texture) override;
    void drawQuad(const QuadCmd& quad) override;
    void setScissor(std::optional<RectI> pixels) override { scissor_ = pixels; }
    void reinitPrimitives() override { resetCalls.push_back("reinitPrimitives"); }
    void invalidateStateCache() override { resetCalls.push_back("invalidateStateCache"); }
    void reloadDefaultShaders() override { resetCalls.push_back("reloadDefaultShaders"); }

    // The quads of the last finished frame (or of the frame in progress before any ended).
    const std::vector<Quad>& lastFrame() const { return frameEnded_ ? last_ : current_; }
    const Quad* find(const std::string& name) const;
    bool drawn(const std::string& name) const { return find(name) != nullptr; }
    // -1 when a was drawn before b in the last frame, 1 when after, 0 when either is missing.
    int orderOf(const std::string& a, const std::string& b) const;
    // Names of the last frame's quads that show inside the pixel rectangle: their bounds ×
    // the content scale factor meet it, and so does their own scissor if they had one.
    std::vector<std::string> visibleInside(RectI pixels, float contentScale = 1.0f) const;

    int frames = 0;
    int uploads = 0;
    int releases = 0;
    Color4B lastClear;
    std::vector<std::string> resetCalls;

private:
    std::vector<Quad> current_, last_;
    std::optional<RectI> scissor_;
    bool frameEnded_ = false;
    TextureId nextId_ = kNoTexture;
};

}  // namespace eng::testing
