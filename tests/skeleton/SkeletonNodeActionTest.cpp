// The skeleton node action on the virtual clock: frames from elapsed time across loops, the
// values it applies (relative mode and the content scale included), the pictures it shows
// and the rules by which it finishes.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/testing/TestImages.h"
#include "skeleton/KeyFrameData.h"
#include "skeleton/SkeletonNodeAction.h"

namespace {

using namespace skeletontest;

// Drives a skeleton node action by stepping a virtual clock and reads the outcome from the target
// node. makeNode builds the key frames, start runs the action and spends its first tick, and after
// that each step moves the elapsed time by a known amount. Between the two key frames x grows by
// 10 and y by 2 per frame, so an expected position follows directly from the frame number. Whether
// the action has ended is asked of the target, through the action's tag.
class SkeletonNodeActionTest : public SkeletonFixture {
protected:
    // 30 frames at 30 a second (one second): x 0 at frame 0, x 300 and y 60 at frame 30.
    CSpriteKeyFrameData* makeNode(unsigned totalFrames = 30) {
        CSpriteKeyFrameData* node = CSpriteKeyFrameData::create(1);
        // The fixture keeps a hold on the node, so it lives through the whole test whatever the
        // action does with it.
        nodes.pushBack(node);
        node->SetTotalFrames(totalFrames);
        node->SetFrameRate(30);
        node->CreateKeyFrameData(0);
        // The second key frame stays at frame 30 whatever totalFrames is, so a test can set a
        // length of 0 and still have key frames.
        sKeyFrameValues& end = node->CreateKeyFrameData(30)->m_values;
        end.posX = 300;
        end.posY = 60;
        return node;
    }

    // Runs the action on a new node of the scene and takes its first tick.
    CSkeletonNodeAction* start(CSkeletonNodeAction* action, eng::Node* target = nullptr) {
        // The parameter hides the member of the same name, so the member is reached through this.
        this->target = target ? target : eng::Node::create();
        if (!this->target->getParent()) scene()->addChild(this->target);
        this->target->runAction(action);
        // The first tick only starts the action: its quarter of a second is not counted, and frame
        // 0 is applied. The times in the tests are therefore counted from the end of this call.
        frames.step(0.25);
        return action;
    }

    // Looks the action up on the target instead of asking the action, since a finished one is
    // removed and a pointer to it may no longer be valid.
    bool running() const { return target->getActionByTag(CSkeletonNodeAction::kActionTag) != nullptr; }

