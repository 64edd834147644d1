// A sprite frame: a texture, a rectangle in it (points), whether the atlas stores it turned
// by 90°, the trimmed rectangle's offset and the original (untrimmed) size. Holds one count
// on its texture.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Object {
public:
    // The whole rectangle, untrimmed and unrotated. Autoreleased; null without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);
    ~SpriteFrame() override;

    Texture2D* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
