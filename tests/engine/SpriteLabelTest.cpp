/*
 * Sprites and labels are driven here through an engine whose picture bytes, renderer, log and text
 * rasterizer come from the fixture. A picture put in as an archive entry under assets/ is asked
 * for by its bare name, goes through the decoder into the shared texture cache and reaches a
 * sprite as a texture. Label text goes through a rasterizer with fixed cell sizes, so that sizes
 * can be stated exactly. Drawing happens on a frame step, after which the recorded quads are
 * looked up by node name. Several checks count references, and there the same frame step also
 * settles the pool's pending releases.
 */
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestImages.h"

#include <gtest/gtest.h>

namespace {

using eng::Label;
using eng::Sprite;
using eng::TextureCache;
using eng::testing::jpegHeader;
using eng::testing::pngHeader;

// Adds nothing to the fixture; the separate class gives the sprite cases a suite name of their
// own, apart from the label cases below.
class SpriteTest : public eng::testing::EngineFixture {};

// A sprite takes its size from the decoded picture, and a picture that can't be decoded or found
// gives a null sprite rather than an empty one.
TEST_F(SpriteTest, SizeComesFromThePictureHeader) {
    setArchiveEntry("assets/logo.jpg", jpegHeader(640, 960));
    setArchiveEntry("assets/icon.png", pngHeader(48, 36));
    // The P after \x89 is not a hex digit, so the escape ends there. The first byte is that of a
    // PNG signature, but the bytes after "PNG" are not.
    setArchiveEntry("assets/broken.png", "\x89PNG not really");
    struct Case {
        const char* file;
        bool loads;
        float width, height;
    };
    const Case cases[] = {
        {"logo.jpg", true, 640, 960},
        {"icon.png", true, 48, 36},
        {"broken.png", false, 0, 0},
        {"missing.png", false, 0, 0},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create(c.file);
        // Compares "got a sprite" with the expected outcome first, so the null skipped on the next
        // line is an expected one. The zero sizes in the failing rows are never compared.
        ASSERT_EQ(sprite != nullptr, c.loads) << c.file;
        if (!sprite) continue;
        EXPECT_EQ(sprite->getContentSize(), eng::Size(c.width, c.height)) << c.file;
        EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    }
    // Four names were asked for and two loaded, so two entries remain: neither the damaged picture
    // nor the missing one leaves anything behind.
    EXPECT_EQ(TextureCache::shared()->size(), 2u) << "failures are not cached";
}

// Calls the decoder directly, without cache or sprite, so that a wrong size or a wrongly accepted
// input shows up at its source.
TEST_F(SpriteTest, DecoderReadsHeadersAndRejectsDamagedOnes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int width, height;
    };
    // Twelve bytes reach into the APP0 segment but not to the frame header behind it, which is
    // where a JPEG keeps its width and height.
    std::string truncatedJpeg = jpegHeader(10, 20).substr(0, 12);
    std::string zeroPng = pngHeader(0, 5);
    // The valid JPEG row requires the decoder to step over APP0 to find the size. The last row is
    // a start marker followed at once by an end marker: well-formed markers, yet no frame header
    // to read a size from.
    const Case cases[] = {
        {"png", pngHeader(3, 4), true, 3, 4},
        {"jpeg after APP0", jpegHeader(800, 600), true, 800, 600},
        {"jpeg cut inside APP0", truncatedJpeg, false, 0, 0},
        {"png of zero width", zeroPng, false, 0, 0},
        {"empty", "", false, 0, 0},
        {"jpeg without frame header", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0},
    };
    for (const Case& c : cases) {
        eng::Image image;
        bool ok = images.decode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), image);
        EXPECT_EQ(ok, c.ok) << c.what;
        // Width and height are compared on success alone; what the image holds after a failed
        // decode is left unspecified.
        if (ok) {
            EXPECT_EQ(image.width, c.width) << c.what;
            EXPECT_EQ(image.height, c.height) << c.what;
        }
    }
}

