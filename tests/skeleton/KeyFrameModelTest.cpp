// The key-frame model: interpolation, the key-frame and picture searches, sorted insertion,
// fresh tags and the node tree.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "skeleton/KeyFrameData.h"

namespace {

using skeletontest::SkeletonFixture;

// Loose nodes go into kept, while a test that builds a whole skeleton retains and releases it
// itself. Expected numbers are worked out by hand from the few values each test sets.
class KeyFrameModelTest : public SkeletonFixture {
protected:
    // A node with key frames at 0 (x 0, colour white) and 10 (x 100, rotation 90, scale 2,
    // colour black at opacity 55, hidden).
    CSpriteKeyFrameData* twoKeyNode() {
        CSpriteKeyFrameData* node = CSpriteKeyFrameData::create(1);
        kept.pushBack(node);
        // The key frame at 0 keeps the values it is created with: x 0, scale 1, white, opacity
        // 255, visible.
        node->CreateKeyFrameData(0);
        // A reference into the node's own key frame, so the assignments below change what
        // SampleKeyFrame reads.
        sKeyFrameValues& last = node->CreateKeyFrameData(10)->m_values;
        last.posX = 100;
        last.rotation = 90;
        last.scaleX = 2;
        last.r = last.g = last.b = 0;
        last.opacity = 55;
        last.visible = false;
        return node;
    }

