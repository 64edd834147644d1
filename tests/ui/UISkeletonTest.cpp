// The skeleton widget: built from its definition's "SkeletonFile" when the interface enters
// the scene, emptied when it leaves and built again when it comes back, showing its pictures
// once played, fading and tinting every node, scaling about its anchor, exported with the
// file it shows.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/testing/TestImages.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "skeleton/SkeletonSprite.h"
#include "ui/UIDataCache.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UISkeleton.h"

namespace {

// Every test starts with the interface loaded but outside the scene, so each one decides when the
// skeleton is built by adding ui to the scene itself. The skeleton has two nodes, body and its
// child arm; only the arm has key frame data, which makes it the node that shows how widget values
// combine with animated ones.
class UISkeletonTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        setArchiveEntry("assets/hero.sdp",
                        "<SkeletonParts><SkeletonTree><NodeName Tag=\"1\" Name=\"body\"/><NodeName Tag=\"2\" Name=\"arm\"/>"
                        "<NodeTier Tag=\"1\" ParentTag=\"-1\"/><NodeTier Tag=\"2\" ParentTag=\"1\"/></SkeletonTree>"
                        "<SkeletonAction TotalFrame=\"10\" Rate=\"10\"><NodeData Tag=\"2\">"
                        "<FrameData Frame=\"0\" PosX=\"20\" ScaleX=\"1\" ScaleY=\"1\" Color=\"r=255; g=200; b=100\" "
                        "Opacity=\"200\"/></NodeData></SkeletonAction>"
                        "<SkeletonSkin><KeyFrameAnim Tag=\"1\"><FrameData Frame=\"0\" Name=\"body.png\"/></KeyFrameAnim>"
                        "<KeyFrameAnim Tag=\"2\"><FrameData Frame=\"0\" Name=\"arm.png\"/></KeyFrameAnim>"
                        "</SkeletonSkin></SkeletonParts>");
        setArchiveEntry("assets/body.png", eng::testing::pngHeader(2, 2));
        setArchiveEntry("assets/arm.png", eng::testing::pngHeader(2, 2));
        setArchiveEntry("assets/Hero.xml",
                        uitest::windowXml(uitest::nodeXml(
                            "UISkeleton", "Hero",
                            uitest::propertyXml("SkeletonFile", "hero.sdp") +
                                uitest::propertyXml("AbsolutePos", "x:10 y:20") +
                                uitest::propertyXml("AbsoluteSize", "w:64 h:96"))));
        ui = CUIInterfaceManager::sharedManager()->LoadUIInterface("Hero.xml");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use ui and
        // widget without checking them again.
        ASSERT_NE(ui, nullptr);
        widget = dynamic_cast<CUISkeleton*>(ui->GetUINodeByTag(ui->GetNodeTagByName("Hero")));
        ASSERT_NE(widget, nullptr);
    }

    // The fixture neither retains nor releases these. The widget is found inside ui, so it is
    // usable only while ui lives.
    CUIInterface* ui = nullptr;
    CUISkeleton* widget = nullptr;
};

TEST_F(UISkeletonTest, TheWidgetShowsItsSkeletonWhileItsInterfaceIsInTheScene) {
    EXPECT_EQ(widget->GetType(), UINodeType_Skeleton);
    EXPECT_EQ(widget->GetSkeletonName(), "hero.sdp");
    CSkeletonSprite* sprite = widget->GetSkeletonSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), widget);
    EXPECT_EQ(sprite->GetChildNodeNum(), 0u) << "built when the interface is first shown";

    scene()->addChild(ui);
    EXPECT_TRUE(widget->IsInited());
    EXPECT_EQ(sprite->GetChildNodeNum(), 2u);
    EXPECT_EQ(sprite->getPosition(), (eng::Vec2{0, 0})) << "the skeleton's origin is the widget's";

    scene()->removeChild(ui, false);
    // A step of zero lets the pool drain without advancing the animation. The retain count below
    // is read after it, so that references still waiting in the pool don't add to it.
    frames.step(0);  // the frame's pool drain
    EXPECT_TRUE(widget->IsResFreed());
    EXPECT_EQ(sprite->GetChildNodeNum(), 0u) << "emptied when the interface leaves";
    // The cache is asked for the name without its extension, "hero", although the widget reports
    // "hero.sdp". The single remaining reference is the cache's own.
    EXPECT_EQ(CSkeletonDataCache::sharedSkeletonDataCache()->GetSkeletonData("hero")->retainCount(), 1u)
        << "so that the cache may let go of its pictures";

    // The sprite pointer taken at the start is still used here: leaving the scene removes the
    // sprite's nodes, not the sprite.
    scene()->addChild(ui);
    EXPECT_FALSE(widget->IsResFreed());
    EXPECT_EQ(sprite->GetChildNodeNum(), 2u) << "built again from the kept name";
}

TEST_F(UISkeletonTest, TheNodesShowTheirPicturesOncePlayed) {
    scene()->addChild(ui);
    frames.step(0.05);
    EXPECT_FALSE(renderer.drawn("body")) << "the pictures come from the node actions";
    widget->GetSkeletonSprite()->PlayAction(true, false, -1);
    frames.step(0.05);
    EXPECT_TRUE(renderer.drawn("body"));
    EXPECT_TRUE(renderer.drawn("arm"));
}

