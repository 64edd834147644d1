// Texture sets (frame name -> atlas), the packing tools' files, and the picture lookup
// that tries an atlas frame first and a whole image after.
#include <gtest/gtest.h>

#include <filesystem>

#include "RespathsFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/testing/TestImages.h"
#include "res/ResPathManager.h"
#include "res/SpriteFrameByFile.h"
#include "res/TextureSetManager.h"

namespace {

using respaths::atlasPlist;
using respaths::RespathsTest;

// The two atlases overlap in shared.png: five frames in all but four distinct names. Which atlas
// owns the shared one depends on the order in which they are analysed.
class TextureSetTest : public RespathsTest {
protected:
    void SetUp() override {
        RespathsTest::SetUp();
        // Only the mode is set here. Init() is left to the test that needs it, so the others run
        // against a manager that is not ready.
        CCResPathManager::sharedManager()->SetResMode(false, "", nullptr, 0);
        writeResource("ui/ui.plist", atlasPlist({"a.png", "shared.png", "z.png"}, "ui.png"));
        writeResource("ui/ui.png", eng::testing::pngHeader(64, 64));
        writeResource("battle/battle.plist", atlasPlist({"b.png", "shared.png"}, "battle.png"));
        writeResource("battle/battle.png", eng::testing::pngHeader(64, 64));
    }
    CCTextrueSetManager* sets = CCTextrueSetManager::sharedManager();
};

TEST_F(TextureSetTest, LaterAtlasWinsAndListsFollowTheTable) {
    ASSERT_TRUE(sets->AnalysisTextrueSet("ui/ui.plist", false));
    ASSERT_TRUE(sets->AnalysisTextrueSet("battle/battle.plist", false));
    // A missing atlas reports failure and leaves the entries read before it in place, as the
    // lookups below show.
    EXPECT_FALSE(sets->AnalysisTextrueSet("ui/none.plist", false));
    EXPECT_STREQ(sets->GetTextrueSet("a.png"), "ui/ui.plist");
    EXPECT_STREQ(sets->GetTextrueSet("shared.png"), "battle/battle.plist");
    EXPECT_EQ(sets->GetTextrueSet("none.png"), nullptr);
    EXPECT_EQ(sets->GetTextrueSet(nullptr), nullptr);

    std::vector<std::string> names;
    sets->GetTextrueList("ui/ui.plist", &names);
    // Each frame name has one owner, so shared.png left this list when the battle atlas claimed
    // it.
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "z.png"}));
    // The vector still holds the names of the first call; the result shows that the list replaces
    // them instead of adding to them.
    sets->GetTextrueList("battle/battle.plist", &names);
    EXPECT_EQ(names, (std::vector<std::string>{"b.png", "shared.png"}));

    sets->RemoveTextrueSet("ui/ui.plist");  // the first entry of that atlas only
    EXPECT_EQ(sets->GetTextrueSet("a.png"), nullptr);
    // a.png was the first entry and is gone, while z.png of the same atlas survives the call.
    EXPECT_STREQ(sets->GetTextrueSet("z.png"), "ui/ui.plist");
    sets->Clear();
    EXPECT_EQ(sets->GetTextrueSetCount(), 0u);
}

TEST_F(TextureSetTest, AtlasListIsImportedInOrder) {
    // CR and LF line ends, an empty line, no final line end.
    writeResource("TexturePlistCofig.txt", "battle/battle.plist\r\r\nmissing.plist\nui/ui.plist");
    // The unreadable missing.plist is passed over without failing the import. The ui atlas comes
    // last here, so this time it wins shared.png.
    ASSERT_TRUE(sets->ImportTexturePListConfig());
    EXPECT_STREQ(sets->GetTextrueSet("shared.png"), "ui/ui.plist");
    EXPECT_STREQ(sets->GetTextrueSet("b.png"), "battle/battle.plist");
    EXPECT_EQ(sets->GetTextrueSetCount(), 4u);
}

