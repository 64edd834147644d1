// The skeleton sprite: one sprite per node linked as the tree (a parent loop attached at the
// root), drawing in node order, playing, pausing and stopping its node actions, skins, and
// the editing operations; then the sample's hero played on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkeletonTestSupport.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/testing/TestImages.h"
#include "skeleton/SkeletonNodeAction.h"
#include "skeleton/SkeletonSprite.h"

namespace {

using namespace skeletontest;

// Builds a three-node skeleton from an archived .sdp document and checks the sprite made from it:
// its tree, draw list, node actions and edits. SetUp archives the document and its pictures, and
// hero() makes the sprite and loads that document into it. Tests then steer it with PlayAction,
// step the frame clock and read positions from the node sprites or the recorded drawing. The
// sprite has to be in the scene before PlayAction, or no node actions are made. The first step
// after a fresh start shows frame 0, so elapsed time counts from the second step.
class SkeletonSpriteTest : public SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        // The arm comes first in the file, so it is drawn before the body it hangs from.
        setArchiveEntry("assets/hero.sdp",
                        sdpXml(nodeXml(3, "arm", 1) + nodeXml(1, "body") + nodeXml(2, "head", 1),
                               nodeDataXml(1, "<FrameData Frame=\"0\" ScaleX=\"1\" ScaleY=\"1\"/>"
                                              "<FrameData Frame=\"30\" PosX=\"30\" ScaleX=\"1\" ScaleY=\"1\"/>",
                                           "AnchorX=\"0.5\"") +
                                   nodeDataXml(3, "<FrameData Frame=\"0\" PosX=\"4\" ScaleX=\"1\" ScaleY=\"1\"/>"),
                               picturesXml(1, pictureXml(0, "body.png")) + picturesXml(2, pictureXml(0, "head.png")) +
                                   picturesXml(3, pictureXml(0, "arm.png"))));
        // The 4 by 4 size matters to the position checks: the body's anchor of 0.5 on a width of 4
        // shifts its corner by 2.
        for (const char* picture : {"body.png", "head.png", "arm.png"})
            setArchiveEntry(std::string("assets/") + picture, eng::testing::pngHeader(4, 4));
    }

    // With inScene false the sprite stays without a parent, which is how a test gets one that is
    // told to play but makes no node actions.
    CSkeletonSprite* hero(bool inScene = true) {
        CSkeletonSprite* sprite = CSkeletonSprite::create();
        if (inScene) scene()->addChild(sprite);
        sprite->InitWithSkeletonParts("hero.sdp", nullptr);
        return sprite;
    }

    // Walks the draw list by index, so the result shows drawing order and says nothing about
    // parents: the hero gives 3, 1, 2 although 3 hangs from 1.
    static std::vector<int> drawListTags(const CSkeletonSprite* sprite) {
        std::vector<int> tags;
        for (unsigned i = 0; i < sprite->GetChildNodeNum(); ++i) tags.push_back(sprite->GetChildNodeByIndex(i)->getTag());
        return tags;
    }

    // Counts the node sprites that hold an action, running or paused. A paused hero still counts
    // 3; it drops to 0 once the actions are removed.
    static int actionCount(const CSkeletonSprite* sprite) {
        int count = 0;
        for (unsigned i = 0; i < sprite->GetChildNodeNum(); ++i)
            count += CSkeletonSprite::GetNodeAction(sprite->GetChildNodeByIndex(i)) ? 1 : 0;
        return count;
    }
};