    // Holds a reference to each node, so the raw pointers used in a test stay valid until the
    // fixture goes.
    eng::RefVector<CSpriteKeyFrameData> kept;
};

TEST_F(KeyFrameModelTest, InterpolationAtFramesBetweenBeforeAndAfterTheKeyFrames) {
    CSpriteKeyFrameData* node = twoKeyNode();
    struct Case {
        float frame;
        float x, rotation, scaleX;
        int color, opacity;
        bool visible;
    };
    const Case cases[] = {
        {-1, 0, 0, 1, 255, 255, true},     // before the first: the first
        {0, 0, 0, 1, 255, 255, true},      // on the first
        {2.5f, 25, 22.5f, 1.25f, 191, 205, true},  // bytes truncated: 191.25, 205
        {5, 50, 45, 1.5f, 127, 155, true}, // 127.5 truncated; visibility from the earlier one
        {10, 100, 90, 2, 0, 55, false},    // on the last
        {12, 100, 90, 2, 0, 55, false},    // after the last: the last
    };
    for (const Case& c : cases) {
        // A fresh result for each case, so no value can carry over from the one before.
        CKeyFrameData out;
        ASSERT_TRUE(node->SampleKeyFrame(c.frame, out)) << c.frame;
        EXPECT_FLOAT_EQ(out.m_values.posX, c.x) << c.frame;
        EXPECT_FLOAT_EQ(out.m_values.rotation, c.rotation) << c.frame;
        EXPECT_FLOAT_EQ(out.m_values.scaleX, c.scaleX) << c.frame;
        // Scale y is 1 in both key frames, so it must come out as 1 at any frame.
        EXPECT_FLOAT_EQ(out.m_values.scaleY, 1) << c.frame;
        EXPECT_EQ(out.m_values.r, c.color) << c.frame;
        EXPECT_EQ(out.m_values.b, c.color) << c.frame;
        EXPECT_EQ(out.m_values.opacity, c.opacity) << c.frame;
        EXPECT_EQ(out.m_values.visible, c.visible) << c.frame;
    }
}

TEST_F(KeyFrameModelTest, TheSearchNamesThePairAroundTheFrame) {
    CSpriteKeyFrameData* node = CSpriteKeyFrameData::create(1);
    kept.pushBack(node);
    CKeyFrameData* prev = nullptr;
    CKeyFrameData* next = nullptr;
    // This form returns 1 with the pair stored in prev and next, and 0 when the node has no key
    // frame to name.
    EXPECT_EQ(node->GetKeyFrameData(3.0f, &prev, &next), 0) << "no key frames";
    CKeyFrameData out;
    // A mark that differs from the default 0, so a write to out by the failing call would show.
    out.m_values.posX = 9;
    EXPECT_FALSE(node->SampleKeyFrame(3, out));
    EXPECT_EQ(out.m_values.posX, 9) << "left untouched";

    // Created out of order, so the pairs below come out right only if insertion sorts.
    for (unsigned frame : {20u, 0u, 10u, 30u}) node->CreateKeyFrameData(frame);
    struct Case {
        float frame;
        unsigned prev, next;
    };
    // A frame exactly on an inner key frame closes the earlier pair: 10 gives 0 and 10, not 10 and
    // 20. Up to the first key frame and from the last one on, both pointers name the same key
    // frame, so whoever interpolates over the pair must cope with a distance of 0.
    const Case cases[] = {{-5, 0, 0}, {0, 0, 0}, {0.5f, 0, 10}, {10, 0, 10}, {10.5f, 10, 20},
                          {29.9f, 20, 30}, {30, 30, 30}, {1e9f, 30, 30}};
    for (const Case& c : cases) {
        // An assertion, because both pointers are dereferenced next.
        ASSERT_EQ(node->GetKeyFrameData(c.frame, &prev, &next), 1);
        EXPECT_EQ(prev->GetFrame(), c.prev) << c.frame;
        EXPECT_EQ(next->GetFrame(), c.next) << c.frame;
    }
}

TEST_F(KeyFrameModelTest, EqualFramesAndHugeFrameNumbersInterpolateSafely) {
    CKeyFrameData a(7), b(7);
    a.m_values.posX = 1;
    b.m_values.posX = 2;
    CKeyFrameData out;
    // The distance is 0 here, and dividing by it would give no usable t. With t at 0 the first key
    // frame's x of 1 comes out, not the second's 2.
    out.Lerp(a, b, 7);
    EXPECT_EQ(out.m_values.posX, 1) << "t is 0 when both frames are equal";

    // Floats of this size are 256 apart. Rounded to float, the first frame number would become
    // 4294967040, the very frame sampled below, and x would come out as 0.
    CKeyFrameData first(4294967000u), last(4294967290u);
    last.m_values.posX = 290;
    // x runs from 0 to 290 over 290 frames, and this frame lies 40 after the first, so x is 40.
    out.Lerp(first, last, 4294967040.0f);  // a float exactly
    EXPECT_NEAR(out.m_values.posX, 40, 0.01) << "large frame numbers keep their distance";
}

TEST_F(KeyFrameModelTest, KeyFramesStaySortedWithOnePerFrame) {
    CSpriteKeyFrameData* node = CSpriteKeyFrameData::create(1);
    kept.pushBack(node);
    CKeyFrameData* five = node->CreateKeyFrameData(5);
    node->CreateKeyFrameData(1);
    // Asking for a frame that is already there hands back the existing key frame instead of adding
    // a second one.
    EXPECT_EQ(node->CreateKeyFrameData(5), five);
    CKeyFrameData* replacement = CKeyFrameData::create(5);
    // Inserting at an occupied frame replaces the entry, so the count below is 3, for frames 1, 5
    // and 9. The node no longer lists five, which is not used again.
    node->InsertKeyFrameData(replacement);
    node->InsertKeyFrameData(CKeyFrameData::create(9));
    ASSERT_EQ(node->GetKeyFrameDataNum(), 3u);
    // With a single unsigned argument the lookup is by exact frame number, not the search for a
    // surrounding pair.
    EXPECT_EQ(node->GetKeyFrameData(5u), replacement);
    EXPECT_EQ(node->GetKeyFrameDataByIndex(0)->GetFrame(), 1u);
    EXPECT_EQ(node->GetKeyFrameDataByIndex(2)->GetFrame(), 9u);
    // Valid indices are 0 to 2; an index equal to the count gives null.
    EXPECT_EQ(node->GetKeyFrameDataByIndex(3), nullptr);

    // Moving values keeps the frame numbers in their places.
    node->GetKeyFrameDataByIndex(0)->m_values.posX = 11;
    // Both arguments are indices, not frame numbers: the x of 11 moves from entry 0 to entry 2,
    // which stays at frame 9.
    ASSERT_TRUE(node->ChangeKeyFrameData(0, 2));
    EXPECT_EQ(node->GetKeyFrameDataByIndex(2)->GetFrame(), 9u);
    EXPECT_EQ(node->GetKeyFrameDataByIndex(2)->m_values.posX, 11);
    EXPECT_FALSE(node->ChangeKeyFrameData(0, 3));
    EXPECT_FALSE(node->RemoveKeyFrameData(3));
    EXPECT_TRUE(node->RemoveKeyFrameData(0));
    EXPECT_EQ(node->GetKeyFrameDataNum(), 2u);
}

TEST_F(KeyFrameModelTest, ThePictureSearchTakesTheLastChangeNotAfterTheFrame) {
    CSpriteKeyFrameData* node = CSpriteKeyFrameData::create(1);
    kept.pushBack(node);
    // The search can be handed the lookup's result directly: a skin without an array gives null,
    // just like the empty array below.
    EXPECT_EQ(CSpriteKeyFrameData::GetKeyFrameAnimation(node->GetKeyFrameAnimationArray("skin"), 3), nullptr);
    node->CreateKeyFrameAnimationArray("skin");
    EXPECT_EQ(CSpriteKeyFrameData::GetKeyFrameAnimation(node->GetKeyFrameAnimationArray("skin"), 3), nullptr)
        << "an empty array";
    // The later picture is added first, so index 1 is "second" only because the array is kept
    // sorted by frame.
    node->CreateKeyFrameAnimation("skin", 10)->SetSpriteFrameName("second");
    node->CreateKeyFrameAnimation("skin", 5)->SetSpriteFrameName("first");
    const CKeyFrameAnimationArray* pictures = node->GetKeyFrameAnimationArray("skin");
    struct Case {
        float frame;
        const char* picture;
    };
    // Pictures are not blended: "first" holds up to 9.99 and "second" takes over at exactly 10.
    // Frames before the first change at 5, such as 0 and -4, also get "first" rather than nothing.
    for (const Case& c : {Case{0, "first"}, Case{7, "first"}, Case{9.99f, "first"}, Case{10, "second"},
                          Case{99, "second"}, Case{-4, "first"}}) {
        const CKeyFrameAnimation* found = CSpriteKeyFrameData::GetKeyFrameAnimation(pictures, c.frame);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetSpriteFrameName(), c.picture) << c.frame;
    }
    EXPECT_EQ(node->GetKeyFrameAnimationNum("skin"), 2u);
    EXPECT_EQ(node->GetKeyFrameAnimationNum("other"), 0u);
    // The lookup by frame wants an exact match, so 7 gives null although the search above finds
    // "first" there.
    EXPECT_EQ(node->GetKeyFrameAnimationByFrame("skin", 7), nullptr);
    EXPECT_EQ(node->GetKeyFrameAnimationByIndex("skin", 1)->GetSpriteFrameName(), "second");
}

