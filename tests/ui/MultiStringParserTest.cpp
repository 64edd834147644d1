// The rich-text parser on the fixed rasteriser (size 20: Latin advance 10, other advance
// 20, line height 25; a glyph is a box of fill colour inside a one-pixel band).
#include "ui/MultiStringParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"

#include "engine/text/FixedRasterizer.h"
#include "engine/text/Utf8.h"
#include "UITestSupport.h"
#include "common/Method.h"

namespace {

// The widths and pictures below assume this size: a 60 wide line holds six Latin characters, while
// a 15 wide one is narrower than a single character of advance 20.
constexpr float kSize = 20;

class MultiStringParserTest : public uitest::UIFixture {
protected:
    // One parser serves a whole test, so defaults set on it stay in force for later parses in that
    // test.
    CCMultiStringParser parser;
};

// One letter per colour in the pictures: w white, k black, r red, g green, b blue, '.'
// transparent.
char colourLetter(const uint8_t* p) {
    // Alpha is tested before colour, because a transparent pixel holding 0, 0, 0 would otherwise
    // read as 'k'.
    if (p[3] == 0) return '.';
    struct Named {
        uint8_t r, g, b;
        char letter;
    };
    const Named named[] = {{255, 255, 255, 'w'}, {0, 0, 0, 'k'}, {255, 0, 0, 'r'}, {0, 255, 0, 'g'}, {0, 0, 255, 'b'}};
    // The match is exact. A blended colour gives '?', which none of the expected pictures
    // contains, so it fails the comparison instead of being rounded to a near colour.
    for (const Named& n : named)
        if (p[0] == n.r && p[1] == n.g && p[2] == n.b) return n.letter;
    return '?';
}

// The two pictures hold one letter per decoded character, not per byte: a Chinese character takes
// three bytes in text but one letter in fills and in edges.
struct Line {
    std::string text;
    std::string fills;  // the colour inside each character's box
    std::string edges;  // the colour of its right edge (the shadow or outline band)
};

// Cuts every line; for each, the colour in the middle of each character's box and on its
// right edge, read from the line's pixels at the fixed advances.
std::vector<Line> cutAll(CCMultiStringParser& parser) {
    std::vector<Line> lines;
    // Each successful cut moves the parser on to the next line, so text, size and pixels are read
    // before the loop cuts again.
    while (parser.cutMultiString()) {
        Line line{parser.lineText(), "", ""};
        const int width = parser.lineWidth(), row = parser.lineHeight() / 2;
        // Pixels are four bytes each in rows of exactly the line's width. A glyph of advance 20 on
        // a 15 wide line is sampled at x 10, inside, and at x 19, outside, which gives 'w' and
        // '|'.
        auto at = [&](int x) {
            if (x >= width) return '|';  // clipped away
            return colourLetter(parser.lineData() + (static_cast<std::size_t>(row) * width + x) * 4);
        };
        int x = 0, expectedWidth = 0;
        for (char32_t c : eng::decodeUtf8(line.text)) {
            int advance = eng::FixedRasterizer::advance(c, kSize);
            line.fills += at(x + advance / 2);
            line.edges += at(x + advance - 1);
            x += advance;
            expectedWidth += advance;
        }
        // The lower limit of 1 covers the empty line, which still has a picture one pixel wide;
        // the upper one covers a glyph wider than the line, where 20 becomes 15.
        EXPECT_EQ(width, std::clamp(expectedWidth, 1, parser.maxLineWidth())) << "the drawn width is the measured one";
        lines.push_back(line);
    }
    return lines;
}

TEST_F(MultiStringParserTest, CutsAndColoursLines) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<Line> lines;
    };
    // These two bytes are not valid UTF-8 and decode to one replacement character each, so with
    // the "a" behind them the picture has three letters.
    const std::string gbkMiddle = "\xD6\xD0";  // 中 in GBK
    // A run of tags sets the colours afresh: after "#cFF0000a", the group "#s00FF00" draws b in
    // default white with a green shadow, hence "rw" over "kg". When wrapping, the space stays on
    // the line it ends, and a colour change does not split a word: at width 50 "aa bb" would fit,
    // but "bbcc" moves down whole.
    const Case cases[] = {
        {"a red word and a green word", "#cFF0000red #c00FF00green", 1000,
         {{"red green", "rrr.ggggg", "kkk.kkkkk"}}},
        {"a white shadow tag, then a black text tag", "#sFFFFFF#c000000ab", 1000, {{"ab", "kk", "ww"}}},
        {"a line tag outlines with its colour", "#l0000FF#cFF0000x", 1000, {{"x", "r", "b"}}},
        {"a colour the group does not name is the default", "#cFF0000a#s00FF00b", 1000, {{"ab", "rw", "kg"}}},
        {"a hash and a digit stay in the text", "#1234567 x", 1000, {{"#1234567 x", "wwwwwwww.w", "kkkkkkkk.k"}}},
        {"a tag cut short at the end is text", "ab#cFF00F", 1000, {{"ab#cFF00F", "wwwwwwwww", "kkkkkkkkk"}}},
        {"a tag without six hex digits is text", "#cGG0000x", 1000, {{"#cGG0000x", "wwwwwwwww", "kkkkkkkkk"}}},
        {"a tag that is the whole text leaves nothing", "#cFF0000", 1000, {}},
        {"backslash-n breaks", "ab\\ncd", 1000, {{"ab", "ww", "kk"}, {"cd", "ww", "kk"}}},
        {"newlines break; CR LF once", "a\nb\r\nc\rd", 1000, {{"a", "w", "k"}, {"b", "w", "k"}, {"c", "w", "k"}, {"d", "w", "k"}}},
        {"an empty line keeps its place", "a\n\nb", 1000, {{"a", "w", "k"}, {"", "", ""}, {"b", "w", "k"}}},
        {"a tab is a space", "a\tb", 1000, {{"a b", "w.w", "k.k"}}},
        {"a sentence wraps after its last space that fits", "aaa bbb ccc", 60,
         {{"aaa ", "www.", "kkk."}, {"bbb ", "www.", "kkk."}, {"ccc", "www", "kkk"}}},
        {"colours run on across a wrap", "#cFF0000aa bb#c00FF00cc", 50, {{"aa ", "rr.", "kk."}, {"bbcc", "rrgg", "kkkk"}}},
        {"a word without spaces is cut at the width", "abcdefg", 30, {{"abc", "www", "kkk"}, {"def", "www", "kkk"}, {"g", "w", "k"}}},
        {"a glyph wider than the line takes a line of its own", "\xE4\xB8\xAD\xE6\x96\x87", 15,
         {{"\xE4\xB8\xAD", "w", "|"}, {"\xE6\x96\x87", "w", "|"}}},
        {"GBK bytes become replacement characters", gbkMiddle + "a", 1000,
         {{"\xEF\xBF\xBD\xEF\xBF\xBD" "a", "www", "kkk"}}},
        {"GBK converted first is the character", CMethod::sharedImpl()->mbcs_to_utf8(gbkMiddle.c_str()), 1000,
         {{"\xE4\xB8\xAD", "w", "k"}}},
        {"an empty text gives no line", "", 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(parser.parseString(c.text, "Arial", kSize, c.width));
        std::vector<Line> lines = cutAll(parser);
        // The count has to match before the loop, which indexes both lists by the same i.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << "line " << i;
            EXPECT_EQ(lines[i].fills, c.lines[i].fills) << "line " << i;
            EXPECT_EQ(lines[i].edges, c.lines[i].edges) << "line " << i;
        }
        EXPECT_FALSE(parser.cutMultiString()) << "a used-up text stays used up";
    }
}