TEST_F(SkeletonSpriteTest, OneSpritePerNodeLinkedAsTheTreeAndDrawnInNodeOrder) {
    CSkeletonSprite* sprite = hero();
    EXPECT_EQ(drawListTags(sprite), (std::vector<int>{3, 1, 2}));
    eng::Sprite* body = sprite->GetChildNodeByTag(1);
    EXPECT_EQ(body->getParent(), sprite);
    EXPECT_EQ(sprite->GetChildNodeByTag(3)->getParent(), body);
    EXPECT_EQ(sprite->GetChildNodeByTag(2)->getParent(), body);
    // The document gives AnchorX alone, so the y part stays 0.
    EXPECT_EQ(body->getAnchorPoint(), (eng::Vec2{0.5f, 0}));
    EXPECT_EQ(sprite->GetChildNodeIndexByTag(2), 2);
    EXPECT_EQ(sprite->GetChildNodeByTag(9), nullptr);
    EXPECT_EQ(sprite->GetSkinName(1), "hero") << "the skin the cache read the pictures under";
    EXPECT_EQ(sprite->GetSkinName(9), "");

    // Pictures come from the node actions; paused after the first frame, the node sprites
    // stay where they are put.
    sprite->PlayAction(true, false, -1);
    frames.step(0.25);
    EXPECT_EQ(renderer.orderOf("arm", "body"), -1) << "the draw list's order, not the tree's";
    EXPECT_EQ(renderer.orderOf("body", "head"), -1);
    // Pausing has to come before the body is moved by hand: a running action would write its own
    // position over (10, 0) on the next step.
    sprite->PlayAction(false, false, -1);
    sprite->setPosition(100, 200);
    body->setPosition(10, 0);
    frames.step(0.25);
    // Drawn with the transform relative to the skeleton sprite: the arm (anchor (0, 0), at 4)
    // hangs from the body, whose anchor (0.5, 0) on a 4-point picture puts its corner at 10 − 2.
    const eng::Rect arm = renderer.find("arm")->bounds();
    // The body's corner is at 10 - 0.5 * 4 = 8, the arm adds 4 to make 12, and the skeleton
    // sprite's own 100 gives x = 112. Nothing shifts y, so it stays 200.
    EXPECT_EQ(arm.origin, (eng::Vec2{100 + 10 - 2 + 4, 200}));
}

// The parent tags form a loop of two (1 and 2) and a loop of one (4). Each node inside a loop goes
// to the root, while 3 and 5, which merely lead into the loop, keep the parents they name.
TEST_F(SkeletonSpriteTest, ANodeWhoseParentChainComesBackIsAttachedAtTheRoot) {
    setArchiveEntry("assets/loop.sdp",
                    sdpXml(nodeXml(1, "a", 2) + nodeXml(2, "b", 1) + nodeXml(3, "c", 1) + nodeXml(4, "self", 4) +
                           nodeXml(5, "d", 3)));
    CSkeletonSprite* sprite = CSkeletonSprite::create();
    scene()->addChild(sprite);
    sprite->InitWithSkeletonParts("loop.sdp", nullptr);
    ASSERT_EQ(sprite->GetChildNodeNum(), 5u);
    EXPECT_EQ(sprite->GetChildNodeByTag(1)->getParent(), sprite);
    EXPECT_EQ(sprite->GetChildNodeByTag(2)->getParent(), sprite);
    EXPECT_EQ(sprite->GetChildNodeByTag(4)->getParent(), sprite);
    EXPECT_EQ(sprite->GetChildNodeByTag(3)->getParent(), sprite->GetChildNodeByTag(1)) << "not in the loop";
    EXPECT_EQ(sprite->GetChildNodeByTag(5)->getParent(), sprite->GetChildNodeByTag(3));
    // These nodes have neither key frames nor pictures; the point is that playing such a skeleton
    // comes to an end on every step.
    sprite->PlayAction(true, false, -1);
    frames.run(3, 0.25);
    // Editing walks over the same loops end.
    EXPECT_EQ(sprite->CreateChildNodeBySpriteKeyFrameData(1, -1), sprite->GetChildNodeByTag(1));
    // Node 2's sprite sits at the root, beside node 1 and not below it, yet it goes too: deletion
    // follows the parent tags of the skeleton data, not the sprite tree.
    EXPECT_TRUE(sprite->DeleteSpriteNode(1));
    EXPECT_EQ(sprite->GetChildNodeNum(), 1u) << "1, 2 and the descendants 3 and 5 are gone; 4 stays";
    EXPECT_EQ(sprite->GetSkeletonData()->GetSpriteKeyFrameDataNum(), 1u);
}