TEST_F(KeyFrameModelTest, FreshTagsRiseAboveEveryTagInUse) {
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create("s");
    skeleton->retain();
    skeleton->CreateSpriteKeyFrameData(40);
    // kFreshTag asks the skeleton to choose the tag, which has to lie above the 40 already taken.
    const int fresh = skeleton->CreateSpriteKeyFrameData(CSkeletonKeyFrameData::kFreshTag)->GetTag();
    EXPECT_GT(fresh, 40);
    EXPECT_GT(skeleton->CreateSpriteKeyFrameData(CSkeletonKeyFrameData::kFreshTag)->GetTag(), fresh);
    // A tag in use returns its existing node, so the count stays at 3: tag 40 and the two fresh
    // ones.
    EXPECT_EQ(skeleton->CreateSpriteKeyFrameData(40), skeleton->GetSpriteKeyFrameDataByTag(40));
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataNum(), 3u);
    skeleton->release();
}

TEST_F(KeyFrameModelTest, TheTreeAndTheDrawOrderFollowTheNodeList) {
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create("s");
    skeleton->retain();
    for (int tag : {1, 2, 3, 4}) skeleton->CreateSpriteKeyFrameData(tag);
    skeleton->GetSpriteKeyFrameDataByTag(2)->SetParentTag(1);
    skeleton->GetSpriteKeyFrameDataByTag(3)->SetParentTag(1);
    skeleton->GetSpriteKeyFrameDataByTag(4)->SetParentTag(99);  // a parent that is not there
    // Derives the root and child lists from the parent tags, so it has to run after they are set.
    // Node 4 names a parent that does not exist and becomes neither a root nor a child.
    skeleton->RefreshNodeTierInfo();
    EXPECT_EQ(skeleton->GetRootTags(), std::vector<int>{1});
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByTag(1)->GetChildNodeTags(), (std::vector<int>{2, 3}));

    // A signed first argument is a tag and the second is the new index, so node 3 moves to the
    // front of the draw order.
    EXPECT_TRUE(skeleton->ChangeSpriteOrder(3, 0u));
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataIndexByTag(3), 0);
    EXPECT_FALSE(skeleton->ChangeSpriteOrder(3, 4u)) << "an index past the end";
    EXPECT_FALSE(skeleton->ChangeSpriteOrder(77, 0u)) << "an unknown tag";
    // An unsigned first argument is an index. Tag 4 exists, but index 4 is past the four nodes, so
    // the call fails.
    EXPECT_FALSE(skeleton->ChangeSpriteOrder(4u, 0u));
    EXPECT_TRUE(skeleton->RemoveSpriteKeyFrameDataByTag(1));
    // Three nodes are left after the removal, so index 3 is now past the end.
    EXPECT_FALSE(skeleton->RemoveSpriteKeyFrameDataByIndex(3));
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByTag(1), nullptr);
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataIndexByTag(1), -1);
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByIndex(3), nullptr);
    // Nodes 2 and 3 still name the removed tag 1 as their parent and node 4 still names 99, so no
    // root remains.
    skeleton->RefreshNodeTierInfo();
    EXPECT_TRUE(skeleton->GetRootTags().empty()) << "the children of a removed node are not roots";
    skeleton->release();
}

TEST_F(KeyFrameModelTest, FrameRatesAreNeverZero) {
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create("s");
    skeleton->retain();
    skeleton->SetFrameRate(0);
    EXPECT_EQ(skeleton->GetFrameRate(), 1);
    CSpriteKeyFrameData* node = skeleton->CreateSpriteKeyFrameData(1);
    // A node starts with its own rate of 30 and does not take over the skeleton's rate of 1.
    EXPECT_EQ(node->GetFrameRate(), 30);
    node->SetFrameRate(0);
    EXPECT_EQ(node->GetFrameRate(), 1);
    EXPECT_FLOAT_EQ(node->GetTicksPerFrame(), 1.0f);
    skeleton->release();
}

}  // namespace
