// The skeleton cache: one skeleton per file name, loading through the file loader, what a
// failed load leaves, the save functions, and ClearUnusedRes letting go of the pictures of
// skeletons nothing else holds.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/testing/TestImages.h"
#include "skeleton/SkeletonSprite.h"

namespace {

using namespace skeletontest;

// Exercises the skeleton cache against files placed in an in-memory archive. Each test starts with
// hero.sdp, whose node 1 "body" has the child node 2 "head", with one picture each at frame 0, and
// with the two images those pictures name. A test then loads by path, which leaves a skeleton
// cached under the file's base name, and looks at the pointer, the name handed back, the count and
// the last error. Since the base name is the key, a test that wants a file really read must first
// make sure that no skeleton of that name is cached.
class SkeletonCacheTest : public SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        // The entries sit under "assets/" while the tests ask for "hero.sdp", so a load also
        // covers the step from a relative path to the archive entry.
        setArchiveEntry("assets/hero.sdp", sdpXml(nodeXml(1, "body") + nodeXml(2, "head", 1), {},
                                                  picturesXml(1, pictureXml(0, "body.png")) +
                                                      picturesXml(2, pictureXml(0, "head.png"))));
        setArchiveEntry("assets/body.png", eng::testing::pngHeader(4, 8));
        setArchiveEntry("assets/head.png", eng::testing::pngHeader(4, 4));
    }

    // For tests that need only the skeleton; the base name that the cache hands back is dropped.
    CSkeletonKeyFrameData* load(const char* path) {
        std::string name;
        return cache()->LoadSkeletonParts(path, name);
    }
};

TEST_F(SkeletonCacheTest, AFileIsReadOnceAndKeptUnderItsBaseName) {
    std::string name;
    CSkeletonKeyFrameData* skeleton = cache()->LoadSkeletonParts("hero.sdp", name);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(name, "hero");
    EXPECT_EQ(skeleton->GetName(), "hero");
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataNum(), 2u);
    // Node 2 names node 1 as its parent, so tag 1 is the only root. The list is filled without the
    // test asking for a refresh.
    EXPECT_EQ(skeleton->GetRootTags(), std::vector<int>{1}) << "the tree is refreshed";
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameAnimationNum("hero"), 1u)
        << "pictures go under the skin named after the file";
    EXPECT_EQ(cache()->GetSkeletonData("hero"), skeleton);

    // Another folder, the same file name: the cached skeleton, not read again.
    std::string other;
    // No archive entry exists at this path, so only the base name can give the hit. It also means
    // that two different files with the same file name cannot be told apart by the cache.
    EXPECT_EQ(cache()->LoadSkeletonParts("elsewhere/deeper/hero.sdp", other), skeleton);
    EXPECT_EQ(other, "hero");
    EXPECT_EQ(cache()->GetSkeletonCount(), 1u);
}

TEST_F(SkeletonCacheTest, APathWithoutTheExtensionLoadsNothing) {
    // A leftover value shows that a refused path clears the name instead of leaving it as it was.
    std::string name = "stale";
    EXPECT_EQ(cache()->LoadSkeletonParts("hero.xml", name), nullptr);
    EXPECT_EQ(name, "");
    EXPECT_EQ(cache()->LoadSkeletonParts(nullptr, name), nullptr);
    // A refused path must not leave an empty skeleton behind under an empty name.
    EXPECT_EQ(cache()->GetSkeletonCount(), 0u);
}

TEST_F(SkeletonCacheTest, AFailedLoadKeepsWhatWasReadAndSaysWhy) {
    // The node comes before the bad NodeTier, so exactly one node has been made when the reading
    // stops.
    setArchiveEntry("assets/broken.sdp", sdpXml(nodeXml(1, "body") + "<NodeTier Tag=\"1\" ParentTag=\"up\"/>"));
    CSkeletonKeyFrameData* broken = load("broken.sdp");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetSpriteKeyFrameDataNum(), 1u);
    EXPECT_NE(cache()->GetLastError().find("NodeTier: ParentTag \"up\" is not a tag"), std::string::npos)
        << cache()->GetLastError();
    EXPECT_EQ(load("broken.sdp"), broken) << "the partly read skeleton stays cached";

    // A file that cannot be read still gives a skeleton, an empty one. Callers therefore learn of
    // the failure from GetLastError or the node count, not from the pointer; null is kept for
    // paths without the extension.
    CSkeletonKeyFrameData* missing = load("missing.sdp");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetSpriteKeyFrameDataNum(), 0u);
    EXPECT_NE(cache()->GetLastError().find("cannot be read"), std::string::npos);
    // A load that succeeds empties the error, so the text left by missing.sdp does not outlive it.
    EXPECT_EQ(load("hero.sdp")->GetSpriteKeyFrameDataNum(), 2u);
    EXPECT_EQ(cache()->GetLastError(), "");
}