TEST_F(SkeletonSpriteTest, AChainDeeperThanAnySkeletonStartsAgainAtTheRoot) {
    // Node n hangs from node n − 1: 300 levels.
    std::string tree = nodeXml(0, "n0");
    for (int tag = 1; tag < 300; ++tag) tree += nodeXml(tag, "n" + std::to_string(tag), tag - 1);
    setArchiveEntry("assets/deep.sdp", sdpXml(tree));
    CSkeletonSprite* sprite = CSkeletonSprite::create();
    scene()->addChild(sprite);
    sprite->InitWithSkeletonParts("deep.sdp", nullptr);
    ASSERT_EQ(sprite->GetChildNodeNum(), 300u);
    const int limit = CSkeletonSprite::kMaxTreeDepth;
    // Tag 0 is at depth 1, so tag limit - 1 is at depth limit, the last one that still hangs from
    // its named parent.
    EXPECT_EQ(sprite->GetChildNodeByTag(limit - 1)->getParent(), sprite->GetChildNodeByTag(limit - 2));
    EXPECT_EQ(sprite->GetChildNodeByTag(limit)->getParent(), sprite) << "the first node past the limit";
    EXPECT_EQ(sprite->GetChildNodeByTag(limit + 1)->getParent(), sprite->GetChildNodeByTag(limit));
    // The chain restarts at each multiple of the limit. This check needs a node with tag 2 *
    // limit, and tags end at 299, so it holds for limits up to 149; a larger limit needs a longer
    // chain.
    EXPECT_EQ(sprite->GetChildNodeByTag(2 * limit)->getParent(), sprite);
    int deepest = 0;
    for (unsigned i = 0; i < sprite->GetChildNodeNum(); ++i) {
        int depth = 0;
        // Counts the steps up to the skeleton sprite, so a node directly below it has depth 1.
        for (eng::Node* up = sprite->GetChildNodeByIndex(i); up != sprite; up = up->getParent()) ++depth;
        deepest = std::max(deepest, depth);
    }
    EXPECT_EQ(deepest, limit);
    // Building the same chain again through the editing operation keeps to the limit too.
    sprite->Init();
    EXPECT_EQ(sprite->GetChildNodeNum(), 0u);
    // One call for the top tag brings back the whole chain, because it goes on to the descendants
    // of the node it is given.
    sprite->CreateChildNodeBySpriteKeyFrameData(0, -1);
    ASSERT_EQ(sprite->GetChildNodeNum(), 300u);
    EXPECT_EQ(sprite->GetChildNodeByTag(limit - 1)->getParent(), sprite->GetChildNodeByTag(limit - 2));
    EXPECT_EQ(sprite->GetChildNodeByTag(limit)->getParent(), sprite);
    // Deleting tag 0 also takes the pieces that start again at the root, since their data still
    // links them to the node before.
    EXPECT_TRUE(sprite->DeleteSpriteNode(0));
    EXPECT_EQ(sprite->GetChildNodeNum(), 0u);
}

TEST_F(SkeletonSpriteTest, PlayingPausingAndStoppingTheNodeActions) {
    CSkeletonSprite* offstage = hero(false);
    offstage->PlayAction(true, false, -1);
    EXPECT_EQ(actionCount(offstage), 0) << "a sprite outside a running scene makes no actions";
    // IsPlaying reports what PlayAction was asked for, not whether node actions exist.
    EXPECT_TRUE(offstage->IsPlaying());

    CSkeletonSprite* sprite = hero();
    sprite->SetActionLoop(true);
    sprite->PlayAction(true, false, -1);
    // The head has no NodeData in the document and still gets an action, so the count equals the
    // number of nodes.
    EXPECT_EQ(actionCount(sprite), 3);
    CSkeletonNodeAction* bodyAction = CSkeletonSprite::GetNodeAction(sprite->GetChildNodeByTag(1));
    EXPECT_EQ(bodyAction->GetPartName(), "hero");
    // The first step starts the actions at 0 and the next two add 0.25 each; 0.5 seconds at a rate
    // of 30 is frame 15. The body moves from x 0 to x 30 over 30 frames, so its x equals the
    // frame.
    frames.run(3, 0.25);  // elapsed 0.5: frame 15
    EXPECT_EQ(sprite->GetCurrActionFrame(), 15) << "the frame of the first node sprite's action (the arm's)";
    EXPECT_FLOAT_EQ(sprite->GetChildNodeByTag(1)->getPosition().x, 15);

    sprite->PlayAction(false, false, -1);
    frames.run(4, 0.25);
    EXPECT_FLOAT_EQ(sprite->GetChildNodeByTag(1)->getPosition().x, 15) << "paused";
    EXPECT_EQ(actionCount(sprite), 3);
    sprite->PlayAction(true, false, 3);
    // After a pause the step counts in full, unlike the first step of a new action: 0.25 * 30 =
    // 7.5 frames on top of 15 gives 22.5, a position between two frames.
    frames.step(0.25);
    EXPECT_FLOAT_EQ(sprite->GetChildNodeByTag(1)->getPosition().x, 22.5f) << "resumed where it stopped";

    // Setting the frame moves the node sprites at once; no step is needed before the position is
    // read.
    sprite->SetCurrActionFrame(10);
    EXPECT_EQ(sprite->GetCurrActionFrame(), 10);
    EXPECT_FLOAT_EQ(sprite->GetChildNodeByTag(1)->getPosition().x, 10);

    sprite->PlayAction(false, true, -1);
    EXPECT_EQ(actionCount(sprite), 0) << "finish clean removes them";
    EXPECT_EQ(sprite->GetCurrActionFrame(), 0);
}

