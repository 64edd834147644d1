/*
 * Follows asset descriptions from plist text to usable frames. Archive entries are parsed into a
 * Value tree, SpriteFrameCache reads the frames and metadata of that tree, and the resulting
 * frames share a texture held by TextureCache. Parsing problems surface as null or empty values,
 * while atlas problems surface as a false result or a skipped frame. The last test walks the
 * ownership chain backwards: frames and sprites must let go of a texture before its cache can drop
 * it.
 */
#include "engine/res/Plist.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/res/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestImages.h"

#include <gtest/gtest.h>

namespace {

using eng::SpriteFrameCache;
using eng::Value;

// The body goes in verbatim, so callers escape entities themselves and can pass broken markup on
// purpose.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

class PlistTest : public eng::testing::EngineFixture {};

TEST_F(PlistTest, ReadsEveryKindOfValue) {
    // Entries are stored under assets/, while the readers are given the name without that prefix.
    setArchiveEntry("assets/all.plist",
                    plist("<dict><key>name</key><string>fire &amp; ice</string>"
                          "<key>count</key><integer>-42</integer><key>rate</key><real>0.25</real>"
                          "<key>on</key><true/><key>off</key><false/><key>when</key><date>2013-05-01T10:00:00Z</date>"
                          "<key>blob</key><data>\n  aGVs\n  bG8=\n</data>"
                          "<key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict>"
                          "<array/></array><key>numberText</key><string>12.5</string></dict>"));
    Value root = eng::readPlist("all.plist");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root["name"].asString(), "fire & ice");
    EXPECT_EQ(root["count"].asInt(), -42);
    EXPECT_DOUBLE_EQ(root["rate"].asDouble(), 0.25);
    EXPECT_TRUE(root["on"].asBool());
    // Passing true as the fallback makes this prove that a stored false was read; a value that
    // could not be read would give true.
    EXPECT_FALSE(root["off"].asBool(true));
    EXPECT_EQ(root["when"].type(), Value::Type::Date);
    EXPECT_EQ(root["when"].asString(), "2013-05-01T10:00:00Z");
    // The base64 is split over two indented lines, so the decoder has to skip white space: aGVs
    // gives "hel" and bG8= gives "lo".
    EXPECT_EQ(std::string(root["blob"].asData().begin(), root["blob"].asData().end()), "hello");
    ASSERT_EQ(root["list"].size(), 3u);
    EXPECT_EQ(root["list"][1]["deep"].asString(), "x");
    EXPECT_TRUE(root["list"][2].isArray());
    // An index past the end yields a null value instead of failing, as does a lookup inside an
    // absent key below, so callers can chain lookups and test only the final result.
    EXPECT_TRUE(root["list"][7].isNull());
    EXPECT_FLOAT_EQ(root["numberText"].asFloat(), 12.5f) << "numbers written as strings read as numbers";
    EXPECT_TRUE(root["absent"]["deeper"].isNull());
}

TEST_F(PlistTest, BadDocumentsGiveNull) {
    // Three different failures: a string closed by the wrong tag, a well-formed root with nothing
    // in it, and one undecodable value. The first two lose the whole document. The third still
    // loads as a dict, with empty data under d and a log entry.
    setArchiveEntry("assets/broken.plist", plist("<dict><key>a</key><string>x</dict>"));
    setArchiveEntry("assets/empty.plist", plist(""));
    setArchiveEntry("assets/bad64.plist", plist("<dict><key>d</key><data>@@@@</data></dict>"));
    EXPECT_TRUE(eng::readPlist("broken.plist").isNull());
    EXPECT_TRUE(eng::readPlist("empty.plist").isNull());
    EXPECT_TRUE(eng::readPlist("missing.plist").isNull());
    Value bad = eng::readPlist("bad64.plist");
    EXPECT_TRUE(bad["d"].asData().empty());
    EXPECT_TRUE(logs.contains("not valid base64"));
}

