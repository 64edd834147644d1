/*
 * Turns text into a texture through the text rasterizer service and shows it as a sprite. Setters
 * store their value and call render(), which rebuilds the whole texture, so several changes in a
 * row cost several renderings. A label can instead show a caller's pixel buffer; from then on
 * render() does nothing and the text settings are merely stored.
 */
#include "engine/scene/Label.h"

#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/Texture2D.h"

#include <cstring>

namespace eng {

Label* Label::create(const std::string& utf8, const std::string& font, float size, Size dims, Align align) {
    auto* label = new Label();
    label->initLabel(utf8, font, size, dims, align);
    label->autorelease();
    return label;
}

void Label::initLabel(const std::string& utf8, const std::string& font, float size, Size dims, Align align) {
    text_ = utf8;
    font_ = {font, size};
    dims_ = dims;
    align_ = align;
    render();
}

Label* Label::createWithPixels(const uint8_t* rgba, int width, int height) {
    auto* label = new Label();
    if (!label->setPixels(rgba, width, height)) {
        // Plain delete is enough here, as the label has not been handed to autorelease yet.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::setPixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    Image image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the byte count is computed in size_t rather than int.
    image.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    // The texture is made before any member changes, so a failure leaves the label as it was.
    Texture2D* texture = Texture2D::createWithImage(image, "pixels");
    if (!texture) return false;
    fromPixels_ = true;
    setTexture(texture);
    setTextureRect(Rect({0, 0}, texture->contentSize()));
    return true;
}

void Label::render() {
    if (fromPixels_) return;
    TextRasterizer* text = services().text;
    Image image = text->render(text_, font_, style_, dims_, align_);
    Texture2D* texture = Texture2D::createWithImage(image, text_);
    setTexture(texture);
    if (texture)
        setTextureRect(Rect({0, 0}, texture->contentSize()));
    else
        setTextureRect(Rect());
}

void Label::setString(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    render();
}

void Label::setFontName(const std::string& name) {
    font_.name = name;
    render();
}

void Label::setFontSize(float size) {
    font_.size = size;
    render();
}

void Label::setDimensions(Size dims) {
    dims_ = dims;
    render();
}

void Label::setAlignment(Align align) {
    align_ = align;
    render();
}

void Label::setColor(Color3B color) {
    // The base call runs even for an unchanged fill. Rendered text has the colour in its pixels
    // and is drawn with a white tint, while a pixel label is tinted with color_.
    Sprite::setColor(color);
    if (style_.fill == color) return;
    style_.fill = color;
    render();
}

void Label::enableOutline(Color3B color, float width) {
    style_.shadow = false;
    style_.outline = true;
    style_.outlineColor = color;
    style_.outlineWidth = width;
    render();
}

void Label::enableShadow(Color3B color, float distance, float angleDeg) {
    style_.outline = false;
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowDistance = distance;
    style_.shadowAngleDeg = angleDeg;
    render();
}

void Label::disableEffects() {
    style_.outline = false;
    style_.shadow = false;
    render();
}

}  // namespace eng
