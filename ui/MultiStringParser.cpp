/*
 * Turns text with inline colour tags into RGBA pictures, one line at a time. parseString() resets
 * the state and fixes the line height; each cutMultiString() then collects glyphs until the line
 * is full or broken, and fillLineData() draws them. Glyphs come from nextGlyph(), which takes
 * those pushed back by the line before first and then refills from separateComponent(), one
 * stretch of equally coloured text at a time. The shared parser holds a single text and a single
 * line, so callers must copy what they keep and must not parse again while lines are still being
 * cut.
 */
#include "ui/MultiStringParser.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/text/Utf8.h"
#include "common/Method.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

CCMultiStringParser* g_parser = nullptr;

// Lines are never wider nor higher than this many points.
constexpr float kMaxLinePoints = 1024;
// For example "#cFF0000", which sets the text colour to red.
constexpr std::size_t kTagLength = 8;  // "#", the letter, RRGGBB

// Asked anew for each parse, so a changed content scale takes effect; a scale of 2 gives 2048
// pixels.
float capPixels() { return kMaxLinePoints * eng::Director::shared()->contentScaleFactor(); }

// A backslash followed by "n" is a line break.
std::string resolveEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check leaves a backslash at the very end as it is. Doubling the backslash does
        // not protect it: the second one still joins with the "n".
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

CCMultiStringParser* CCMultiStringParser::sharedParser() {
    if (!g_parser) g_parser = new CCMultiStringParser();
    return g_parser;
}

void CCMultiStringParser::purgeSharedParserCache() {
    // Pointers obtained from sharedParser() are invalid after this. The next call there builds a
    // new parser, which needs its defaults set again.
    delete g_parser;
    g_parser = nullptr;
}

// Packs as 0xRRGGBB, so (255, 128, 0) becomes 0xFF8000.
int CCMultiStringParser::ccColorToInt(eng::Color3B color) { return color.r << 16 | color.g << 8 | color.b; }

eng::Color3B CCMultiStringParser::ccColorFromInt(int value) {
    return {uint8_t(value >> 16 & 0xFF), uint8_t(value >> 8 & 0xFF), uint8_t(value & 0xFF)};
}