TEST_F(PlistTest, GeometryStrings) {
    float x, y, w, h;
    EXPECT_TRUE(eng::parseRectString("{{1,2},{30,40}}", x, y, w, h));
    // Adds up 1 + 2 + 30 + 40 to check the four outputs in one go.
    EXPECT_EQ(x + y + w + h, 73);
    EXPECT_TRUE(eng::parsePointString("{-2.5, 3}", x, y));
    // Exact comparison works because -2.5 has an exact float form; the input also shows that a
    // space after the comma is accepted.
    EXPECT_EQ(x, -2.5f);
    // The count of numbers must match exactly: three for a point is refused like one for a size,
    // and so is text that is not a number.
    EXPECT_FALSE(eng::parsePointString("{1,2,3}", x, y));
    EXPECT_FALSE(eng::parseRectString("{{1,2},{3}}", x, y, w, h));
    EXPECT_FALSE(eng::parsePointString("{a,b}", x, y));
}

class AtlasTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The images sit in ui/ next to the plists because a texture name in the metadata is
        // resolved against the plist's own directory.
        setArchiveEntry("assets/ui/hero.png", eng::testing::pngHeader(256, 256));
        setArchiveEntry("assets/ui/sheet.png", eng::testing::pngHeader(128, 128));
    }
};

