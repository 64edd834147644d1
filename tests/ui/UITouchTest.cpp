// Widgets with their own touch handler: registered only while they can be touched, one
// ahead of the engine's menus, swallowing, and silenced by a higher exclusive level.
#include <gtest/gtest.h>

#include <climits>

#include "UITestSupport.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/testing/TouchPlayer.h"

namespace {

using uitest::TappableNode;

// Claims every touch at the priority of the engine's menus.
class MenuPriorityLayer : public eng::Layer {
public:
    static MenuPriorityLayer* create() {
        auto* layer = new MenuPriorityLayer();
        layer->autorelease();
        return layer;
    }
    void registerWithTouchDispatcher() override {
        eng::Director::shared()->touchDispatcher()->addTargeted(this, -128, true);
    }
    // There is no test of the position, so the count shows how many touches got past the handlers
    // asked earlier.
    bool touchBegan(eng::Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

class UITouchTest : public uitest::UIFixture {
protected:
    eng::TouchDispatcher* dispatcher() { return eng::Director::shared()->touchDispatcher(); }

    // An interface in the scene with one tappable widget on the rectangle.
    TappableNode* addWindow(eng::Rect rect, int exclusiveLevel = 0) {
        CUIInterface* ui = CUIInterface::create();
        ui->SetPlatformSize({640, 960});
        auto* node = static_cast<TappableNode*>(addNode(ui, -1, TappableNode::create(), "Tap", rect));
        // The level is set after the widget was added, so the interface has to pass it on to a
        // node it already holds.
        ui->SetExclusiveLevel(exclusiveLevel);
        // Entering the scene is what registers the widget; no call to Enable() is needed.
        scene()->addChild(ui);
        return node;
    }

    eng::testing::TouchPlayer finger;
};

TEST_F(UITouchTest, AWidgetHandlesTouchesOnlyWhileItCanBeTouched) {
    TappableNode* node = addWindow({100, 100, 50, 50});
    // One is taken off for the dispatcher's reference. The last check expects exactly this number,
    // which shows that the dispatcher has let go.
    const unsigned baseCount = node->retainCount() - 1;  // the dispatcher holds one
    ASSERT_TRUE(dispatcher()->isRegistered(node));
    EXPECT_EQ(dispatcher()->priorityOf(node), CUINode::kWidgetTouchPriority);

    finger.tap({120, 120});
    EXPECT_EQ(node->began, 1);
    EXPECT_EQ(node->ended, 1);
    // The widget covers 100..150 on both axes, so (10, 10) misses it and the count stays at 1.
    finger.tap({10, 10});
    EXPECT_EQ(node->began, 1);

    node->Disable();
    EXPECT_FALSE(dispatcher()->isRegistered(node));
    finger.tap({120, 120});
    EXPECT_EQ(node->began, 1);

    // Registers the widget again, so that leaving the scene has a registration to undo.
    node->Enable();
    node->GetUIInterface()->removeFromParentAndCleanup(false);
    EXPECT_FALSE(dispatcher()->isRegistered(node)) << "left the scene";
    EXPECT_EQ(node->retainCount(), baseCount);
}

TEST_F(UITouchTest, AWidgetIsAskedBeforeTheMenusAndSwallowsTheTouch) {
    MenuPriorityLayer* menu = MenuPriorityLayer::create();
    menu->setTouchEnabled(true);
    // The menu enters the scene before the widget, so being asked second is due to its priority
    // and not to the order of registration.
    scene()->addChild(menu);
    TappableNode* node = addWindow({100, 100, 50, 50});

    finger.tap({120, 120});
    EXPECT_EQ(node->began, 1);
    EXPECT_EQ(menu->began, 0);
    finger.tap({300, 300});
    EXPECT_EQ(menu->began, 1) << "what the widget does not claim goes on";
}

TEST_F(UITouchTest, ALowerExclusiveLevelKeepsTouchesAway) {
    // The two rectangles do not overlap, so a tap that goes unanswered is due to the level and not
    // to a window lying on top.
    TappableNode* below = addWindow({0, 0, 200, 200}, 0);
    TappableNode* modal = addWindow({300, 300, 100, 100}, 5);
    EXPECT_EQ(modal->touchExclusiveLevel(), 5);

    // A handler is heard if its level is at least the dispatcher's: 5 passes at 5, 0 does not.
    // Raising the lower window to 7 below lets it through again.
    dispatcher()->setExclusiveLevel(5);
    finger.tap({50, 50});
    finger.tap({350, 350});
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(modal->began, 1);

    // The interface's level reaches its widgets at once.
    below->GetUIInterface()->SetExclusiveLevel(7);
    finger.tap({50, 50});
    EXPECT_EQ(below->began, 1);

    // The highest int lies above both 7 and 5, so neither widget is asked and both counts stay
    // where they were.
    dispatcher()->setExclusiveLevel(INT_MAX);
    finger.tap({50, 50});
    finger.tap({350, 350});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(modal->began, 1);
}

}  // namespace