// A "#" that is not followed by c, s or l and six hexadecimal digits is ordinary text: a
// tag cut short at the end of the text, or one with other characters in its colour, stays
// as it was written.
bool CCMultiStringParser::isColorTag(const std::string& text, std::size_t position) {
    // The length is tested first, so the reads below stay inside the text.
    if (position + kTagLength > text.size() || text[position] != '#') return false;
    char letter = text[position + 1];
    if (letter != 'c' && letter != 's' && letter != 'l') return false;
    for (std::size_t i = position + 2; i < position + kTagLength; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

void CCMultiStringParser::setDefaults(const sRichTextDefaults& defaults) {
    // To be called before parseString(), which copies the colours into the current set. The two
    // line widths are read later, when a line is drawn.
    m_realLineWidth = defaults.realLineWidth;
    m_defaultLineWidth = defaults.defaultLineWidth;
    m_defaults.text = defaults.text;
    m_defaults.shadow = defaults.shadow;
    m_defaults.line = defaults.line;
}

void CCMultiStringParser::clearColorSet() { m_colorSet = m_defaults; }

void CCMultiStringParser::clearImageData() {
    m_imageData.clear();
    m_lineDataWidth = 0;
    m_lineText.clear();
    // Widths hold for one font and size only, so the cache has to go whenever a new text is
    // parsed.
    m_widths.clear();
}

bool CCMultiStringParser::parseString(const std::string& utf8, const std::string& fontName, float fontSize,
                                      float width) {
    // Stays false on the failure paths below, which makes cutMultiString() return false instead of
    // cutting with stale measures.
    m_ready = false;
    m_source = resolveEscapes(utf8);
    m_readPos = 0;
    m_component.clear();
    m_componentPos = 0;
    m_pending.clear();
    m_line.clear();
    m_colorSets.clear();
    clearColorSet();
    clearImageData();
    m_font = {fontName, fontSize};
    eng::TextRasterizer* text = eng::services().text;
    if (!text->hasFont(fontName)) {
        eng::log("invalid font file name!");
        return false;
    }
    const float cap = capPixels();
    // A negative width becomes 0, which puts each character on a line of its own.
    m_maxWidth = static_cast<int>(std::min(std::max(width, 0.0f), cap));
    // One height, measured on "A", serves all lines of the text; taller pictures are cropped to it
    // in fillLineData().
    m_lineHeight = static_cast<int>(std::min(std::ceil(text->measure("A", m_font).height), cap));
    if (m_lineHeight <= 0) {
        eng::log("invalid font file name!");
        return false;
    }
    m_ready = true;
    return true;
}

int CCMultiStringParser::internColorSet(const sColorSet& set) {
    // Equal sets share one index, which lets fillLineData() join neighbouring glyphs into one run.
    // Sets are only appended during a parse, so an index stays valid.
    for (std::size_t i = 0; i < m_colorSets.size(); ++i)
        if (m_colorSets[i] == set) return static_cast<int>(i);
    m_colorSets.push_back(set);
    return static_cast<int>(m_colorSets.size() - 1);
}

void CCMultiStringParser::initColorSet() {
    // Starts from the defaults, not from the current colours: tags standing together combine, but
    // a later group replaces the earlier one. In "#cFF0000ab#s00FF00cd" the "cd" has a green
    // shadow and the default text colour again.
    sColorSet set = m_defaults;
    CMethod* method = CMethod::sharedImpl();
    while (isColorTag(m_source, m_readPos)) {
        eng::Color3B color = method->colorFromString(m_source.c_str(), static_cast<int>(m_readPos + 2));
        switch (m_source[m_readPos + 1]) {
            case 'c': set.text = color; break;
            case 's': set.shadow = color; break;
            default:
                set.line = color;
                // Makes styleOf() use the real line width instead of the default one.
                set.namesLine = true;
                break;
        }
        m_readPos += kTagLength;
    }
    m_colorSet = set;
}

bool CCMultiStringParser::separateComponent() {
    while (m_readPos < m_source.size()) {
        if (isColorTag(m_source, m_readPos)) {
            initColorSet();
            continue;
        }
        std::size_t end = m_readPos;
        while (end < m_source.size()) {
            // A "#" that opens no tag is stepped over and stays in the text: "a#1#cFF0000b" gives
            // "a#1" and then "b".
            end = m_source.find('#', end);
            if (end == std::string::npos) {
                end = m_source.size();
                break;
            }
            if (isColorTag(m_source, end)) break;
            ++end;
        }
        m_component = eng::decodeUtf8(m_source.substr(m_readPos, end - m_readPos));
        m_componentPos = 0;
        // The index is stored with the component, so its glyphs keep their colours after later
        // tags have been read.
        m_componentColorSet = internColorSet(m_colorSet);
        m_readPos = end;
        return true;
    }
    return false;
}

bool CCMultiStringParser::nextGlyph(sGlyph& out) {
    if (!m_pending.empty()) {
        out = m_pending.front();
        m_pending.pop_front();
        return true;
    }
    // Loops because a component may decode to no characters; false means that the whole text has
    // been used up.
    while (m_componentPos >= m_component.size())
        if (!separateComponent()) return false;
    char32_t code = m_component[m_componentPos++];
    // A tab thus gets the width of a space and is a place where the line may wrap.
    if (code == U'\t') code = U' ';
    out = {code, m_componentColorSet, 0};
    if (code != U'\n' && code != U'\r') out.width = getCharacterDataByCode(code);
    return true;
}

int CCMultiStringParser::getCharacterDataByCode(char32_t code) {
    auto it = m_widths.find(code);
    if (it != m_widths.end()) return it->second;
    std::string utf8;
    eng::appendUtf8(utf8, code);
    // Measured alone and rounded up to whole pixels, so 7.2 counts as 8, and line widths are plain
    // sums of integers.
    int width = static_cast<int>(std::ceil(eng::services().text->measure(utf8, m_font).width));
    m_widths.emplace(code, width);
    return width;
}

bool CCMultiStringParser::cutMultiString() {
    if (!m_ready) return false;
    m_line.clear();
    int width = 0;
    // Index in m_line of the last space, or -1; the line may be cut just after it.
    int lastSpace = -1;
    bool lineBreak = false;
    sGlyph glyph;
    while (!lineBreak && nextGlyph(glyph)) {
        if (glyph.code == U'\r') {
            sGlyph after;
            // CR LF counts as one break. After a lone CR the glyph just read goes back to the
            // front, so the next line begins with it.
            if (nextGlyph(after) && after.code != U'\n') m_pending.push_front(after);
            lineBreak = true;
            continue;
        }
        if (glyph.code == U'\n') {
            lineBreak = true;
            continue;
        }
        // A glyph is always accepted on an empty line, even when wider than the limit. Otherwise
        // the same glyph would come back forever and no line would advance.
        if (!m_line.empty() && width + glyph.width > m_maxWidth) {
            // The line is full: the rest goes to the next line, from after the last space
            // when there is one, else from this character.
            m_pending.push_front(glyph);
            if (lastSpace >= 0) {
                // Runs backwards so that pushing to the front keeps the order. With a limit of 50
                // and characters 10 wide, "ab cdef" overflows at "e": "d" and "c" go back, "ab "
                // is drawn at width 30, and the next line begins with "cde".
                for (std::size_t i = m_line.size(); i-- > static_cast<std::size_t>(lastSpace) + 1;) {
                    width -= m_line[i].width;
                    m_pending.push_front(m_line[i]);
                }
                m_line.resize(static_cast<std::size_t>(lastSpace) + 1);
            }
            fillLineData(width, static_cast<int>(m_line.size()));
            return true;
        }
        if (glyph.code == U' ') lastSpace = static_cast<int>(m_line.size());
        m_line.push_back(glyph);
        width += glyph.width;
    }
    // An empty line ended by a break is still drawn, as a blank one, but a break at the very end
    // adds no further line: "a" with one break gives one line, with two breaks two.
    if (m_line.empty() && !lineBreak) return false;
    fillLineData(width, static_cast<int>(m_line.size()));
    return true;
}

eng::TextStyle CCMultiStringParser::styleOf(const sColorSet& set) const {
    eng::TextStyle style;
    style.fill = set.text;
    const float lineWidth = set.namesLine ? m_realLineWidth : m_defaultLineWidth;
    // A width of 0 turns the outline off; the shadow is always on.
    style.outline = lineWidth > 0;
    style.outlineColor = set.line;
    style.outlineWidth = lineWidth;
    style.shadow = true;
    style.shadowColor = set.shadow;
    return style;
}

void CCMultiStringParser::fillLineData(int width, int count) {
    count = std::clamp(count, 0, static_cast<int>(m_line.size()));
    // A blank line still gets a picture one pixel wide, and a single glyph wider than the limit is
    // clipped to it.
    const int bufferWidth = std::clamp(width, 1, std::max(m_maxWidth, 1));
    const int height = m_lineHeight;
    m_lineDataWidth = bufferWidth;
    m_imageData.assign(static_cast<std::size_t>(bufferWidth) * height * 4, 0);
    eng::TextRasterizer* rasterizer = eng::services().text;
    m_lineText.clear();
    int penX = 0;
    std::string runText;
    for (int start = 0; start < count;) {
        const int colorSet = m_line[start].colorSet;
        int end = start, advance = 0;
        runText.clear();
        // Glyphs with the same colour set are drawn in one call, since a style applies to a whole
        // picture.
        for (; end < count && m_line[end].colorSet == colorSet; ++end) {
            eng::appendUtf8(runText, m_line[end].code);
            advance += m_line[end].width;
        }
        eng::Image run = rasterizer->render(runText, m_font, styleOf(m_colorSets[colorSet]), {0, 0}, eng::Align::Left);
        if (run.hasPixels()) {
            // An outline or shadow makes the run's picture larger than its advance: centre
            // the picture on the advance, and copy no more than the line's height.
            const int left = penX - std::max(0, (run.width - advance) / 2);
            // A run 36 high in a line of 30 loses 3 rows at the top and 3 at the bottom; a lower
            // one is drawn from the top row.
            const int top = std::max(0, (run.height - height) / 2);
            const int rows = std::min(run.height - top, height);
            for (int y = 0; y < rows; ++y) {
                const uint8_t* src = &run.rgba[(static_cast<std::size_t>(y + top) * run.width) * 4];
                uint8_t* dst = &m_imageData[static_cast<std::size_t>(y) * bufferWidth * 4];
                // Clips to the buffer: an advance of 40 with a picture of 46 at pen 0 gives left
                // -3, so copying begins at column 3.
                const int from = std::max(0, -left), to = std::min(run.width, bufferWidth - left);
                // Fully transparent pixels are skipped, so the margin of one run does not erase
                // the end of the run before it.
                for (int x = from; x < to; ++x)
                    if (src[x * 4 + 3] != 0) std::memcpy(dst + (left + x) * 4, src + x * 4, 4);
            }
        }
        m_lineText += runText;
        // Moves by the measured advance, not the picture's width, so runs stay where the wrapping
        // counted them.
        penX += advance;
        start = end;
    }
}

namespace cc {

void ForEachRichTextLine(const std::string& utf8, const std::string& fontName, float fontSize, float width,
                         const sRichTextDefaults& defaults, const std::function<void(const CCMultiStringParser&)>& each) {
    CCMultiStringParser* parser = CCMultiStringParser::sharedParser();
    parser->setDefaults(defaults);
    // With an unknown font `each` is never called. It receives the parser itself, whose line data
    // is replaced by the next cut.
    if (!parser->parseString(utf8, fontName, fontSize, width)) return;
    while (parser->cutMultiString()) each(*parser);
}

}  // namespace cc
