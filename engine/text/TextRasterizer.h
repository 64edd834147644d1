// The text seam: font lookup, measuring and rendering UTF-8 text into RGBA8 (straight
// alpha, rows top down) with a fill and an optional outline or shadow. Layouts in the UI
// come from these metrics.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <string>

namespace eng {

enum class Align { Left, Center, Right };

struct FontDesc {
    std::string name;
    float size = 12;
};

struct TextStyle {
    Color3B fill{255, 255, 255};
    bool outline = false;
    Color3B outlineColor{0, 0, 0};
    float outlineWidth = 1;
    bool shadow = false;
    Color3B shadowColor{0, 0, 0};
    float shadowDistance = 1;
    float shadowAngleDeg = -45;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual bool hasFont(const std::string& name) const = 0;
    // The unwrapped size: the widest line by the number of lines ('\n' breaks).
    virtual Size measure(const std::string& utf8, const FontDesc& font) = 0;
    // Renders; a positive dims.width wraps lines to it, a positive dims.height fixes the
    // height (lines beyond it are cut). A zero dimension takes the text's own extent.
    virtual Image render(const std::string& utf8, const FontDesc& font, const TextStyle& style, Size dims,
                         Align align) = 0;
};

}  // namespace eng