TEST_F(SkeletonSpriteTest, LeavingTheSceneEndsTheNodeActions) {
    CSkeletonSprite* sprite = hero();
    sprite->PlayAction(true, true, -1);
    ASSERT_EQ(actionCount(sprite), 3);
    // The parent gives up its reference when the sprite is removed, so the test holds its own
    // until the checks are done.
    sprite->retain();
    sprite->removeFromParentAndCleanup(false);  // detached, not cleaned up
    EXPECT_EQ(actionCount(sprite), 0);
    frames.step(0.25);
    EXPECT_EQ(eng::Director::shared()->actionManager()->targetCount(), 0u)
        << "the action manager holds none of the node sprites";
    sprite->release();
}

TEST_F(SkeletonSpriteTest, SkinsAndRebuilding) {
    CSkeletonSprite* sprite = hero();
    CSkeletonKeyFrameData* skeleton = sprite->GetSkeletonData();
    // The new skin borrows arm.png, which SetUp has archived, and sets just the name; the picture
    // itself is looked up when the skin is changed.
    skeleton->GetSpriteKeyFrameDataByTag(2)->CreateKeyFrameAnimation("night", 0)->SetSpriteFrameName("arm.png");
    sprite->PlayAction(true, false, -1);
    sprite->ChangeSkin(9, "night");  // no such node sprite: nothing
    EXPECT_EQ(sprite->GetSkinName(9), "");
    sprite->ChangeSkin(2, "night");
    EXPECT_EQ(CSkeletonSprite::GetNodeAction(sprite->GetChildNodeByTag(2))->GetPartName(), "night");
    EXPECT_NE(skeleton->GetSpriteKeyFrameDataByTag(2)->GetKeyFrameAnimationByFrame("night", 0)->GetSpriteFrame(), nullptr)
        << "the new skin's pictures are resolved";
    // Finish clean drops the old actions, so the next PlayAction has to make new ones. The skin
    // must therefore be remembered by the sprite and not by the action.
    sprite->PlayAction(false, true, -1);
    sprite->PlayAction(true, false, -1);
    EXPECT_EQ(CSkeletonSprite::GetNodeAction(sprite->GetChildNodeByTag(2))->GetPartName(), "night")
        << "new actions keep the skin";

    eng::Sprite* body = sprite->GetChildNodeByTag(1);
    // The folder differs and nothing is archived there, but the file name matches the skeleton
    // shown, so the node sprites stay.
    sprite->InitWithSkeletonParts("other/hero.sdp", nullptr);
    EXPECT_EQ(sprite->GetChildNodeByTag(1), body) << "the skeleton it shows already: nothing";
    // A null name leaves the skeleton as it is, whereas the empty name below clears it together
    // with its node sprites and the playing state.
    sprite->InitWithSkeletonParts(nullptr, nullptr);
    EXPECT_EQ(sprite->GetChildNodeNum(), 3u);
    sprite->InitWithSkeletonParts("", nullptr);
    EXPECT_EQ(sprite->GetChildNodeNum(), 0u);
    EXPECT_EQ(sprite->GetSkeletonData(), nullptr);
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
    EXPECT_FALSE(sprite->IsPlaying());
}

TEST_F(SkeletonSpriteTest, TheSpriteIsScaledByTheContentScaleFactor) {
    // Set before the sprite is built. Positions are divided by the factor and the sprite is scaled
    // up by it, so 15 pixels become 7.5 points and cover 15 again once scaled.
    eng::Director::shared()->setContentScaleFactor(2.0f);
    CSkeletonSprite* sprite = hero();
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    sprite->PlayAction(true, false, -1);
    frames.run(3, 0.25);
    EXPECT_FLOAT_EQ(sprite->GetChildNodeByTag(1)->getPosition().x, 7.5f) << "15 pixels are 7.5 points";
}