// Follows one texture's reference count through its life. Two sprites of the same picture share
// one upload, and the cache may drop the entry once its own reference is the last.
TEST_F(SpriteTest, CountsOnTexturesAndUnusedEntries) {
    setArchiveEntry("assets/a.png", pngHeader(10, 10));
    Sprite* first = Sprite::create("a.png");
    Sprite* second = Sprite::create("a.png");
    eng::Texture2D* texture = first->texture();
    ASSERT_EQ(second->texture(), texture) << "one cache entry per full path";
    // Neither sprite is in a scene, so without these retains the frame step below would release
    // the last reference and destroy them.
    first->retain();
    second->retain();
    frames.step();  // the pool's pending releases go
    EXPECT_EQ(texture->retainCount(), 3u) << "the cache and each sprite";
    // With a count of 3 the entry is in use, so nothing is removed. The return value is the number
    // of entries dropped.
    EXPECT_EQ(TextureCache::shared()->removeUnused(), 0);
    // Clearing the texture gives the sprite's reference back at once, 3 to 2. Releasing this
    // sprite afterwards therefore leaves the count alone, and releasing the second takes it from 2
    // to 1.
    first->setTexture(nullptr);
    EXPECT_EQ(texture->retainCount(), 2u);
    first->release();
    second->release();
    EXPECT_EQ(texture->retainCount(), 1u);
    EXPECT_EQ(renderer.uploads, 1);
    // The cache now holds the last reference, so the texture goes here and the pointer must not be
    // used after this line.
    EXPECT_EQ(TextureCache::shared()->removeUnused(), 1);
    EXPECT_EQ(renderer.releases, 1);
    EXPECT_EQ(TextureCache::shared()->size(), 0u);
}

// A reload covers entries that came from the archive as well as one built from pixels in memory: 3
// uploads become 6.
TEST_F(SpriteTest, ReloadAllUploadsEveryEntryAgain) {
    setArchiveEntry("assets/a.png", pngHeader(10, 10));
    setArchiveEntry("assets/b.png", pngHeader(20, 10));
    TextureCache::shared()->addImage("a.png");
    TextureCache::shared()->addImage("b.png");
    eng::Image embedded;
    embedded.width = embedded.height = 2;
    // 2 x 2 pixels of 4 bytes each make 16 bytes.
    embedded.rgba.assign(16, 255);
    // No archive entry exists under this key, so a reload that looked for a picture of that name
    // would find none. The log check at the end covers that case.
    TextureCache::shared()->addImage(embedded, "particle.plist#texture");
    EXPECT_EQ(renderer.uploads, 3);
    TextureCache::shared()->reloadAll();
    EXPECT_EQ(renderer.uploads, 6);
    EXPECT_EQ(renderer.releases, 3) << "each reload gives the replaced texture back";
    EXPECT_FALSE(logs.contains("cannot reload"));
}

