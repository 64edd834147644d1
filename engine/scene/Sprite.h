// Sprite: a node that draws one quad of a texture rectangle, tinted by its colour and
// opacity. Holds one count on its texture; a sprite without a texture draws nothing.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Texture2D;
class SpriteFrame;

class Sprite : public Node, public ColorOpacity {
public:
    static Sprite* create();
    // Null when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    ~Sprite() override;

    bool initWithFile(const std::string& file);
    // Null clears the texture (the sprite then draws nothing).
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_; }
    // The rectangle of the texture shown, in points; it sets the content size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    Rect textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Copies the frame's texture, rectangle, rotation and offset; holds no count on the
    // frame itself.
    void setDisplayFrame(SpriteFrame* frame);
    // Compares those copied values, never a stored pointer.
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Offset of a trimmed frame's rectangle inside its original size, in points.
    Vec2 offsetPosition() const { return offset_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setAdditiveBlend(bool additive) { additive_ = additive; }

    void draw(DrawContext& context) override;

protected:
    // The tint of the drawn quad; a label bakes its colour into the pixels instead.
    virtual Color3B drawTint() const { return color_; }

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;  // the frame's own offset value, kept for isFrameDisplayed
    Vec2 offset_;       // where the rectangle sits inside the content size
    bool flipX_ = false, flipY_ = false;
    bool additive_ = false;
};

}  // namespace eng
