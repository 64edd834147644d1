/*
 * Lays text out in cells whose size depends only on the code point and the font size, and draws
 * each cell as a box. measure and render share layoutLines, lineWidth and lineHeight, so the two
 * agree on line breaks and extents when no wrap width is given. The font name plays no part in
 * either.
 */
#include "engine/text/FixedRasterizer.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace eng {

FixedRasterizer::FixedRasterizer() : fonts_{"Arial", "Helvetica", "Marker Felt"} {}

int FixedRasterizer::advance(char32_t codepoint, float size) {
    // Rounds up per character, not per line, so cells start on whole pixels: at size 15 an ASCII
    // character takes ceil(7.5) = 8 and any other takes 15.
    return static_cast<int>(std::ceil(codepoint < 0x80 ? 0.5f * size : size));
}

int FixedRasterizer::lineHeight(float size) { return static_cast<int>(std::ceil(1.25f * size)); }

int FixedRasterizer::lineWidth(const std::u32string& line, float size) {
    int width = 0;
    for (char32_t c : line) width += advance(c, size);
    return width;
}

// At size 10 and wrap width 20, "ab cde" fills the width with "ab c"; the "d" does not fit, so
// "ab" is stored, "c" moves down, and the lines are "ab" and "cde".
std::vector<std::u32string> FixedRasterizer::layoutLines(const std::string& utf8, float size, float wrapWidth) {
    std::vector<std::u32string> lines;
    std::u32string line;
    int width = 0;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') {
            lines.push_back(line);
            line.clear();
            width = 0;
            continue;
        }
        int adv = advance(c, size);
        if (wrapWidth <= 0 || width + adv <= wrapWidth) {
            line += c;
            width += adv;
            continue;
        }
        if (c == U' ') {  // the break falls on a space: the space goes
            lines.push_back(line);
            line.clear();
            width = 0;
            continue;
        }
        std::size_t space = line.rfind(U' ');
        if (space != std::u32string::npos) {
            lines.push_back(line.substr(0, space));
            line = line.substr(space + 1);
        } else if (!line.empty()) {
            lines.push_back(line);  // a word longer than the width is cut
            line.clear();
        }
        // Added without a width check, so a character wider than the wrap width still gets placed
        // instead of producing empty lines. The width is then recounted, because the line may have
        // kept a carried part.
        line += c;
        width = lineWidth(line, size);
    }
    // Stored even when empty, so there is at least one line and a trailing newline adds a blank
    // one.
    lines.push_back(line);
    return lines;
}

Size FixedRasterizer::measure(const std::string& utf8, const FontDesc& font) {
    // layoutLines gives one line even for empty text, which would otherwise measure one line high.
    if (utf8.empty()) return {0, 0};
    auto lines = layoutLines(utf8, font.size, 0);
    int width = 0;
    for (const auto& line : lines) width = std::max(width, lineWidth(line, font.size));
    return {static_cast<float>(width), static_cast<float>(lineHeight(font.size) * static_cast<int>(lines.size()))};
}

Image FixedRasterizer::render(const std::string& utf8, const FontDesc& font, const TextStyle& style, Size dims,
                              Align align) {
    Image image;
    if (utf8.empty()) return image;
    auto lines = layoutLines(utf8, font.size, dims.width);
    int lh = lineHeight(font.size);
    int textWidth = 0;
    for (const auto& line : lines) textWidth = std::max(textWidth, lineWidth(line, font.size));
    image.width = dims.width > 0 ? static_cast<int>(std::ceil(dims.width)) : textWidth;
    image.height = dims.height > 0 ? static_cast<int>(std::ceil(dims.height)) : lh * static_cast<int>(lines.size());
    // Text made only of newlines has no width, so without a fixed width there is nothing to draw
    // on.
    if (image.width <= 0 || image.height <= 0) return Image{};
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);

    auto put = [&](int x, int y, Color3B c) {
        // Cuts lines below a fixed height, and the part of a centred or right-aligned line that
        // starts at a negative x because it is wider than the image.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    };
    for (std::size_t li = 0; li < lines.size(); ++li) {
        int width = lineWidth(lines[li], font.size);
        int x = 0;
        if (align == Align::Center) x = (image.width - width) / 2;
        if (align == Align::Right) x = image.width - width;
        int y0 = static_cast<int>(li) * lh;
        for (char32_t c : lines[li]) {
            int adv = advance(c, font.size);
            if (c != U' ') {
                for (int y = y0; y < y0 + lh; ++y) {
                    for (int px = x; px < x + adv; ++px) {
                        // At size 10 an ASCII cell is 5 × 13, which leaves a 3 × 11 fill inside
                        // the band.
                        bool band = px == x || px == x + adv - 1 || y == y0 || y == y0 + lh - 1;
                        if (!band)
                            put(px, y, style.fill);
                        else if (style.outline)
                            put(px, y, style.outlineColor);
                        else if (style.shadow && (px == x + adv - 1 || y == y0 + lh - 1))
                            put(px, y, style.shadowColor);
                    }
                }
            }
            x += adv;
        }
    }
    return image;
}

}  // namespace eng
