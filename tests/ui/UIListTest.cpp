// The list widget and its scrolling menu, driven by a finger on the virtual clock: the three
// layouts, the scroll bounds, the visible region and clipping, presses forwarded to the
// items' buttons (and dropped after 30 points), inertia, the rubber band and its spring
// back, page turns by distance and by speed, and the item pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/testing/TestImages.h"
#include "engine/testing/TouchPlayer.h"
#include "ui/SideBar.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIMenu.h"
#include "ui/UIWidgets.h"

namespace {

using uitest::nodeXml;
using uitest::propertyXml;
using uitest::rectXml;

// Where the list sits in the window (and so in the world).
constexpr float kListX = 100, kListY = 100;

class UIListTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        scripts.start();
    }

    // An item definition "<name>.xml": a root of the size holding a button that fills it.
    void writeItem(const std::string& name, eng::Size size) {
        setArchiveEntry("assets/" + name + ".xml",
                        uitest::windowXml(nodeXml(
                            "UICustom", "Row",
                            rectXml({0, 0, size.width, size.height}) +
                                nodeXml("UISpriteButton", "Pick",
                                        propertyXml("NormalImage", "row.png") +
                                            rectXml({0, 0, size.width, size.height})))));
    }

    // A window holding one list of the size with those extra list properties, on the scene.
    // Definitions are cached by name: every window gets a name of its own.
    CUIList* showList(eng::Size size, const std::string& properties = {}) {
        setArchiveEntry("assets/row.png", eng::testing::pngHeader(10, 10));
        CUIInterface* ui = loadInterface(
            "Lists" + std::to_string(++windows_), nodeXml("UIList", "List", properties + rectXml({kListX, kListY, size.width, size.height})));
        scene()->addChild(ui);
        frames.step(0.25);
        return dynamic_cast<CUIList*>(ui->GetUINodeByTag(ui->GetNodeTagByName("List")));
    }

    // Fills the list with items of the definition; each item's button calls "Pick<i>".
    void fill(CUIList* list, const std::string& item, int count) {
        for (int i = 0; i < count; ++i) {
            CUIInterface* added = list->AddListItemWithUIFile(item + ".xml");
            ASSERT_NE(added, nullptr);
            added->GetUINodeByTag(added->GetNodeTagByName("Pick"))
                ->SetScriptFunction("Activate", "Pick" + std::to_string(i));
        }
    }

    // A point of the list's own space as the finger sees it.
    static eng::Vec2 at(float x, float y) { return {kListX + x, kListY + y}; }

    float scroll(CUIList* list) const { return list->GetMenu()->getPosition().y; }

    eng::testing::TouchPlayer finger;
    uitest::ScriptCallLog scripts;

private:
    int windows_ = 0;
};

