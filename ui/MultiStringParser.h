// CCMultiStringParser: the rich-text parser of notes, bulletins and tickers. It reads one text
// with inline colour tags, cuts it into lines that fit a pixel width and renders each line
// into an RGBA buffer (straight alpha, rows top down) from which a label is made. Widths
// and pixels both come from the installed text rasteriser, so a measured width is the
// drawn width.
//
// Markup: a backslash followed by "n" is a line break, as are "\n", "\r" and "\r\n"; a tab
// is a space. A colour group is one or more tags back to back, each "#" + letter + RRGGBB:
// "c" text, "s" shadow, "l" line (outline) colour; the group's colours hold up to the next
// group, and a colour the group does not name is the default one.
#pragma once

#include "engine/base/Color.h"
#include "engine/text/TextRasterizer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The colours of one run of text.
struct sColorSet {
    eng::Color3B text{255, 255, 255};
    eng::Color3B shadow{0, 0, 0};
    eng::Color3B line{0, 0, 0};
    // The group named a line colour: the run is outlined with the real line width; other
    // runs get the default line width (0 = no outline).
    bool namesLine = false;
    bool operator==(const sColorSet&) const = default;
};

// What a layer gives the parser before each parse.
struct sRichTextDefaults {
    float realLineWidth = 2;     // outline width of runs that name a line colour
    float defaultLineWidth = 0;  // outline width of the other runs
    eng::Color3B text{255, 255, 255};
    eng::Color3B shadow{0, 0, 0};
    eng::Color3B line{0, 0, 0};
};

class CCMultiStringParser {
public:
    static CCMultiStringParser* sharedParser();
    static void purgeSharedParserCache();

    CCMultiStringParser() = default;

    // --- the caller's defaults, set before each parse ---
    void setDefaultTextColor(eng::Color3B color) { m_defaults.text = color; }
    void setDefaultShadowColor(eng::Color3B color) { m_defaults.shadow = color; }
    void setDefaultLineColor(eng::Color3B color) { m_defaults.line = color; }
    // Outline width in pixels of runs whose group names a line colour.
    void setRealLineWidth(float width) { m_realLineWidth = width; }
    // Outline width of every other run.
    void setDefaultLineWidth(float width) { m_defaultLineWidth = width; }
    const sColorSet& defaults() const { return m_defaults; }
    void setDefaults(const sRichTextDefaults& defaults);

    // Starts on a text: resolves the escapes, takes font, size and line width (capped at
    // 1024 x the content scale factor), measures the line height (the height of "A", capped
    // the same way). False, with the log line "invalid font file name!", when the
    // rasteriser has no such font; cutMultiString then gives nothing.
    bool parseString(const std::string& utf8, const std::string& fontName, float fontSize, float width);

    // Cuts and renders the next line; false when the text is used up. A line ends at a
    // break, or before the character that would make it wider than the line width: after
    // its last space when it has one. A line always takes at least one character.
    bool cutMultiString();

    // The last line cut: lineWidth() x lineHeight() x 4 bytes. A blank line is one
    // transparent pixel wide, so that it still takes its height.
    const uint8_t* lineData() const { return m_imageData.data(); }
    int lineWidth() const { return m_lineDataWidth; }
    // The characters of the last line, without tags (UTF-8).
    const std::string& lineText() const { return m_lineText; }
    int lineHeight() const { return m_lineHeight; }
    int maxLineWidth() const { return m_maxWidth; }

    // Colour <-> 0xRRGGBB.
    static int ccColorToInt(eng::Color3B color);
    static eng::Color3B ccColorFromInt(int value);

    // Back to the default colours for the text that follows.
    void clearColorSet();
    // Drops the line buffer and the cached character widths.
    void clearImageData();
    // The advance of one character in the current font, measured once and cached.
    int getCharacterDataByCode(char32_t code);
    // Renders the first `count` characters of the line under construction into a buffer
    // `width` pixels wide: runs of one colour set go through the rasteriser together and
    // only their non-zero-alpha pixels are copied, so runs may overlap their outlines.
    void fillLineData(int width, int count);

    // Whether a colour tag starts at `position`: "#", c, s or l, and six hexadecimal digits.
    static bool isColorTag(const std::string& text, std::size_t position);

private:
    struct sGlyph {
        char32_t code;
        int colorSet;  // index into m_colorSets
        int width;
    };

    // Reads the next component (the text up to the next tag group, with the colours in
    // effect) into m_component; false at the end of the source.
    bool separateComponent();
    // Reads the tag group at the read position into the colour set of what follows.
    void initColorSet();
    bool nextGlyph(sGlyph& out);
    int internColorSet(const sColorSet& set);
    eng::TextStyle styleOf(const sColorSet& set) const;

    sColorSet m_defaults;
    float m_realLineWidth = 2;
    float m_defaultLineWidth = 0;

    bool m_ready = false;
    std::string m_source;
    std::size_t m_readPos = 0;
    eng::FontDesc m_font;
    int m_maxWidth = 0;
    int m_lineHeight = 0;
    sColorSet m_colorSet;        // in effect at the read position
    std::vector<sColorSet> m_colorSets;
    std::vector<char32_t> m_component;
    std::size_t m_componentPos = 0;
    int m_componentColorSet = 0;
    std::deque<sGlyph> m_pending;  // characters cut back from the last line
    std::vector<sGlyph> m_line;    // the line under construction
    std::unordered_map<char32_t, int> m_widths;
    std::vector<uint8_t> m_imageData;
    int m_lineDataWidth = 0;
    std::string m_lineText;
};

namespace cc {
// Parses the text with the shared parser and calls `each` after every line cut, with the
// parser holding the line's pixels. Sizes are in pixels.
void ForEachRichTextLine(const std::string& utf8, const std::string& fontName, float fontSize, float width,
                         const sRichTextDefaults& defaults, const std::function<void(const CCMultiStringParser&)>& each);
}  // namespace cc
