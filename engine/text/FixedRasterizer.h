// A rasteriser with fixed, exact metrics, the headless default and the tests' font:
// advance ceil(0.5·size) below U+0080, else ceil(size); line height = height of "A" =
// ceil(1.25·size). A glyph is a solid box of fill colour over its cell less a 1-pixel band;
// the band is the outline colour with an outline, the shadow colour on the cell's right and
// bottom edges with a shadow, else transparent. Spaces draw nothing.
#pragma once

#include "engine/text/TextRasterizer.h"

#include <set>
#include <string>
#include <vector>

namespace eng {

class FixedRasterizer : public TextRasterizer {
public:
    FixedRasterizer();

    static int advance(char32_t codepoint, float size);
    static int lineHeight(float size);

    void setFonts(std::set<std::string> fonts) { fonts_ = std::move(fonts); }
    // Every font name is known (the rasteriser stands in for a real font).
    void acceptAnyFont() { anyFont_ = true; }
    bool hasFont(const std::string& name) const override { return anyFont_ || fonts_.count(name) != 0; }
    Size measure(const std::string& utf8, const FontDesc& font) override;
    Image render(const std::string& utf8, const FontDesc& font, const TextStyle& style, Size dims,
                 Align align) override;

    // The lines a text breaks into for a wrap width (0 = no wrapping): at '\n', else at the
    // last space that fits, else inside a word too long for the width.
    static std::vector<std::u32string> layoutLines(const std::string& utf8, float size, float wrapWidth);
    static int lineWidth(const std::u32string& line, float size);

private:
    std::set<std::string> fonts_;
    bool anyFont_ = false;
};

}  // namespace eng