TEST_F(UIListTest, ItemsAreLaidOutInColumnsRowsAndGrids) {
    struct Case {
        const char* properties;
        eng::Size list, item;
        std::vector<eng::Vec2> expected;
    };
    const Case cases[] = {
        {"", {200, 100}, {100, 50}, {{50, 50}, {50, 0}, {50, -50}}},
        {"<Property Name=\"ItemDist\" Value=\"10\"/><Property Name=\"ItemDockType\" Value=\"Left\"/>",
         {200, 100}, {100, 50}, {{0, 40}, {0, -20}, {0, -80}}},
        {"<Property Name=\"ItemDockType\" Value=\"Right\"/>", {200, 100}, {100, 50}, {{100, 50}, {100, 0}}},
        // Rows run from the right edge leftwards.
        {"<Property Name=\"UIListType\" Value=\"InRows\"/><Property Name=\"ItemDist\" Value=\"5\"/>",
         {200, 100}, {60, 40}, {{135, 30}, {70, 30}, {5, 30}}},
        {"<Property Name=\"UIListType\" Value=\"InRows\"/><Property Name=\"ItemDockType\" Value=\"Right\"/>",
         {200, 100}, {60, 40}, {{140, 60}, {80, 60}}},
        // A grid 100 wide of 40-wide items with a matrix gap of 10: two to a row.
        {"<Property Name=\"UIListType\" Value=\"InMatrix\"/><Property Name=\"MatrixItemDist\" Value=\"10\"/>"
         "<Property Name=\"ItemDist\" Value=\"5\"/>",
         {100, 100}, {40, 30}, {{10, 65}, {60, 65}, {10, 30}, {60, 30}, {10, -5}}},
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        const std::string item = "Cell" + std::to_string(++cell);
        writeItem(item, c.item);
        CUIList* list = showList(c.list, c.properties);
        ASSERT_NE(list, nullptr);
        fill(list, item, static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(list->GetItem(static_cast<int>(i))->getPosition(), c.expected[i]) << "item " << i;
        list->GetUIInterface()->removeFromParentAndCleanup(true);
        CUIInterfaceManager::sharedManager()->RemoveAllUI();
    }
}

TEST_F(UIListTest, ScrollBoundsFollowTheItemsAndRemovalPlacesThemAgain) {
    writeItem("Row", {200, 50});
    CUIList* list = showList({200, 100});
    fill(list, "Row", 2);
    EXPECT_FALSE(list->HasListFilled());
    EXPECT_FLOAT_EQ(list->GetMenu()->GetMenuTopPosY(), 0);
    fill(list, "Row", 1);
    EXPECT_TRUE(list->HasListFilled());
    EXPECT_FLOAT_EQ(list->GetMenu()->GetMenuTopPosY(), 50) << "three 50-point rows in a 100-point list";
    EXPECT_FLOAT_EQ(list->GetSideBar()->thumbLength(), 100.0f * 100 / 150);

    CUIInterface* last = list->GetItem(2);
    list->RemoveItem(0);
    EXPECT_EQ(list->GetItemNum(), 2);
    EXPECT_EQ(list->GetItem(1), last);
    EXPECT_EQ(last->getPosition(), eng::Vec2(0, 0)) << "moved up into the gap";
    list->RemoveItem(5);
    list->RemoveItem(-1);
    EXPECT_EQ(list->GetItemNum(), 2);
    EXPECT_EQ(list->GetItem(2), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
}

TEST_F(UIListTest, APressReachesTheItemsButtonUnlessItMovesMoreThan30Points) {
    writeItem("Row", {200, 50});
    CUIList* list = showList({200, 100});
    fill(list, "Row", 6);
    struct Case {
        float moveY;
        const char* calls;
    };
    // The first row (at the top) is pressed, moved up and released there.
    const Case cases[] = {{0, "Pick0"}, {30, "Pick0"}, {31, ""}, {-31, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveY);
        list->RecoverPos();
        finger.press(at(100, 75));
        finger.move(at(100, 75 + c.moveY));
        finger.release();
        EXPECT_EQ(scripts.take(), c.calls);
        list->StopInertiaMove();
        list->GetMenu()->SetMenuPos(0, 0);
    }
    // A press outside the list is not the list's.
    finger.tap(at(100, 150));
    EXPECT_EQ(scripts.take(), "");
}

TEST_F(UIListTest, ScrollingUsesInertiaTheRubberBandAndSpringsBack) {
    writeItem("Row", {200, 50});
    struct Case {
        const char* what;
        std::vector<float> moves;  // successive finger steps up (list space), then release
        double dt;
        std::vector<float> frames;  // the list's scroll after each frame that follows
    };
    const float bounce = 2000.0f / 256;  // the spring-back step at dt 1/256
    const Case cases[] = {
        // From rest at the bottom bound the first step counts 0.35 (7), the second fully; let
        // go at 20 points per frame the list goes on, 5 points per frame slower each second.
        {"flick", {20, 20}, 0.25, {27 + 18.75f, 27 + 18.75f + 17.5f, 27 + 18.75f + 17.5f + 16.25f}},
        // Below the bottom every step counts 0.35; the list springs back at dt x 2000 per
        // frame and stops at the bound.
        {"below the bottom", {-10, -10, -10, -10}, 1.0 / 256, {-14 + bounce, 0, 0}},
        // Above the top (200 for six rows) too, downwards.
        {"above the top", {35, 35, 35, 35, 35, 35, 35, 35}, 1.0 / 256,
         {234.5f - bounce, 234.5f - 2 * bounce, 234.5f - 3 * bounce, 234.5f - 4 * bounce, 200, 200}},
        // Released within 30 points of the press: the row is activated and nothing glides.
        {"tap", {20}, 0.25, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUIList* list = showList({200, 100});
        fill(list, "Row", 6);
        ASSERT_FLOAT_EQ(list->GetMenu()->GetMenuTopPosY(), 200);
        float fingerY = 40;
        finger.press(at(100, fingerY));
        for (float step : c.moves) finger.move(at(100, fingerY += step));
        finger.release();
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            frames.step(c.dt);
            seen.push_back(scroll(list));
        }
        ASSERT_EQ(seen.size(), c.frames.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], c.frames[i]) << "frame " << i;
        if (std::string(c.what) != "flick") {
            EXPECT_FALSE(list->GetMenu()->IsInertiaRunning()) << "at rest";
        }
        EXPECT_EQ(scripts.take(), std::string(c.what) == "tap" ? "Pick1" : "");
        list->GetUIInterface()->removeFromParentAndCleanup(true);
        CUIInterfaceManager::sharedManager()->RemoveAllUI();
    }
}

TEST_F(UIListTest, AHorizontalSwipeTurnsThePageByDistanceOrBySpeed) {
    writeItem("Row", {200, 50});
    struct Case {
        const char* what;
        std::vector<eng::Vec2> moves;
        const char* calls;
    };
    const Case cases[] = {
        {"one quick step left", {{-40, 0}}, "TurnRight"},
        {"slow and short to the left", std::vector<eng::Vec2>(10, {-10, 0}), ""},
        {"slow and far to the right", std::vector<eng::Vec2>(21, {10, 0}), "TurnLeft"},
        {"quick to the right, then back a little", {{40, 0}, {-5, 0}}, ""},
        {"diagonal: a vertical gesture", {{-40, 40}}, ""},
    };
    CUIList* list = showList({200, 100});
    fill(list, "Row", 6);
    list->SetGestureHorizontalEnable(true);
    list->SetScriptFunction("OnLeft", "TurnLeft");
    list->SetScriptFunction("OnRight", "TurnRight");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->GetMenu()->SetMenuPos(0, 50);
        list->RecoverPos();
        eng::Vec2 point = at(100, 40);
        finger.press(point);
        for (eng::Vec2 step : c.moves) finger.move(point = point + step);
        finger.release();
        EXPECT_EQ(scripts.take(), c.calls);
        EXPECT_FLOAT_EQ(list->GetMenu()->getPosition().x, 0) << "back at its home x";
        if (*c.calls) {
            EXPECT_FLOAT_EQ(scroll(list), 0) << "a turned page shows the list from its start";
        }
        list->StopInertiaMove();
    }

    list->SetGestureHorizontalEnable(false);
    finger.press(at(100, 40));
    finger.move(at(60, 40));
    finger.release();
    EXPECT_EQ(scripts.take(), "");
    EXPECT_FLOAT_EQ(list->GetMenu()->getPosition().x, 0);

    float value = 0;
    EXPECT_TRUE(list->SetTurnPageThreshold("Distance", 50));
    EXPECT_TRUE(list->GetTurnPageThreshold("Distance", value));
    EXPECT_FLOAT_EQ(value, 50);
    EXPECT_TRUE(list->GetTurnPageThreshold("Speed", value));
    EXPECT_FLOAT_EQ(value, 35);
    EXPECT_FALSE(list->GetTurnPageThreshold("Angle", value));
}