TEST_F(MultiStringParserTest, DefaultsAndLineWidths) {
    parser.setDefaultTextColor({0, 0, 255});
    parser.setDefaultShadowColor({0, 255, 0});
    parser.setDefaultLineColor({255, 0, 0});
    // No outline for untagged runs while the default line width is 0.
    ASSERT_TRUE(parser.parseString("a#l000000b", "Arial", kSize, 1000));
    // The untagged a shows the green default shadow at its edge. The b has a line tag, so its edge
    // is the tag's black although the default line width is 0.
    std::vector<Line> lines = cutAll(parser);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fills, "bb");
    EXPECT_EQ(lines[0].edges, "gk");
    // With a default line width every run is outlined in its line colour.
    parser.setDefaultLineWidth(1);
    ASSERT_TRUE(parser.parseString("a", "Arial", kSize, 1000));
    lines = cutAll(parser);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].edges, "r");
    EXPECT_EQ(parser.lineHeight(), eng::FixedRasterizer::lineHeight(kSize));
}

TEST_F(MultiStringParserTest, WidthsAreCappedAndUnknownFontsRefused) {
    ASSERT_TRUE(parser.parseString("x", "Arial", kSize, 5000));
    EXPECT_EQ(parser.maxLineWidth(), 1024);
    // The cap follows the content scale: 1024 at scale 1 becomes 2048 at scale 2.
    eng::Director::shared()->setContentScaleFactor(2.0f);
    ASSERT_TRUE(parser.parseString("x", "Arial", kSize, 5000));
    EXPECT_EQ(parser.maxLineWidth(), 2048);

    EXPECT_FALSE(parser.parseString("some text", "No Such Font", kSize, 100));
    EXPECT_EQ(std::count(logs.lines.begin(), logs.lines.end(), "invalid font file name!"), 1);
    // The "x" parsed before was never cut, so this also shows that a refused parse leaves no
    // earlier text behind.
    EXPECT_FALSE(parser.cutMultiString());
}

TEST_F(MultiStringParserTest, ColoursConvertToAndFromIntegers) {
    // Red sits in the highest of the three bytes and blue in the lowest.
    EXPECT_EQ(CCMultiStringParser::ccColorToInt({0x12, 0x34, 0x56}), 0x123456);
    EXPECT_EQ(CCMultiStringParser::ccColorFromInt(0xABCDEF), (eng::Color3B{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(CCMultiStringParser::sharedParser(), CCMultiStringParser::sharedParser());
}

}  // namespace