// The drawn value is the node's own value times the widget's over 255. For the arm at widget
// opacity 128 that is 200 * 128 / 255, about 100.4, drawn as 100; under the tint (128, 0, 255) its
// colour (255, 200, 100) becomes (128, 0, 100).
TEST_F(UISkeletonTest, ColourAndOpacityAreLaidOverEveryNodeOfTheSkeleton) {
    scene()->addChild(ui);
    widget->GetSkeletonSprite()->PlayAction(true, false, -1);
    frames.step(0.05);
    struct Case {
        uint8_t opacity;
        eng::Color3B color;
        uint8_t bodyOpacity, armOpacity;
        eng::Color3B bodyColor, armColor;
    };
    // The arm's key frame gives it opacity 200 and colour (255, 200, 100); the body has none.
    const Case cases[] = {
        {255, eng::colors::kWhite, 255, 200, eng::colors::kWhite, {255, 200, 100}},
        {128, eng::colors::kWhite, 128, 100, eng::colors::kWhite, {255, 200, 100}},
        {0, eng::colors::kWhite, 0, 0, eng::colors::kWhite, {255, 200, 100}},
        {255, {128, 0, 255}, 255, 200, {128, 0, 255}, {128, 0, 100}},
    };
    // One widget runs through all the cases, so the order matters: after opacity 0 the arm must
    // return to 200, which fails if products are stored back into the nodes. At opacity 0 the
    // nodes must still reach the renderer, or the null checks end the test.
    for (const Case& c : cases) {
        widget->setOpacity(c.opacity);
        widget->setColor(c.color);
        frames.step(0.05);
        const auto* body = renderer.find("body");
        const auto* arm = renderer.find("arm");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(arm, nullptr);
        // The cast prints a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(body->opacity, c.bodyOpacity) << int(c.opacity);
        EXPECT_EQ(arm->opacity, c.armOpacity) << int(c.opacity);
        EXPECT_EQ(body->color, c.bodyColor) << int(c.opacity);
        EXPECT_EQ(arm->color, c.armColor) << int(c.opacity);
    }
    EXPECT_EQ(widget->GetSkeletonSprite()->GetChildNodeByTag(2)->getOpacity(), 200) << "the key frame's value is kept";

    // From the interface, as a window fading in does, and kept across a rebuild.
    widget->setColor(eng::colors::kWhite);
    // The widget's own opacity is still 255 from the last case, so the interface's 64 alone dims
    // the nodes: 64 for the body, 200 * 64 / 255, about 50.2, for the arm.
    ui->setOpacity(64);
    scene()->removeChild(ui, false);
    scene()->addChild(ui);
    // The rebuilt nodes need playing again before they show pictures.
    widget->GetSkeletonSprite()->PlayAction(true, false, -1);
    frames.step(0.05);
    ASSERT_TRUE(renderer.drawn("arm"));
    EXPECT_EQ(renderer.find("body")->opacity, 64);
    EXPECT_EQ(renderer.find("arm")->opacity, 50);
}

TEST_F(UISkeletonTest, TheWidgetScalesAboutItsAnchor) {
    // A "LeftBottom" widget is anchored at its lower left corner, a "Center" one at its centre.
    scene()->addChild(ui);
    widget->GetSkeletonSprite()->PlayAction(true, false, -1);
    for (int anchorType : {UIAnchorType_LeftBottom, UIAnchorType_Center}) {
        // The second pass would otherwise take its "before" bounds at the 1.5 left by the first.
        widget->setScale(1);
        widget->SetAnchorType(anchorType, false);
        frames.step(0.05);
        ASSERT_TRUE(renderer.drawn("arm"));
        const eng::Rect before = renderer.find("arm")->bounds();
        widget->setScale(1.5f);
        frames.step(0.05);
        const eng::Rect after = renderer.find("arm")->bounds();
        // The widget is 64 by 96 at (10, 20), so its centre is (10 + 32, 20 + 48) = (42, 68).
        const eng::Vec2 pivot = anchorType == UIAnchorType_Center ? eng::Vec2{42, 68} : eng::Vec2{10, 20};
        EXPECT_EQ(widget->getPosition(), pivot);
        // Distances from the pivot grow by the scale: an edge 8 points to its right ends up 12
        // points to its right.
        EXPECT_FLOAT_EQ(after.minX(), pivot.x + 1.5f * (before.minX() - pivot.x)) << anchorType;
        EXPECT_FLOAT_EQ(after.minY(), pivot.y + 1.5f * (before.minY() - pivot.y)) << anchorType;
        EXPECT_FLOAT_EQ(after.size.width, 1.5f * before.size.width) << anchorType;
    }
}

TEST_F(UISkeletonTest, ExportWritesTheSkeletonFileTheWidgetShows) {
    // The name differs from the definition's "hero.sdp", so an export that merely copied the
    // loaded data would fail. The interface never enters the scene here: the export needs no built
    // skeleton.
    widget->SetSkeletonWithFile("other.sdp");
    CUIInterfaceData* exported = ui->ExportUIInterfaceData();
    ASSERT_NE(exported, nullptr);
    // The widget is the only node in the definition, hence the first root tag. The cast gives null
    // if the exported data is of another type.
    const auto* data = dynamic_cast<const CUIData_Skeleton*>(exported->GetUIDataByTag(exported->GetRootTags().at(0)));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_strSkeletonFile, "other.sdp");
}

}  // namespace
