// Label: a sprite showing text rendered by the installed TextRasterizer. The content size is
// the rendered size; a width in `dims` wraps. Outline and shadow exclude each other.
#pragma once

#include "engine/scene/Sprite.h"
#include "engine/text/TextRasterizer.h"

#include <cstdint>
#include <string>

namespace eng {

class Label : public Sprite {
public:
    static Label* create(const std::string& utf8, const std::string& font, float size, Size dims = {0, 0},
                         Align align = Align::Center);
    // A rendered line of rich text (RGBA8, straight alpha, rows top down); null when the
    // buffer does not hold w·h·4 bytes.
    static Label* createWithPixels(const uint8_t* rgba, int width, int height);
    // Shows another such buffer (the label then shows pixels, not text); false, with the
    // label unchanged, when the buffer is unusable.
    bool setPixels(const uint8_t* rgba, int width, int height);

    virtual void setString(const std::string& utf8);
    virtual const std::string& getString() const { return text_; }
    const std::string& fontName() const { return font_.name; }
    float fontSize() const { return font_.size; }
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setDimensions(Size dims);
    Size dimensions() const { return dims_; }
    void setAlignment(Align align);
    Align alignment() const { return align_; }

    // The colour of the rendered fill.
    void setColor(Color3B color) override;

    void enableOutline(Color3B color, float width);
    void enableShadow(Color3B color, float distance, float angleDeg);
    void disableEffects();
    const TextStyle& style() const { return style_; }

protected:
    Label() = default;
    // Sets what the label shows and where the font comes from, then renders once.
    void initLabel(const std::string& utf8, const std::string& font, float size, Size dims, Align align);
    Color3B drawTint() const override { return fromPixels_ ? color_ : Color3B{255, 255, 255}; }

private:
    void render();

    std::string text_;
    FontDesc font_;
    Size dims_;
    Align align_ = Align::Center;
    TextStyle style_;
    bool fromPixels_ = false;
};

}  // namespace eng
