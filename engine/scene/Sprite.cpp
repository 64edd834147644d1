/*
 * Builds sprites and turns their state into one textured quad per draw. Apart from the empty
 * create(), the factories go through setTexture and setTextureRect, or through setDisplayFrame,
 * which calls both and then adds the trim offsets. Rectangles are kept in points; only draw
 * multiplies them by the content scale factor to reach texture pixels.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

#include <utility>

namespace eng {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(file)) {
        // The sprite is not in the autorelease pool yet, so a failed load must give up its count
        // by hand.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect({0, 0}, texture->contentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    sprite->setTexture(texture);
    sprite->setTextureRect(rect, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() { safeRelease(texture_); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::shared()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(Rect({0, 0}, texture->contentSize()));
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // Retain comes before release: if the old texture held the last other count on the new one,
    // the new one would otherwise be gone before it is stored.
    safeRetain(texture);
    safeRelease(texture_);
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) { setTextureRect(rect, rotated, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // Both offsets go back to zero, so a plain rectangle does not keep an earlier frame's shift.
    frameOffset_ = {0, 0};
    offset_ = {0, 0};
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->texture());
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    // Set after setTextureRect, which clears both offsets.
    frameOffset_ = frame->offset();
    Size original = frame->originalSize();
    // Centres the trimmed rectangle in the original size, then shifts it by the frame's offset: a
    // 60x40 rectangle from a 100x80 original with offset (5, -3) starts at (20 + 5, 20 - 3) = (25,
    // 17).
    offset_ = {(original.width - frame->rect().size.width) / 2 + frameOffset_.x,
               (original.height - frame->rect().size.height) / 2 + frameOffset_.y};
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // The original size is not compared, so frames that differ only in it count as the same; null
    // gives false.
    return frame && frame->texture() == texture_ && frame->rect() == rect_ && frame->isRotated() == rotated_ &&
           frame->offset() == frameOffset_;
}

void Sprite::draw(DrawContext& context) {
    // Also rules out a zero width or height, by which the coordinates below are divided.
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) return;
    float csf = Director::shared()->contentScaleFactor();
    float texW = static_cast<float>(texture_->pixelsWide()), texH = static_cast<float>(texture_->pixelsHigh());
    // The region in the texture, in pixels; a rotated frame lies on its side there.
    float regionW = (rotated_ ? rect_.size.height : rect_.size.width) * csf;
    float regionH = (rotated_ ? rect_.size.width : rect_.size.height) * csf;
    float l = rect_.origin.x * csf / texW, r = l + regionW / texW;
    float t = rect_.origin.y * csf / texH, b = t + regionH / texH;

    QuadCmd quad;
    quad.name = getName();
    quad.texture = texture_->id();
    quad.textureKey = texture_->key();
    // Corners: bottom-left, bottom-right, top-left, top-right.
    if (rotated_) {
        // A rotated frame lies turned clockwise: the picture's bottom edge is the region's left
        // side, so going right in the sprite goes down in the texture.
        quad.uv[0] = {l, t}, quad.uv[1] = {l, b}, quad.uv[2] = {r, t}, quad.uv[3] = {r, b};
    } else {
        quad.uv[0] = {l, b}, quad.uv[1] = {r, b}, quad.uv[2] = {l, t}, quad.uv[3] = {r, t};
    }
    if (flipX_) std::swap(quad.uv[0], quad.uv[1]), std::swap(quad.uv[2], quad.uv[3]);
    if (flipY_) std::swap(quad.uv[0], quad.uv[2]), std::swap(quad.uv[1], quad.uv[3]);
    float x0 = offset_.x, y0 = offset_.y, x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    const Affine& m = context.current();
    quad.corners[0] = m.apply({x0, y0});
    quad.corners[1] = m.apply({x1, y0});
    quad.corners[2] = m.apply({x0, y1});
    quad.corners[3] = m.apply({x1, y1});
    quad.color = drawTint();
    quad.opacity = opacity_;
    quad.blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
    context.renderer().drawQuad(quad);
}

}  // namespace eng
