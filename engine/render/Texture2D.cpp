#include "engine/render/Texture2D.h"

#include "engine/core/Director.h"
#include "engine/core/Services.h"

namespace eng {

Texture2D* Texture2D::createWithImage(const Image& image, const std::string& key) {
    if (!image.valid()) return nullptr;
    auto* texture = new Texture2D();
    texture->id_ = services().renderer->upload(image);
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->key_ = key;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (id_ != kNoTexture) services().renderer->release(id_);
}

Size Texture2D::contentSize() const {
    float csf = Director::shared()->contentScaleFactor();
    return {width_ / csf, height_ / csf};
}

bool Texture2D::reload(const Image& image) {
    if (!image.valid()) return false;
    // The new upload replaces the old one, which goes back to the renderer: a renderer
    // that kept its textures through the reset would otherwise hold the old one forever.
    TextureId old = id_;
    id_ = services().renderer->upload(image);
    if (old != kNoTexture) services().renderer->release(old);
    width_ = image.width;
    height_ = image.height;
    return true;
}

}  // namespace eng
