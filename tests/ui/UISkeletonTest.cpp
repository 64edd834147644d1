// The skeleton widget: built from its definition's "SkeletonFile" when the interface enters
// the scene, emptied when it leaves and built again when it comes back, exported with the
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

class UISkeletonTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        setArchiveEntry("assets/hero.sdp",
                        "<SkeletonParts><SkeletonTree><NodeName Tag=\"1\" Name=\"body\"/><NodeName Tag=\"2\" Name=\"arm\"/>"
                        "<NodeTier Tag=\"1\" ParentTag=\"-1\"/><NodeTier Tag=\"2\" ParentTag=\"1\"/></SkeletonTree>"
                        "<SkeletonSkin><KeyFrameAnim Tag=\"1\"><FrameData Frame=\"0\" Name=\"body.png\"/></KeyFrameAnim>"
                        "</SkeletonSkin></SkeletonParts>");
        setArchiveEntry("assets/body.png", eng::testing::pngHeader(2, 2));
        setArchiveEntry("assets/Hero.xml",
                        uitest::windowXml(uitest::nodeXml(
                            "UISkeleton", "Hero",
                            uitest::propertyXml("SkeletonFile", "hero.sdp") +
                                uitest::propertyXml("AbsolutePos", "x:10 y:20") +
                                uitest::propertyXml("AbsoluteSize", "w:64 h:96"))));
        ui = CUIInterfaceManager::sharedManager()->LoadUIInterface("Hero.xml");
        ASSERT_NE(ui, nullptr);
        widget = dynamic_cast<CUISkeleton*>(ui->GetUINodeByTag(ui->GetNodeTagByName("Hero")));
        ASSERT_NE(widget, nullptr);
    }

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
    frames.step(0);  // the frame's pool drain
    EXPECT_TRUE(widget->IsResFreed());
    EXPECT_EQ(sprite->GetChildNodeNum(), 0u) << "emptied when the interface leaves";
    EXPECT_EQ(CSkeletonDataCache::sharedSkeletonDataCache()->GetSkeletonData("hero")->retainCount(), 1u)
        << "so that the cache may let go of its pictures";

    scene()->addChild(ui);
    EXPECT_FALSE(widget->IsResFreed());
    EXPECT_EQ(sprite->GetChildNodeNum(), 2u) << "built again from the kept name";
}

TEST_F(UISkeletonTest, ExportWritesTheSkeletonFileTheWidgetShows) {
    widget->SetSkeletonWithFile("other.sdp");
    CUIInterfaceData* exported = ui->ExportUIInterfaceData();
    ASSERT_NE(exported, nullptr);
    const auto* data = dynamic_cast<const CUIData_Skeleton*>(exported->GetUIDataByTag(exported->GetRootTags().at(0)));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_strSkeletonFile, "other.sdp");
}

}  // namespace