// Follows a sprite's rectangle, tint and opacity into the recorded quad. The anchor is moved to
// the corner so that the position is the quad's lower left corner, which keeps the expected
// numbers simple.
TEST_F(SpriteTest, DrawsOneQuadOfItsTextureRectangle) {
    setArchiveEntry("assets/bar.png", pngHeader(200, 20));
    Sprite* bar = Sprite::create("bar.png");
    // The renderer finds recorded quads by node name, so the name has to be set before the frame
    // is drawn.
    bar->setName("bar");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 10);
    bar->setTextureRect(eng::Rect(0, 0, 50, 20));  // a progress bar at 25 %
    bar->setColor({255, 0, 0});
    bar->setOpacity(128);
    scene()->addChild(bar);
    Sprite* empty = Sprite::create();
    empty->setName("empty");
    scene()->addChild(empty);
    frames.step();
    const auto* quad = renderer.find("bar");
    ASSERT_NE(quad, nullptr);
    EXPECT_FALSE(renderer.drawn("empty")) << "a sprite without a texture draws nothing";
    EXPECT_EQ(bar->getContentSize(), eng::Size(50, 20));
    EXPECT_EQ(quad->corners[0], eng::Vec2(10, 10));
    // Corner 3 lies opposite corner 0: (10 + 50, 10 + 20) = (60, 30). The size is that of the
    // rectangle, not the 200 x 20 texture.
    EXPECT_EQ(quad->corners[3], eng::Vec2(60, 30));
    // The right edge of the rectangle is 50 of 200 pixels, so u = 0.25. Corner 0 is at the bottom,
    // which is row 20 of 20, so v = 1.
    EXPECT_FLOAT_EQ(quad->uv[1].x, 0.25f);
    EXPECT_FLOAT_EQ(quad->uv[0].y, 1.0f) << "v grows downwards, rows top down";
    EXPECT_EQ(quad->color, (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(quad->opacity, 128);
    EXPECT_EQ(quad->textureKey, "bar.png");
}

// A sprite takes over the values of a frame and keeps no reference to the frame object, so asking
// whether a frame is displayed has to compare values.
TEST_F(SpriteTest, DisplayFrameIsCopiedNotHeld) {
    setArchiveEntry("assets/atlas.png", pngHeader(128, 128));
    eng::Texture2D* atlas = TextureCache::shared()->addImage("atlas.png");
    eng::SpriteFrame* frame =
        eng::SpriteFrame::create(atlas, eng::Rect(10, 20, 30, 40), true, {2, -3}, eng::Size(40, 50));
    frame->retain();
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(frame->retainCount(), 2u) << "ours and the pool's; the sprite holds none";
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 50));
    // The offset is added to half the margin between the original size and the rectangle: x = 2 +
    // (40 - 30) / 2 = 7, y = -3 + (50 - 40) / 2 = 2.
    EXPECT_EQ(sprite->offsetPosition(), eng::Vec2(7, 2));
    eng::SpriteFrame* sameValues =
        eng::SpriteFrame::create(atlas, eng::Rect(10, 20, 30, 40), true, {2, -3}, eng::Size(40, 50));
    EXPECT_TRUE(sprite->isFrameDisplayed(sameValues)) << "values are compared, not pointers";
    // Same atlas and rectangle, but without the flag, offset and original size given above; a
    // match in texture and rectangle is not enough.
    eng::SpriteFrame* other = eng::SpriteFrame::createWithTexture(atlas, eng::Rect(10, 20, 30, 40));
    EXPECT_FALSE(sprite->isFrameDisplayed(other));
    frame->release();
}

class LabelTest : public eng::testing::EngineFixture {};

// With the fixed rasterizer an ASCII character is half the font size wide, a CJK one the full
// size, and a line is 1.25 times the size high, with fractions rounded up.
TEST_F(LabelTest, MetricsOfTheFixedRasterizer) {
    struct Case {
        const char* what;
        std::string text;
        float size;
        eng::Size dims;
        eng::Size expected;
    };
    // Size 13 gives cells of 6.5 x 16.25, rounded to 7 x 17, so "ab" is 14 wide. At width 75 "aaa
    // bbb" takes 70 and "ccc" moves to a second line; the label then reports the given 75, not 70.
    // Each stray byte becomes one full-width character: 10 + 20 + 20 = 50.
    const Case cases[] = {
        {"latin", "Hello", 20, {0, 0}, {50, 25}},
        {"odd size rounds up", "ab", 13, {0, 0}, {14, 17}},
        {"cjk is full width", "服务器", 28, {0, 0}, {84, 35}},
        {"two lines", "ab\nabcd", 20, {0, 0}, {40, 50}},
        {"wrap at the last space that fits", "aaa bbb ccc", 20, {75, 0}, {75, 50}},
        {"fixed box", "x", 20, {100, 60}, {100, 60}},
        {"stray GBK bytes are U+FFFD", std::string("a\xB7\xFE"), 20, {0, 0}, {50, 25}},
        {"empty", "", 20, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Label* label = Label::create(c.text, "Arial", c.size, c.dims);
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->getContentSize(), c.expected) << c.what;
    }
}