    eng::RefVector<CSpriteKeyFrameData> nodes;
    eng::Node* target = nullptr;
};

TEST_F(SkeletonNodeActionTest, ALoopedSkeletonSteppedByTwoAndAHalfSecondsShowsFrameFifteen) {
    CSkeletonNodeAction* action = start(CSkeletonNodeAction::create(1.0f, makeNode(), true));
    EXPECT_EQ(action->GetCurrFrame(), 0);
    // One large step crosses two loop ends. 2.5 s at 30 frames a second is 75 frames; less two
    // plays of 30 that leaves frame 15, where x is 150.
    frames.step(2.5);
    EXPECT_FLOAT_EQ(action->GetCurrFrame(), 15);
    EXPECT_EQ(action->GetLoopsPlayed(), 2);
    EXPECT_FLOAT_EQ(target->getPosition().x, 150);
}

TEST_F(SkeletonNodeActionTest, AppliedValuesAcrossTheLoopBoundary) {
    CSkeletonNodeAction* action = start(CSkeletonNodeAction::create(1.0f, makeNode(), true));
    EXPECT_EQ(target->getPosition(), (eng::Vec2{0, 0})) << "the first tick applies frame 0";
    struct Step {
        float frame, x;
        int loops;
    };
    // Elapsed 0.25 ... 1.0 stays in the first play (frame 30 at exactly the end); 1.25 wraps.
    const Step steps[] = {{7.5f, 75, 0}, {15, 150, 0}, {22.5f, 225, 0}, {30, 300, 0}, {7.5f, 75, 1}, {15, 150, 1}};
    for (const Step& s : steps) {
        frames.step(0.25);
        EXPECT_FLOAT_EQ(action->GetCurrFrame(), s.frame);
        EXPECT_FLOAT_EQ(target->getPosition().x, s.x);
        EXPECT_EQ(action->GetLoopsPlayed(), s.loops);
    }
    EXPECT_TRUE(running()) << "without finish clean it never ends";
}

TEST_F(SkeletonNodeActionTest, WithoutLoopItClampsAtTheLastFrameAndFinishesOneCheckLater) {
    CSkeletonNodeAction* action = CSkeletonNodeAction::create(1.0f, makeNode(), false);
    action->SetFinishClean(true);
    start(action);
    // A quarter of a second beyond the end. The surplus is dropped, so the frame stays at 30 and
    // never runs past the last key frame.
    frames.step(1.25);
    EXPECT_FLOAT_EQ(action->GetCurrFrame(), 30);
    EXPECT_FLOAT_EQ(action->elapsed(), 1.0f) << "elapsed held at the duration";
    EXPECT_EQ(target->getPosition(), (eng::Vec2{300, 60}));
    EXPECT_TRUE(running()) << "the finishing condition answered not done";
    // The tick that reaches the end still counts as running and the following one ends the action,
    // so the last frame is shown for at least one tick.
    frames.step(0.25);
    EXPECT_FALSE(running()) << "done at the next check";
}

TEST_F(SkeletonNodeActionTest, TheRulesByWhichTheActionFinishes) {
    struct Case {
        const char* name;
        unsigned totalFrames;
        bool withNode, loop, finishClean;
        int times;
        float maxDuration;
        int stepsUntilGone;  // quarter-second steps after the first tick; 0 = still running after 40
    };
    // A value of 0 for times or maxDuration means no limit. The counts include the extra tick at
    // the end: a play of 1 s takes 4 steps and is gone at the 5th, and a limit of 0.5 s takes 2
    // and is gone at the 3rd. Two plays take 8 steps, wrap at the 9th and are gone at the 10th.
    // Without finish clean neither the end nor the time limit stops the action.
    const Case cases[] = {
        {"no node data", 30, false, false, true, 0, 0, 0 /* gone at the first tick, checked below */},
        {"not finish clean", 30, true, false, false, 0, 0, 0},
        {"no length", 0, true, true, true, 0, 0, 1},
        {"end reached", 30, true, false, true, 0, 0, 5},
        {"looping without limit", 30, true, true, true, 0, 0, 0},
        {"two plays", 30, true, true, true, 2, 0, 10},
        {"time limit", 30, true, true, true, 0, 0.5f, 3},
        {"time limit without finish clean", 30, true, true, false, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        CSkeletonNodeAction* action = CSkeletonNodeAction::create(1.0f, c.withNode ? makeNode(c.totalFrames) : nullptr, c.loop);
        action->SetFinishClean(c.finishClean);
        action->setTimes(c.times);
        action->setMaxDuration(c.maxDuration);
        start(action);
        // Without node data the action has already ended inside start, so there are no steps to
        // count.
        if (!c.withNode) {
            EXPECT_FALSE(running()) << c.name;
            continue;
        }
        int steps = 0;
        // The bound ends the loop for actions that never finish; 40 steps are 10 s, or ten plays.
        while (running() && steps < 40) {
            frames.step(0.25);
            ++steps;
        }
        if (c.stepsUntilGone == 0)
            EXPECT_TRUE(running()) << c.name;
        else
            EXPECT_EQ(steps, c.stepsUntilGone) << c.name;
        target->removeFromParentAndCleanup(true);
    }
}

TEST_F(SkeletonNodeActionTest, TwoPlaysEndRightAfterTheSecondLoopCompletes) {
    CSkeletonNodeAction* action = CSkeletonNodeAction::create(1.0f, makeNode(), true);
    action->SetFinishClean(true);
    action->setTimes(2);
    start(action);
    // At 2.0 s the second play stands on its last frame, and a play is counted when the time
    // wraps, not when the end is reached. Hence 1 here, not 2.
    frames.run(8, 0.25);  // elapsed 2.0: the second play is at its end
    EXPECT_EQ(action->GetLoopsPlayed(), 1);
    frames.step(0.25);    // wraps a second time
    EXPECT_EQ(action->GetLoopsPlayed(), 2);
    EXPECT_TRUE(running());
    // The limit of two plays was met in the tick before, and as with a single play the action ends
    // one tick later.
    frames.step(0.25);
    EXPECT_FALSE(running());
}

TEST_F(SkeletonNodeActionTest, RelativeModeMovesFromTheTargetsOwnStartingState) {
    CSpriteKeyFrameData* node = makeNode();
    node->SetAnchorPoint({0.5f, 0.5f});
    CSkeletonNodeAction* action = CSkeletonNodeAction::create(1.0f, node, false);
    action->SetRelative(true);
    // Only x, y and scaleX are set; scaleY keeps its default of 1, which is why the height stays
    // as it is.
    CKeyFrameData initial;
    initial.m_values.posX = 10;
    initial.m_values.posY = 20;
    initial.m_values.scaleX = 2;
    action->SetTargetInitData(initial);
    eng::Node* effect = eng::Node::create();
    // The size matters here: moving the anchor from the corner to the middle shifts the position
    // by half of the scaled size, and with an empty size that correction would not show.
    effect->setContentSize({40, 20});
    effect->setAnchorPoint({0, 0});
    start(action, effect);
    // The initial data put the lower left at (10, 20) at twice the width; the anchor moved to
    // the middle without moving the node, so it starts at (10 + 2 × 20, 20 + 10).
    EXPECT_EQ(effect->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(effect->getPosition(), (eng::Vec2{50, 30}));
    frames.step(0.5);  // frame 15: x 150, y 30 added to the start; scale 1 + (2 − 1)
    // The offsets are added to the corrected start, not to the initial data: 50 + 150 and 30 + 30.
    EXPECT_EQ(effect->getPosition(), (eng::Vec2{200, 60}));
    // The key frames have the scale 1, which in relative mode means no change, so the starting
    // width of 2 is kept.
    EXPECT_FLOAT_EQ(effect->getScaleX(), 2);
    EXPECT_FLOAT_EQ(effect->getScaleY(), 1);
    effect->stopAllActions();
    EXPECT_EQ(effect->getPosition(), (eng::Vec2{50, 30})) << "stopping puts it back where it started";
    EXPECT_FLOAT_EQ(effect->getScaleX(), 2);
}

TEST_F(SkeletonNodeActionTest, PositionsAreAuthoredInPixels) {
    // With two pixels to a point the authored x 300 and y 60 become 150 and 30.
    eng::Director::shared()->setContentScaleFactor(2.0f);
    start(CSkeletonNodeAction::create(1.0f, makeNode(), false));
    frames.step(1.0);
    EXPECT_EQ(target->getPosition(), (eng::Vec2{150, 30}));
}

TEST_F(SkeletonNodeActionTest, ColourOpacityAndVisibilityReachTargetsThatHaveThem) {
    CSpriteKeyFrameData* node = makeNode();
    sKeyFrameValues& end = node->GetKeyFrameData(30u)->m_values;
    end.r = 0, end.g = 100, end.b = 255, end.opacity = 55, end.visible = false;
    eng::Sprite* sprite = eng::Sprite::create();
    start(CSkeletonNodeAction::create(1.0f, node, false), sprite);
    frames.step(0.5);
    // Halfway from white: red would be 127.5 and green 177.5, and both are cut, not rounded up.
    // Opacity is halfway between 255 and 55.
    EXPECT_EQ(sprite->getColor(), (eng::Color3B{127, 177, 255}));
    EXPECT_EQ(sprite->getOpacity(), 155);
    EXPECT_TRUE(sprite->isVisible()) << "visibility comes from the earlier key frame";
    frames.step(0.5);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 55);
}

TEST_F(SkeletonNodeActionTest, ASpriteShowsThePictureOfItsSkinAndNothingWithoutOne) {
    setArchiveEntry("assets/a.png", eng::testing::pngHeader(8, 8));
    setArchiveEntry("assets/b.png", eng::testing::pngHeader(4, 2));
    CSpriteKeyFrameData* node = makeNode();
    // Makes a sprite frame that covers the whole image, so the sprite's content size tells which
    // picture is shown.
    auto frameOf = [](const char* file) {
        eng::Texture2D* texture = eng::TextureCache::shared()->addImage(file);
        return eng::SpriteFrame::createWithTexture(texture, eng::Rect({0, 0}, texture->contentSize()));
    };
    node->CreateKeyFrameAnimation("skin", 0)->SetSpriteFrame(frameOf("a.png"));
    node->CreateKeyFrameAnimation("skin", 15)->SetSpriteFrame(frameOf("b.png"));
    node->CreateKeyFrameAnimation("skin", 22);  // a picture change to nothing
    eng::Sprite* sprite = eng::Sprite::create();
    CSkeletonNodeAction* action = CSkeletonNodeAction::create(1.0f, node, false);
    action->SetPartName("skin");
    start(action, sprite);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{8, 8}));
    // Exactly frame 15. A picture holds from its own key frame until the next one, with no
    // blending between them.
    frames.step(0.5);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{4, 2}));
    // Frame 22.5, just past the key frame without a picture. That one clears the sprite instead of
    // letting b.png stay on.
    frames.step(0.25);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{0, 0}));

    action->SetPartName("no such skin");
    // Setting the frame moves the action's clock as well and applies the values at once, with no
    // tick needed.
    action->SetCurrFrame(0);
    EXPECT_EQ(sprite->texture(), nullptr) << "a skin the node does not have shows no picture change";
    EXPECT_FLOAT_EQ(action->elapsed(), 0);
    action->SetPartName("skin");
    // Frame 20 lies between the pictures at 15 and 22, so b.png comes back, and x is 20 × 10.
    action->SetCurrFrame(20);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{4, 2}));
    EXPECT_FLOAT_EQ(action->elapsed(), 20.0f / 30);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 200);
}

