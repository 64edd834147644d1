// A texture uploaded to the renderer: its id, its size in pixels and its cache key (the
// full path it was read from; empty for rendered text). Released from the renderer when
// the last count goes.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <string>

namespace eng {

class Texture2D : public Object {
public:
    // Uploads the image; null for an invalid one. Autoreleased.
    static Texture2D* createWithImage(const Image& image, const std::string& key = {});
    ~Texture2D() override;

    TextureId id() const { return id_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The size in points (pixels ÷ content scale factor).
    Size contentSize() const;
    const std::string& key() const { return key_; }

    // Uploads a fresh image for the same key (after a lost GL context) and releases the
    // texture it replaces.
    bool reload(const Image& image);

private:
    Texture2D() = default;
    TextureId id_ = kNoTexture;
    int width_ = 0, height_ = 0;
    std::string key_;
};

}  // namespace eng