TEST_F(SkeletonCacheTest, CreatingRemovingAndSaving) {
    CSkeletonKeyFrameData* made = cache()->CreateSkeletonData("made");
    // Creating under a name already in use hands back the existing skeleton, so nothing made
    // earlier is replaced.
    EXPECT_EQ(cache()->CreateSkeletonData("made"), made);
    made->CreateSpriteKeyFrameData(5)->SetName("only");
    const std::string whole = writableDir + "made.sdp";
    EXPECT_EQ(cache()->SaveSkeletonParts("made", whole.c_str()), 1);
    EXPECT_EQ(cache()->SaveSkeletonTree("made", (writableDir + "tree.sdp").c_str()), 1);
    EXPECT_EQ(cache()->SaveSkeletonAction("made", (writableDir + "action.sdp").c_str()), 1);
    EXPECT_EQ(cache()->SaveSkeletonSkin("made", (writableDir + "skin.sdp").c_str()), 1);
    // An unknown name is answered with 0 and must leave the file alone: the same path was written
    // above and is loaded below.
    EXPECT_EQ(cache()->SaveSkeletonParts("unknown", whole.c_str()), 0);

    // The saved file's base name is "made" too, so without this removal the load below would
    // return the skeleton in memory and prove nothing about the file.
    cache()->RemoveSketetonData("made");
    EXPECT_EQ(cache()->GetSkeletonData("made"), nullptr);
    // Saved files load like any other (absolute paths come from the disk).
    CSkeletonKeyFrameData* loaded = load(whole.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSpriteKeyFrameDataByTag(5)->GetName(), "only");
    cache()->RemoveAllSketetonData();
    EXPECT_EQ(cache()->GetSkeletonCount(), 0u);
}

TEST_F(SkeletonCacheTest, ClearUnusedResReleasesOnlyThePicturesOfSkeletonsNothingElseHolds) {
    // This skeleton uses head.png as well, so the image is shared with hero and has to survive
    // when only this one lets go.
    setArchiveEntry("assets/other.sdp", sdpXml(nodeXml(1, "x"), {}, picturesXml(1, pictureXml(0, "head.png"))));
    CSkeletonSprite* shown = CSkeletonSprite::create();
    scene()->addChild(shown);
    shown->InitWithSkeletonParts("hero.sdp", nullptr);
    CSkeletonSprite* dropped = CSkeletonSprite::create();
    // The sprite is never added to the scene, so this hold keeps it alive past the drain and lets
    // the test choose the moment it goes.
    dropped->retain();
    dropped->InitWithSkeletonParts("other.sdp", nullptr);
    // Holds still waiting in the pool would raise the retain counts, and the count of 1 checked
    // below would not come out.
    eng::AutoreleasePool::drain();
    CSkeletonKeyFrameData* hero = cache()->GetSkeletonData("hero");
    CSkeletonKeyFrameData* other = cache()->GetSkeletonData("other");
    CKeyFrameAnimation* heroPicture = hero->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameAnimationByIndex("hero", 0);
    CKeyFrameAnimation* otherPicture = other->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameAnimationByIndex("other", 0);
    ASSERT_NE(heroPicture->GetSpriteFrame(), nullptr);
    ASSERT_NE(otherPicture->GetSpriteFrame(), nullptr);
    dropped->release();
    EXPECT_EQ(other->retainCount(), 1u) << "only the cache holds it now";

    cache()->ClearUnusedRes();
    EXPECT_NE(heroPicture->GetSpriteFrame(), nullptr) << "a sprite still plays it";
    EXPECT_EQ(otherPicture->GetSpriteFrame(), nullptr);
    EXPECT_EQ(otherPicture->GetSpriteFrameName(), "head.png") << "the name stays, to resolve it again";
    EXPECT_EQ(cache()->GetSkeletonData("other"), other) << "the skeleton stays cached";

    // In the window manager's order the frames and textures the skeleton held go too; the
    // shown skeleton's stay.
    eng::SpriteFrameCache::shared()->removeUnused();
    eng::TextureCache::shared()->removeUnused();
    EXPECT_EQ(eng::SpriteFrameCache::shared()->size(), 2u) << "body.png and head.png, held by the shown skeleton";
    // The scene is the last holder of the shown sprite, so removing it leaves hero held by the
    // cache alone and the same three steps now empty both caches.
    shown->removeFromParentAndCleanup(true);
    cache()->ClearUnusedRes();
    eng::SpriteFrameCache::shared()->removeUnused();
    eng::TextureCache::shared()->removeUnused();
    EXPECT_EQ(eng::SpriteFrameCache::shared()->size(), 0u);
    EXPECT_EQ(eng::TextureCache::shared()->size(), 0u);
}

}  // namespace