TEST_F(TextureSetTest, ToolFilesRoundTrip) {
    ASSERT_TRUE(sets->AnalysisTextrueSet("ui/ui.plist", false));
    ASSERT_TRUE(sets->AnalysisTextrueSet("battle/battle.plist", false));
    ASSERT_TRUE(sets->ExportTexturePListConfig(resourceDir.c_str()));
    // The export drops the directory part: ui/ui.plist becomes ui.plist.
    EXPECT_EQ(readDisk(resourceDir + "TexturePlistCofig.txt"), "ui.plist\nbattle.plist\n");
    ASSERT_TRUE(sets->WriteTextrueSet(resourceDir.c_str()));
    const std::string xml = readDisk(resourceDir + "TexturePlistCofig.xml");
    EXPECT_NE(xml.find("<TextureSet>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Set TextureName=\"shared.png\" PlistName=\"battle.plist\"/>"), std::string::npos) << xml;
    // No temporary file may remain next to the finished one.
    EXPECT_FALSE(std::filesystem::exists(resourceDir + "TexturePlistCofig.xml.tmp"));

    sets->Clear();
    // The table was emptied, so what follows comes from the files just written. Atlas names
    // therefore come back without their directory, as ui.plist and not ui/ui.plist.
    ASSERT_TRUE(sets->PerloadTexturePListConfig());
    EXPECT_EQ(sets->GetTextrueSetCount(), 4u);
    EXPECT_STREQ(sets->GetTextrueSet("a.png"), "ui.plist");
    EXPECT_STREQ(sets->GetTextrueSet("shared.png"), "battle.plist");

    // An atlas whose every frame moved to a later atlas is no longer listed.
    sets->Clear();
    // This atlas defines exactly the two frames of the battle atlas, so analysing it second leaves
    // battle.plist without any entry.
    writeResource("ui/again.plist", atlasPlist({"b.png", "shared.png"}, "ui.png"));
    ASSERT_TRUE(sets->AnalysisTextrueSet("battle/battle.plist", false));
    ASSERT_TRUE(sets->AnalysisTextrueSet("ui/again.plist", false));
    ASSERT_TRUE(sets->ExportTexturePListConfig(resourceDir.c_str()));
    EXPECT_EQ(readDisk(resourceDir + "TexturePlistCofig.txt"), "again.plist\n");

    // The target folder is not created on demand; both writers report failure instead.
    EXPECT_FALSE(sets->ExportTexturePListConfig((rootDir + "/no/such/folder").c_str()));
    EXPECT_FALSE(sets->WriteTextrueSet((rootDir + "/no/such/folder").c_str()));
}

TEST_F(TextureSetTest, PictureLookupBeforeTheResourcePathsAreReady) {
    writeResource("pictures/logo.png", eng::testing::pngHeader(20, 10));
    EXPECT_EQ(cc::spriteFrameByFile(nullptr), nullptr);
    EXPECT_EQ(cc::spriteFrameByFile(""), nullptr);
    // With no atlas involved the whole image becomes one frame, 20 by 10 from the origin. It is
    // cached under the name asked for, so the second lookup returns the same object.
    eng::SpriteFrame* logo = cc::spriteFrameByFile("pictures/logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->rect(), eng::Rect(0, 0, 20, 10));
    EXPECT_EQ(eng::SpriteFrameCache::shared()->frameByName("pictures/logo.png"), logo);
    EXPECT_EQ(cc::spriteFrameByFile("pictures/logo.png"), logo);
    // Not initialised: texture sets are not consulted.
    ASSERT_TRUE(sets->AnalysisTextrueSet("ui/ui.plist", false));
    // The table knows a.png by now, but without Init() the name is tried as an image file only,
    // and there is none.
    EXPECT_EQ(cc::spriteFrameByFile("a.png"), nullptr);
}

TEST_F(TextureSetTest, PictureLookupAfterInit) {
    // The order of these entries sets the order of the atlases: battle/ comes later and so wins
    // shared.png.
    writeResource("paths.xml", "<Paths><RelativePath Name=\"ui/\"/><RelativePath Name=\"battle/\"/></Paths>");
    writeResource("pictures/logo.png", eng::testing::pngHeader(20, 10));
    CCResPathManager::sharedManager()->SetResMode(false, "paths.xml", nullptr, 0);
    // This test never calls AnalysisTextrueSet() itself, so the atlas lookups below rely on Init()
    // having registered both atlases.
    ASSERT_TRUE(CCResPathManager::sharedManager()->Init());

    // A frame two atlases define comes from the one listed last.
    eng::SpriteFrame* shared = cc::spriteFrameByFile("shared.png");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->texture()->key(), "battle/battle.png");

    // An atlas frame asked for with a directory part is found by its base name.
    eng::SpriteFrame* a = cc::spriteFrameByFile("anything/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->texture()->key(), "ui/ui.png");
    // The lookup with a directory and the one without end at the same cached frame.
    EXPECT_EQ(cc::spriteFrameByFile("a.png"), a);
    EXPECT_EQ(cc::spriteFrameByFile("shared.png"), shared) << "a cached frame is kept";

    // Not in any atlas: a whole image.
    eng::SpriteFrame* logo = cc::spriteFrameByFile("pictures/logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->rect().size, eng::Size(20, 10));
    EXPECT_EQ(cc::spriteFrameByFile("nowhere/missing.png"), nullptr);
}

}  // namespace
