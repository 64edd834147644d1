/*
 * Checks bitmap font labels and particle systems from their description files through to the quads
 * that reach the renderer. The tests put a font or plist and a picture into the fixture's disk
 * folder, create the node from the returned path, add it to the scene, step frames and read the
 * last frame. Pictures are bare PNG headers, because the checks need their size and not their
 * pixels. The gzip, base64 and text replacement helpers derive plist variants from one sample, so
 * a variant differs from the working system in known places.
 */
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestImages.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace {

using namespace eng;

class BitmapParticleTest : public eng::testing::EngineFixture {
protected:
    std::string fixture(const std::string& name) { return readDisk(std::string(CARDCORE_TEST_DATA) + "/engine/" + name); }
};

TEST_F(BitmapParticleTest, BitmapLabelLaysOutGlyphsWithOffsetsKerningAndLines) {
    // The picture goes into the same folder under the name the font gives for its page. The label
    // finds it from the path of the .fnt, so moving one of the two files breaks the create below.
    std::string fnt = writeFile("fonts/digits.fnt", fixture("digits.fnt"));
    writeFile("fonts/digits.png", eng::testing::pngHeader(128, 64));
    BitmapLabel* label = BitmapLabel::create("10", fnt);
    ASSERT_NE(label, nullptr);
    // "1" advances 12, the kerning 1→0 pulls "0" back by 3, "0" advances 22.
    EXPECT_EQ(label->getContentSize(), (Size{31, 40}));
    EXPECT_EQ(label->glyphCount(), 2u);
    label->setName("score");
    // With the anchor at the corner and no position set, the quad bounds read as label
    // coordinates. The y of 8 expected below is the glyph's top at 38 less its height of 30.
    label->setAnchorPoint({0, 0});
    label->setColor({255, 0, 0});
    scene()->addChild(label);
    frames.step(0.25);
    const auto& quads = renderer.lastFrame();
    ASSERT_EQ(quads.size(), 2u);
    // "0": x = 12 − 3 + 1, top = 40 − 2, 20 × 30; uv from (0, 0)-(20, 30) of 128 × 64.
    EXPECT_EQ(quads[1].bounds(), (Rect{10, 8, 20, 30}));
    EXPECT_EQ(quads[1].uv[3], (Vec2{20.0f / 128, 0}));
    EXPECT_EQ(quads[1].color, (Color3B{255, 0, 0}));

    // The width is that of the widest line, here the 22 of "0", and two lines of 40 give the
    // height of 80. The glyphs left to draw are "0" and "1".
    label->setString("0\n1 ?");
    EXPECT_EQ(label->getContentSize(), (Size{22, 80})) << "two lines; the unknown '?' is skipped";
    EXPECT_EQ(label->glyphCount(), 2u) << "a space draws nothing";

    // The cache key is the picture's path, which here equals the font's path with its last three
    // letters swapped. Looking the page up adds no count of its own, or the next check would see
    // 3.
    Texture2D* page = TextureCache::shared()->textureForKey(fnt.substr(0, fnt.size() - 3) + "png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->retainCount(), 2u) << "the cache and the label";
    // The frame stepped earlier has drained the pool, so the scene holds the last count on the
    // label. Removing it frees the label at once, and the page count drops without another frame.
    label->removeFromParentAndCleanup(true);
    EXPECT_EQ(page->retainCount(), 1u) << "the label gave its page back";
}

TEST_F(BitmapParticleTest, BitmapFontErrors) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no common line", "page id=0 file=\"a.png\"\n"},
        {"no page", "common lineHeight=10 scaleW=8 scaleH=8\n"},
        {"char without width", "common lineHeight=10 scaleW=8 scaleH=8\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0\n"},
        {"bad number", "common lineHeight=ten scaleW=8 scaleH=8\n"},
    };
    // A new font and error string per case keep a message left by one case from satisfying the
    // check of the next.
    for (const Case& c : cases) {
        BitmapFont font;
        std::string error;
        EXPECT_FALSE(BitmapFont::parse(c.text, font, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Numbers that name a character or a page must fit what they name: the line that
    // breaks the rule is the one reported, behind a valid common and page line.
    const std::string head = "common lineHeight=10 scaleW=8 scaleH=8\npage id=0 file=\"a.png\"\n";
    // The head takes up two lines, so the appended line is the third, which is the number expected
    // in the error. 1114112 is 0x110000, one past the highest Unicode code point.
    const Case outOfRange[] = {
        {"infinite char id", head + "char id=inf x=0 y=0 width=1 height=1\n"},
        {"char id past the last code point", head + "char id=1114112 x=0 y=0 width=1 height=1\n"},
        {"char page -inf", head + "char id=65 x=0 y=0 width=1 height=1 page=-inf\n"},
        {"NaN width", head + "char id=65 x=0 y=0 width=nan height=1\n"},
        {"kerning past the last code point", head + "kerning first=1e10 second=65 amount=1\n"},
        {"page id 1e30", head + "page id=1e30 file=\"b.png\"\n"},
    };
    for (const Case& c : outOfRange) {
        BitmapFont font;
        std::string error;
        EXPECT_FALSE(BitmapFont::parse(c.text, font, error)) << c.what;
        // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
        // with" test. It would fail if the parser blamed another line.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.what << ": " << error;
    }
    BitmapFont font;
    std::string error;
    // The accepting side of the limit: 1114111 is 0x10FFFF, the highest code point, and page 0 is
    // declared in the head.
    EXPECT_TRUE(BitmapFont::parse(head + "char id=1114111 x=0 y=0 width=1 height=1 page=0\n", font, error)) << error;

    EXPECT_EQ(BitmapLabel::create("1", "missing.fnt"), nullptr);
    // This folder gets the font but no picture. The description is the valid one used above, so
    // the null must come from loading the page, and the log has to name the file.
    std::string fnt = writeFile("nopage/digits.fnt", fixture("digits.fnt"));
    EXPECT_EQ(BitmapLabel::create("1", fnt), nullptr) << "its page picture is missing";
    EXPECT_TRUE(logs.contains("digits.png"));
}

TEST_F(BitmapParticleTest, ParticleCountsFollowTheEmissionRateStopAndReset) {
    std::string plist = writeFile("fx/fire.plist", fixture("fire.plist"));
    writeFile("fx/fire.png", eng::testing::pngHeader(16, 16));
    ParticleSystem* fire = ParticleSystem::create(plist);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->emissionRate(), 4.0f) << "8 particles over a 2 s life";
    EXPECT_TRUE(fire->isAdditive());
    ASSERT_NE(fire->texture(), nullptr);
    fire->setName("fire");
    scene()->addChild(fire);
    frames.step(0.25);  // the first frame after launch has dt 0
    std::vector<std::size_t> counts;
    for (int i = 0; i < 10; ++i) {
        frames.step(0.25);
        counts.push_back(fire->particleCount());
    }
    // The count settles at 7 and not 8: in the eighth step one particle is born while the first
    // reaches the end of its 2 s, and from then on births and deaths balance.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 7, 7, 7}))
        << "one every 0.25 s; each lives 2 s";
    EXPECT_EQ(renderer.lastFrame().size(), 7u) << "one quad per particle";
    EXPECT_EQ(renderer.lastFrame()[0].blend, BlendMode::Additive);

    fire->stopSystem();
    EXPECT_FALSE(fire->isActive());
    // Stopping ends emission but lets living particles finish. Eight steps of 0.25 s make 2 s, a
    // full life, so even the youngest is gone by the end.
    frames.run(8, 0.25);
    EXPECT_EQ(fire->particleCount(), 0u);
    fire->resetSystem();
    EXPECT_TRUE(fire->isActive());
    frames.run(2, 0.25);
    EXPECT_EQ(fire->particleCount(), 2u);
}

std::string gzip(const std::string& in) {
    // Zeroed fields make zlib use its own allocator. Adding 16 to the window bits of 15 selects a
    // gzip header and trailer in place of the zlib ones.
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the init because it depends on the stream's settings. With that
    // much room a single deflate call with Z_FINISH can complete the stream, and total_out then
    // gives the true length.
    std::string out(deflateBound(&zs, in.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Three bytes are packed into 24 bits and read back as four groups of 6. A lone "M" (0x4D)
        // gives the groups 19 and 16, so "TQ" and two padding signs. The casts keep bytes from
        // 0x80 up from being sign-extended over their neighbours.
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

std::string withKey(std::string plist, const std::string& replaceFrom, const std::string& replaceTo) {
    // Replaces the first match, which must exist: if the sample no longer holds the text, find
    // returns npos and replace throws std::out_of_range, so a test cannot go on with an unchanged
    // plist.
    plist.replace(plist.find(replaceFrom), replaceFrom.size(), replaceTo);
    return plist;
}

TEST_F(BitmapParticleTest, EmbeddedTexturesRadialModeAndFiniteDuration) {
    std::string base = fixture("fire.plist");
    std::string data = base64(gzip(eng::testing::pngHeader(4, 4)));
    // The replacement closes the file name and adds a further key with its value, so the plist
    // stays well formed. No embedded.png is written to disk, and the width of 4 checked below can
    // come from the embedded data alone.
    std::string embedded = withKey(base, "<string>fire.png</string>",
                                   "<string>embedded.png</string><key>textureImageData</key><string>" + data + "</string>");
    embedded = withKey(embedded, "<key>emitterType</key><real>0</real>", "<key>emitterType</key><real>1</real>");
    embedded = withKey(embedded, "<key>duration</key><real>-1</real>", "<key>duration</key><real>0.5</real>");
    ParticleSystem* ring = ParticleSystem::create(writeFile("fx/ring.plist", embedded));
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->texture(), nullptr);
    EXPECT_EQ(ring->texture()->pixelsWide(), 4) << "the picture came from the plist";
    EXPECT_EQ(ring->mode(), ParticleSystem::Mode::Radius);
    scene()->addChild(ring);
    // The first frame has dt 0, so four steps amount to 0.75 s. Emission ends after 0.5 s with
    // particles born at 0.25 s and 0.5 s, and both are still within their 2 s life.
    frames.run(4, 0.25);
    EXPECT_FALSE(ring->isActive()) << "0.5 s of emission";
    EXPECT_EQ(ring->particleCount(), 2u);

    // Neither source yields a picture here: the embedded data is refused and x.png was not
    // written. The system is still created, with a null texture and a log entry.
    std::string broken = withKey(base, "<string>fire.png</string>",
                                 "<string>x.png</string><key>textureImageData</key><string>bm90IGd6aXA=</string>");
    ParticleSystem* plain = ParticleSystem::create(writeFile("fx/broken.plist", broken));
    ASSERT_NE(plain, nullptr) << "a system without a texture still runs";
    EXPECT_EQ(plain->texture(), nullptr);
    EXPECT_TRUE(logs.contains("not base64 gzip data"));

    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
    // Unlike a missing texture, a zero in this place makes create refuse the whole system, just as
    // a missing plist does.
    EXPECT_EQ(ParticleSystem::create(writeFile("fx/empty.plist", withKey(base, "<real>8</real>", "<real>0</real>"))),
              nullptr);
}

}  // namespace