TEST_F(UIListTest, OnlyTheVisibleItemsAreCountedAndDrawnWhenClipped) {
    writeItem("Row", {200, 50});
    CUIList* list = showList({200, 100});
    fill(list, "Row", 6);
    list->GetMenu()->SetMenuPos(0, 60);
    int first = -1, count = 0;
    EXPECT_TRUE(list->GetItemIndexInRegion(first, count));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 3);

    frames.step(0.25);
    auto drawnRows = [&] {
        int rows = 0;
        for (const auto& quad : renderer.lastFrame()) rows += quad.name == "Pick";
        return rows;
    };
    EXPECT_EQ(drawnRows(), 6) << "unclipped, every row draws";
    list->SetViewCut(true);
    frames.step(0.25);
    EXPECT_EQ(drawnRows(), 3);
    const auto* row = renderer.find("Pick");
    ASSERT_TRUE(row && row->scissor);
    EXPECT_EQ(*row->scissor, eng::RectI(100, 100, 200, 100));

    list->GetMenu()->SetMenuPos(0, 1000);
    EXPECT_FALSE(list->GetItemIndexInRegion(first, count));
    EXPECT_EQ(first, -1);
}

TEST_F(UIListTest, ItemsGoBackToThePoolAndAreHandedOutAgain) {
    writeItem("Row", {200, 50});
    CUIList* list = showList({200, 100});
    fill(list, "Row", 3);
    std::vector<CUIInterface*> first;
    for (int i = 0; i < 3; ++i) first.push_back(list->GetItem(i));
    CUIInterfaceManager* manager = CUIInterfaceManager::sharedManager();
    EXPECT_EQ(manager->GetMenuChildNodeNum("Row"), 3u);

    list->RemoveAllItem();
    EXPECT_EQ(list->GetItemNum(), 0);
    for (CUIInterface* item : first) EXPECT_EQ(item->retainCount(), 1u) << "held by the pool alone";
    fill(list, "Row", 3);
    EXPECT_EQ(manager->GetMenuChildNodeNum("Row"), 3u) << "no new item was built";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->GetItem(i), first[static_cast<std::size_t>(i)]);

    // Leaving the scene gives the items back.
    list->GetUIInterface()->removeFromParentAndCleanup(true);
    EXPECT_EQ(list->GetItemNum(), 0);
    EXPECT_NE(manager->GetFreeMenuChildNode("Row"), nullptr);
}

TEST_F(UIListTest, TheMenuTakesOnlyItemInterfaces) {
    CUIList* list = showList({200, 100});
    list->GetMenu()->addChild(eng::Node::create());
    EXPECT_EQ(boxes.count("Assert error"), 1);
    EXPECT_EQ(list->GetMenu()->getChildrenCount(), 0u);
}

}  // namespace
