// BitmapLabel: text drawn from a bitmap font, a text .fnt file (info, common, page, char and
// kerning lines) whose pages load through the texture cache from beside the .fnt. One quad
// per glyph, tinted by the label's colour and opacity; '\n' starts a new line. Characters the
// font lacks are skipped.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// A parsed .fnt file.
struct BitmapFont {
    struct Glyph {
        Rect rect;  // in the page, pixels, top-left origin
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };
    float lineHeight = 0;
    float base = 0;
    float scaleW = 0, scaleH = 0;
    std::map<int, std::string> pages;  // id → file name
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kerning;

    // False (with the line number in `error`) when a line is malformed or nothing useful
    // was read.
    static bool parse(const std::string& text, BitmapFont& out, std::string& error);
};

class BitmapLabel : public Node, public ColorOpacity {
public:
    // Null when the font file cannot be read or parsed or a page picture is missing.
    static BitmapLabel* create(const std::string& text, const std::string& fntFile);

    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }
    const BitmapFont& font() const { return font_; }
    std::size_t glyphCount() const { return quads_.size(); }

    void draw(DrawContext& context) override;

private:
    struct PlacedGlyph {
        Rect local;  // in the label, points
        Rect source; // in the page, pixels
        int page;
    };
    BitmapLabel();
    void layout();

    std::string text_;
    BitmapFont font_;
    RefMap<int, Texture2D> pageTextures_;
    std::vector<PlacedGlyph> quads_;
};

}  // namespace eng
