/*
 * Plays finger gestures against menus and compares the order of callbacks with an expected log. A
 * touch goes to the handler with the lowest priority number first: the menu sits at -128 and Floor
 * at 100, so "floor" in the log means that the menu did not claim the touch. Items write their
 * select, unselect and activate calls into the same log, which makes the order between them
 * visible. Tests clear the log between gestures.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TouchPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace eng;
using Log = std::vector<std::string>;

// Blocks in the layer below the menus; records the touches that reach it.
struct Floor : Object, TouchDelegate {
    explicit Floor(Log* l) : log(l) {}
    // Claims whatever reaches it, so a touch the menu lets through leaves exactly one entry.
    bool touchBegan(Touch&) override {
        log->push_back("floor");
        return true;
    }
    Object* touchOwner() override { return this; }
    Log* log;
};

class MenuTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        // The base goes first because it sets up the engine that the dispatcher belongs to;
        // TearDown undoes the steps in reverse.
        EngineFixture::SetUp();
        floor = new Floor(&log);
        Director::shared()->touchDispatcher()->addTargeted(floor, 100, true);
    }
    void TearDown() override {
        // Unregistered before the release and before the engine goes down, so the dispatcher is
        // not left with a handler whose owner is gone.
        Director::shared()->touchDispatcher()->remove(floor);
        floor->release();
        EngineFixture::TearDown();
    }
    // A 100 x 40 item centred at (x, y).
    MenuItemSprite* item(const std::string& name, float x, float y) {
        // Only the normal image gets a size, and the item's touch area follows from it: an item at
        // (100, 100) covers x 50 to 150 and y 80 to 120.
        Node* normal = Sprite::create();
        normal->setContentSize({100, 40});
        Node* selected = Sprite::create();
        MenuItemSprite* it = MenuItemSprite::create(normal, selected, nullptr,
                                                    [this, name](MenuItemSprite*) { log.push_back("activate " + name); });
        // The name is captured by value, since these callbacks run long after this function has
        // returned.
        it->setSelectCallback([this, name](MenuItemSprite*) { log.push_back("select " + name); });
        it->setUnselectCallback([this, name](MenuItemSprite*) { log.push_back("unselect " + name); });
        it->setPosition(x, y);
        return it;
    }
    Log log;
    Floor* floor = nullptr;
    eng::testing::TouchPlayer finger;
};

TEST_F(MenuTest, SelectionFollowsTheFingerAndActivatesOnRelease) {
    MenuItemSprite* a = item("a", 100, 100);
    MenuItemSprite* b = item("b", 100, 200);
    Menu* menu = Menu::create({a, b});
    scene()->addChild(menu);
    EXPECT_EQ(Director::shared()->touchDispatcher()->priorityOf(menu), -128);

    finger.press({100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->selectedImage()->isVisible(), true);
    EXPECT_EQ(a->normalImage()->isVisible(), false);
    // Item b covers x 50 to 150 and y 180 to 220, so this point and (60, 210) are inside it while
    // (400, 400) is outside both items.
    finger.move({120, 195});   // onto b
    finger.move({400, 400});   // off every item
    finger.move({60, 210});    // back onto b
    finger.release();
    // The item is unselected before it activates, so a callback that closes the menu finds no
    // selection left to undo.
    EXPECT_EQ(log, (Log{"select a", "unselect a", "select b", "unselect b", "select b", "unselect b", "activate b"}));

    log.clear();
    finger.press({100, 100});
    finger.move({400, 400});
    finger.release();
    EXPECT_EQ(log, (Log{"select a", "unselect a"})) << "released off the items: nothing activates";

    log.clear();
    finger.press({100, 200});
    // A cancelled touch clears the selection but does not activate, even with the finger still on
    // the item.
    finger.cancel();
    EXPECT_EQ(log, (Log{"select b", "unselect b"}));
}

TEST_F(MenuTest, TheTopmostVisibleEnabledItemTakesTheTouch) {
    MenuItemSprite* under = item("under", 100, 100);
    // Covers x 70 to 170 and overlaps `under`, which ends at 150. The tap at x 110 hits both, and
    // the item added later wins.
    MenuItemSprite* over = item("over", 120, 100);
    Menu* menu = Menu::create({under, over});
    scene()->addChild(menu);
    finger.tap({110, 100});
    EXPECT_EQ(log, (Log{"select over", "unselect over", "activate over"}));

    // The unary plus turns both lambdas into plain function pointers; without it their types
    // differ and the list would not compile.
    for (auto hide : {+[](MenuItemSprite* i) { i->setVisible(false); }, +[](MenuItemSprite* i) { i->setEnabled(false); }}) {
        log.clear();
        hide(over);
        finger.tap({110, 100});
        EXPECT_EQ(log, (Log{"select under", "unselect under", "activate under"}));
        // Both flags are restored, as the loop does not know which one `hide` changed.
        over->setVisible(true);
        over->setEnabled(true);
    }
    log.clear();
    finger.tap({500, 500});
    EXPECT_EQ(log, (Log{"floor"})) << "no item under the finger: the menu does not claim";
}

TEST_F(MenuTest, BeganCountsOnlyForARunningVisibleEnabledMenuUnderVisibleAncestors) {
    Node* window = Node::create();
    Menu* menu = Menu::create({item("a", 100, 100)});
    window->addChild(menu);
    scene()->addChild(window);
    struct Case {
        const char* what;
        // Called with true to put the obstacle in place and with false to take it away, so the
        // cases do not affect each other.
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"menu hidden", [&](bool on) { menu->setVisible(!on); }},
        {"menu disabled", [&](bool on) { menu->setEnabled(!on); }},
        {"ancestor hidden", [&](bool on) { window->setVisible(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.set(true);
        finger.tap({100, 100});
        EXPECT_EQ(log, (Log{"floor"}));
        c.set(false);
    }
    log.clear();
    // With all obstacles gone the menu must react again, which shows that the cases failed for the
    // stated reason and not through a bad setup.
    finger.tap({100, 100});
    EXPECT_EQ(log, (Log{"select a", "unselect a", "activate a"}));
}

TEST_F(MenuTest, PriorityAndExclusiveLevel) {
    Menu* menu = Menu::create({item("a", 100, 100)});
    scene()->addChild(menu);
    floor->setTouchExclusiveLevel(5);
    menu->setExclusiveLevel(1);
    // The menu's level 1 lies below the required 2 and is passed over despite its better priority;
    // the floor's 5 is enough.
    Director::shared()->touchDispatcher()->setExclusiveLevel(2);
    finger.tap({100, 100});
    EXPECT_EQ(log, (Log{"floor"}));
    Director::shared()->touchDispatcher()->setExclusiveLevel(1);
    log.clear();
    menu->setHandlerPriority(200);  // now below the floor, which swallows
    finger.tap({100, 100});
    EXPECT_EQ(log, (Log{"floor"}));
    EXPECT_EQ(Director::shared()->touchDispatcher()->priorityOf(menu), 200);
}

TEST_F(MenuTest, DisabledItemsNeverCallBackAndColoursReachTheImages) {
    MenuItemSprite* a = item("a", 100, 100);
    a->setEnabled(false);
    // Called directly, without a touch, so the item itself has to refuse and not just the menu's
    // hit test.
    a->activate();
    EXPECT_EQ(log, Log{});
    a->setEnabled(true);
    Menu* menu = Menu::create({a});
    // Set on the menu but read from the images below: the value has to pass through the item to
    // both of them.
    menu->setOpacity(90);
    menu->setColor({1, 2, 3});
    EXPECT_EQ(a->getOpacity(), 90);
    EXPECT_EQ(dynamic_cast<Sprite*>(a->normalImage())->getOpacity(), 90);
    EXPECT_EQ(dynamic_cast<Sprite*>(a->selectedImage())->getColor(), (Color3B{1, 2, 3}));
    // An item cannot exist without a normal image; create answers null instead of a half-built
    // item.
    EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
}

TEST_F(MenuTest, AWindowClosedFromItsOwnButtonIsFreedAfterTheTouch) {
    struct Window : Layer {
        Log* log = nullptr;
        // Writes to the log on destruction, so the log must outlive the window.
        ~Window() override { log->push_back("window freed"); }
    };
    auto* window = new Window();
    window->log = &log;
    MenuItemSprite* close = item("close", 100, 100);
    // Replaces the callback set by item(), which is why the log shows "close" and not "activate
    // close".
    close->setActivateCallback([&](MenuItemSprite*) {
        log.push_back("close");
        window->removeFromParentAndCleanup(true);
    });
    window->addChild(Menu::create({close}));
    scene()->addChild(window);
    window->release();
    // Clears the counts left from creation. Now the scene holds the window, the window its menu
    // and the menu the button, so the callback removes the whole chain while its own button is
    // still handling the touch.
    AutoreleasePool::drain();
    finger.tap({100, 100});
    EXPECT_EQ(log, (Log{"select close", "unselect close", "close", "window freed"}));
    finger.tap({100, 100});
    EXPECT_EQ(log.back(), "floor");
}

}  // namespace