// Looks at the line breaks themselves, which the label sizes show only indirectly. At size 20 an
// ASCII cell is 10 wide and a CJK cell 20.
TEST_F(LabelTest, WrappingBreaksAtSpacesAndCutsLongWords) {
    using eng::FixedRasterizer;
    auto lines = [](const std::string& text, float width) {
        std::vector<std::string> out;
        for (const auto& line : FixedRasterizer::layoutLines(text, 20, width)) {
            std::string s;
            // Characters outside ASCII don't fit in a char, so each becomes one '?' and the result
            // still shows how many characters a line holds.
            for (char32_t c : line) s += c < 0x80 ? static_cast<char>(c) : '?';
            out.push_back(s);
        }
        return out;
    };
    EXPECT_EQ(lines("aaa bbb ccc", 75), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // Four cells take 40 of 45 and a fifth would need 50, so a word without spaces is cut every
    // four characters. "ab" in a width of 20 is an exact fit and is allowed.
    EXPECT_EQ(lines("aaaaaaaaaa", 45), (std::vector<std::string>{"aaaa", "aaaa", "aa"}));
    EXPECT_EQ(lines("ab cd", 20), (std::vector<std::string>{"ab", "cd"})) << "the breaking space goes";
    EXPECT_EQ(lines("服务器", 45), (std::vector<std::string>{"??", "?"}));
}

// The first half inspects rasterized pixels, the second the style a label keeps when outline and
// shadow are switched on in turn.
TEST_F(LabelTest, OutlineAndShadowBandsPerPixelAndExcludeEachOther) {
    eng::FontDesc font{"Arial", 8};  // cells 4 x 10
    eng::TextStyle style;
    style.fill = {200, 10, 10};
    style.outline = true;
    style.outlineColor = {0, 0, 255};
    eng::Image image = text.render("a b", font, style, {0, 0}, eng::Align::Left);
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 10);
    auto pixel = [&](int x, int y) {
        // Rows are packed without padding, 4 bytes a pixel. The cast makes the multiplication run
        // in size_t.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 255, 255})) << "outline band";
    EXPECT_EQ(pixel(1, 1), (std::vector<int>{200, 10, 10, 255})) << "fill";
    // Cells are 4 wide, so x = 5 falls in the second one, the space between the letters.
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{0, 0, 0, 0})) << "the space draws nothing";

    Label* label = Label::create("a", "Arial", 8);
    label->enableOutline({0, 0, 255}, 1);
    label->enableShadow({9, 9, 9}, 2, -45);
    EXPECT_TRUE(label->style().shadow);
    EXPECT_FALSE(label->style().outline) << "enabling one clears the other";
    // A label's colour is the fill of its text style, so both getters must give the same value.
    label->setColor({1, 2, 3});
    EXPECT_EQ(label->style().fill, (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(label->getColor(), (eng::Color3B{1, 2, 3}));
}

// Covers labels made from raw pixels, where a null buffer gives no label, and text replaced before
// the first draw.
TEST_F(LabelTest, PixelLabelsAndStringChanges) {
    std::vector<uint8_t> rgba(4 * 3 * 4, 255);
    Label* line = Label::createWithPixels(rgba.data(), 4, 3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getContentSize(), eng::Size(4, 3));
    EXPECT_EQ(Label::createWithPixels(nullptr, 4, 3), nullptr);

    Label* label = Label::create("ab", "Arial", 20);
    label->setName("score");
    scene()->addChild(label);
    // The size changes at once, 4 cells of 10 by a line of 25, without waiting for a frame. The
    // texture drawn later is that of the new string.
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), eng::Size(40, 25));
    frames.step();
    ASSERT_TRUE(renderer.drawn("score"));
    EXPECT_EQ(renderer.find("score")->textureKey, "abcd");
    EXPECT_EQ(renderer.find("score")->color, (eng::Color3B{255, 255, 255})) << "colour is in the pixels";
}

}  // namespace