// The same trimmed, rotated frame in each atlas format: rectangle (10, 20, 30, 40) in the
// texture, offset (2, -3), original size 40 x 50.
TEST_F(AtlasTest, FramesOfEveryFormat) {
    struct Case {
        const char* what;
        std::string frame;
        int format;
        bool rotated;
    };
    // The formats spell the same frame differently. Format 0 has a negative originalWidth of -40,
    // which must come out as 40. Format 3 stores textureRect as it lies in the texture, with the
    // size turned to 40 x 30, so the expected 30 x 40 matches spriteSize while the origin (10, 20)
    // is that of textureRect.
    const Case cases[] = {
        {"format 0",
         "<key>x</key><integer>10</integer><key>y</key><integer>20</integer><key>width</key><integer>30</integer>"
         "<key>height</key><integer>40</integer><key>offsetX</key><real>2</real><key>offsetY</key><real>-3</real>"
         "<key>originalWidth</key><integer>-40</integer><key>originalHeight</key><integer>50</integer>",
         0, false},
        {"format 1",
         "<key>frame</key><string>{{10,20},{30,40}}</string><key>offset</key><string>{2,-3}</string>"
         "<key>sourceSize</key><string>{40,50}</string>",
         1, false},
        {"format 2 rotated",
         "<key>frame</key><string>{{10,20},{30,40}}</string><key>offset</key><string>{2,-3}</string>"
         "<key>rotated</key><true/><key>sourceSize</key><string>{40,50}</string>",
         2, true},
        {"format 3 rotated",
         "<key>spriteSize</key><string>{30,40}</string><key>spriteOffset</key><string>{2,-3}</string>"
         "<key>spriteSourceSize</key><string>{40,50}</string><key>textureRect</key><string>{{10,20},{40,30}}</string>"
         "<key>textureRotated</key><true/><key>aliases</key><array><string>hero_alias</string></array>",
         3, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name per case, so that no atlas is taken for one already loaded.
        std::string name = "ui/atlas" + std::to_string(n++) + ".plist";
        setArchiveEntry("assets/" + name,
                        plist("<dict><key>frames</key><dict><key>hero.png</key><dict>" + c.frame +
                              "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                              std::to_string(c.format) +
                              "</integer><key>textureFileName</key><string>hero.png</string></dict></dict>"));
        SpriteFrameCache* cache = SpriteFrameCache::shared();
        // The cases share the frame name hero.png, so without this a frame left by the previous
        // case could satisfy the lookup.
        cache->removeAll();
        ASSERT_TRUE(cache->addAtlas(name)) << c.what;
        eng::SpriteFrame* frame = cache->frameByName("hero.png");
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_EQ(frame->rect(), eng::Rect(10, 20, 30, 40)) << c.what;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.what;
        EXPECT_EQ(frame->offset(), eng::Vec2(2, -3)) << c.what;
        EXPECT_EQ(frame->originalSize(), eng::Size(40, 50)) << c.what;
        EXPECT_EQ(frame->texture()->key(), "ui/hero.png") << c.what << ": the texture beside the plist";
    }
    // The cache still holds the last atlas, and format 3 is the one case that lists an alias.
    EXPECT_NE(SpriteFrameCache::shared()->frameByName("hero_alias"), nullptr);
}

TEST_F(AtlasTest, TextureDefaultsToThePlistNameAndFailuresAreReported) {
    // There is no textureFileName here, so ui/sheet.plist falls back to ui/sheet.png. Frame bad
    // has a rectangle without a size; it is logged and skipped, and the atlas still loads with
    // frame a.
    setArchiveEntry("assets/ui/sheet.plist",
                    plist("<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{8,8}}"
                          "</string></dict><key>bad</key><dict><key>frame</key><string>{{0,0}}</string></dict>"
                          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"));
    // The named image has no archive entry, so the atlas is refused even though its plist is well
    // formed.
    setArchiveEntry("assets/ui/orphan.plist",
                    plist("<dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
                          "<string>nowhere.png</string></dict></dict>"));
    setArchiveEntry("assets/ui/future.plist",
                    plist("<dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
                          "<integer>9</integer></dict></dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache->addAtlas("ui/sheet.plist"));
    ASSERT_NE(cache->frameByName("a"), nullptr);
    EXPECT_EQ(cache->frameByName("a")->texture()->key(), "ui/sheet.png");
    EXPECT_EQ(cache->frameByName("bad"), nullptr);
    EXPECT_TRUE(logs.contains("frame bad of ui/sheet.plist is malformed"));
    EXPECT_FALSE(cache->addAtlas("ui/orphan.plist"));
    EXPECT_FALSE(cache->addAtlas("ui/future.plist"));
    EXPECT_FALSE(cache->addAtlas("ui/none.plist"));
}

TEST_F(AtlasTest, ReleasingUnusedFramesThenTexturesFreesTheChain) {
    setArchiveEntry("assets/ui/sheet.plist",
                    plist("<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{8,8}}"
                          "</string></dict><key>b</key><dict><key>frame</key><string>{{8,0},{8,8}}</string></dict>"
                          "</dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict>"));
    SpriteFrameCache* frames = SpriteFrameCache::shared();
    eng::TextureCache* textures = eng::TextureCache::shared();
    ASSERT_TRUE(frames->addAtlas("ui/sheet.plist"));
    EXPECT_TRUE(frames->addAtlas("ui/sheet.plist")) << "a loaded atlas is not read again";
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames->frameByName("a"));
    // The test takes its own count before the step drains the pool; afterwards this is the one
    // that keeps the sprite alive.
    sprite->retain();
    // The local variable frames hides the fixture's frame stepper of the same name, hence the
    // explicit this.
    this->frames.step();
    eng::SpriteFrame* a = frames->frameByName("a");
    EXPECT_EQ(a->retainCount(), 1u) << "the sprite holds no count on its frame";
    eng::Texture2D* texture = a->texture();
    EXPECT_EQ(texture->retainCount(), 4u) << "the cache, two frames and the sprite";

    // Both frames are held by the cache alone, so both go, and a must not be used from here on.
    // The texture drops from 4 counts to 2, the cache's and the sprite's, which is why it survives
    // the next call.
    EXPECT_EQ(frames->removeUnused(), 2);
    EXPECT_EQ(textures->removeUnused(), 0) << "the sprite still shows it";
    sprite->release();
    EXPECT_EQ(textures->removeUnused(), 1);
    EXPECT_EQ(textures->size(), 0u);
    // Dropping the texture reaches the renderer exactly once.
    EXPECT_EQ(renderer.releases, 1);
}

}  // namespace