TEST_F(SkeletonSpriteTest, EditingTheNodesAndTheDrawList) {
    CSkeletonSprite* sprite = hero();
    eng::Sprite* added = sprite->CreateSpriteNode(CSkeletonKeyFrameData::kFreshTag, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_GT(added->getTag(), 3);
    EXPECT_EQ(added->getParent(), sprite->GetChildNodeByTag(2));
    // A new node goes to the end of the draw list, at index 3 after the hero's three.
    EXPECT_EQ(sprite->GetChildNodeIndexByTag(added->getTag()), 3);
    EXPECT_EQ(sprite->GetSkeletonData()->GetSpriteKeyFrameDataByTag(2)->GetChildNodeTags(),
              std::vector<int>{added->getTag()});

    EXPECT_TRUE(sprite->InsertSperiteByTag(added->getTag(), 0));
    EXPECT_EQ(drawListTags(sprite).front(), added->getTag());
    // The skeleton data is reordered along with the draw list; the two must keep the same order.
    EXPECT_EQ(sprite->GetSkeletonData()->GetSpriteKeyFrameDataIndexByTag(added->getTag()), 0);
    EXPECT_FALSE(sprite->InsertSperiteByTag(added->getTag(), 9));
    // Four nodes are listed, so 3 is the last valid index and 4 is refused.
    EXPECT_FALSE(sprite->ChangeDrawList(0, 4));
    eng::Sprite* twin = eng::Sprite::create();
    twin->setTag(1);
    EXPECT_FALSE(sprite->AddChildNode(twin)) << "a tag listed already";
    EXPECT_FALSE(sprite->AddChildNode(nullptr));

    // The added node hangs from 2 and goes with it, which leaves 3 and 1.
    EXPECT_TRUE(sprite->DeleteSpriteNode(2));
    EXPECT_EQ(drawListTags(sprite), (std::vector<int>{3, 1}));
    EXPECT_FALSE(sprite->DeleteSpriteNode(2));
    sprite->LoadTextrueList("hero", -1);
    sprite->PlayAction(true, false, -1);
    frames.step(0.25);
    EXPECT_TRUE(renderer.drawn("body"));
    EXPECT_FALSE(renderer.drawn("head"));
}

// The sample game's hero, as the main window plays it: 40 frames at 20 a second, looping.
TEST_F(SkeletonSpriteTest, TheSampleHeroLoopsItsAction) {
    const std::string sample = std::string(CARDCORE_SOURCE_DIR) + "/sample/";
    // The skeleton is opened by its path on disk, while its pictures are found by name under
    // assets/, so they are copied into the archive first.
    for (const char* picture : {"hero_body.png", "hero_head.png", "hero_head_blink.png", "hero_arm.png"})
        setArchiveEntry(std::string("assets/") + picture, readDisk(sample + picture));
    CSkeletonSprite* sprite = CSkeletonSprite::create();
    scene()->addChild(sprite);
    sprite->InitWithSkeletonParts((sample + "hero.sdp").c_str(), nullptr);
    ASSERT_EQ(sprite->GetChildNodeNum(), 3u);
    sprite->SetActionLoop(true);
    sprite->PlayAction(true, false, -1);
    eng::Sprite* body = sprite->GetChildNodeByTag(1);
    eng::Sprite* head = sprite->GetChildNodeByTag(2);
    frames.step(0.25);  // the first tick: frame 0
    EXPECT_FLOAT_EQ(body->getPosition().y, 0);
    EXPECT_TRUE(renderer.drawn("body"));
    frames.run(4, 0.25);  // one second: frame 20, the top of the bob
    EXPECT_FLOAT_EQ(body->getPosition().y, 8);
    const eng::Texture2D* open = head->texture();
    // 1.5 seconds at 20 frames a second is frame 30.
    frames.run(2, 0.25);  // frame 30: the blink
    EXPECT_NE(head->texture(), open);
    frames.run(2, 0.25);  // two seconds: frame 40, the end of the first loop
    EXPECT_FLOAT_EQ(body->getPosition().y, 0);
    // 2.5 seconds is frame 50, which is frame 10 after one loop of 40. That is halfway up the bob,
    // so y is 4 of 8, and the head has its open picture again.
    frames.run(2, 0.25);  // frame 10 of the second
    EXPECT_FLOAT_EQ(body->getPosition().y, 4);
    EXPECT_EQ(head->texture(), open);
    EXPECT_EQ(CSkeletonSprite::GetNodeAction(body)->GetLoopsPlayed(), 1);
}

}  // namespace