TEST_F(SkeletonNodeActionTest, TheFileFormTakesTheNodeByNameAndIsRelative) {
    setArchiveEntry("assets/fx.sdp", sdpXml(nodeXml(1, "spark") + nodeXml(2, "glow"),
                                            nodeDataXml(2, "<FrameData Frame=\"45\" PosX=\"9\"/>"), {},
                                            "TotalFrame=\"45\" Rate=\"30\""));
    CSkeletonNodeAction* glow = CSkeletonNodeAction::create("fx.sdp", "glow", false);
    ASSERT_NE(glow->GetNodeData(), nullptr);
    EXPECT_EQ(glow->GetNodeData()->GetTag(), 2);
    // 45 frames at 30 a second. The length comes from the file, as this form of create is given no
    // duration.
    EXPECT_FLOAT_EQ(glow->duration(), 1.5f);
    EXPECT_FLOAT_EQ(glow->GetActionTime(), 1.5f);
    CSkeletonNodeAction* missing = CSkeletonNodeAction::create("fx.sdp", "nothing", true);
    // An unknown node name still gives an action, so a caller has to look at GetNodeData to notice
    // the mistake.
    EXPECT_EQ(missing->GetNodeData(), nullptr);
    EXPECT_EQ(missing->GetActionTime(), 0);
    start(missing);
    EXPECT_FALSE(running()) << "an action without node data is done at once";
}

}  // namespace
