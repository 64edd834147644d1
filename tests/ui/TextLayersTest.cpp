// The note layer, float layer, side bar and text field on the fixed rasteriser (size 20:
// Latin advance 10, line height 25) and the virtual clock (dt 0.25).
#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "UITestSupport.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/TestImages.h"
#include "engine/testing/TouchPlayer.h"
#include "app/GameWindowServices.h"
#include "script/ScriptSystem.h"
#include "ui/FloatLayer.h"
#include "ui/NoteLayer.h"
#include "ui/SideBar.h"
#include "ui/UITextFieldTTF.h"
#include "ui/UIWindowManager.h"

namespace {

constexpr double kDt = 0.25;

class TextLayersTest : public uitest::UIFixture {
protected:
    // A note layer of 200 x 100 at the scene's origin, size 20.
    CCNoteLayer* noteLayer(int push = PushAlignment_Down) {
        CCNoteLayer* layer = CCNoteLayer::create({200, 100});
        layer->setFontSize(20);
        layer->setPushAlignment(push);
        scene()->addChild(layer);
        return layer;
    }
    // A blank label of the height.
    static eng::Label* line(int width, int height) {
        std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
        return eng::Label::createWithPixels(pixels.data(), width, height);
    }
    // Where a note shows, in the layer's space.
    static eng::Vec2 placeOf(CCNoteLayer* layer, int index) {
        return layer->container()->getPosition() + layer->container()->children()[index]->getPosition();
    }
    std::string luaGlobal(const char* name) {
        lua_State* L = eng::ScriptEngineManager::shared()->engine()->luaState();
        lua_getglobal(L, name);
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(TextLayersTest, NotesArePushedAndAligned) {
    struct Case {
        int push, textAlignment;
        float offset;
        eng::Vec2 first, second;
    };
    // Two notes "hello" (50 x 25) in a 200 x 100 layer.
    const Case cases[] = {
        {PushAlignment_Down, TextAlignment_Center, 0, {75, 75}, {75, 50}},  // from the top edge, newest lowest
        {PushAlignment_Up, TextAlignment_Center, 0, {75, 25}, {75, 0}},     // newest on the bottom edge
        {PushAlignment_Center, TextAlignment_Left, 0, {0, 50}, {0, 25}},
        {PushAlignment_Down, TextAlignment_Right, 10, {150, 75}, {150, 40}},
        {PushAlignment_Up, TextAlignment_Right, 10, {150, 45}, {150, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "push " << c.push << ", alignment " << c.textAlignment << ", offset " << c.offset);
        CCNoteLayer* layer = noteLayer(c.push);
        layer->setTextAlignment(c.textAlignment);
        layer->setNoteOffset(c.offset);
        layer->addNote("hello");
        layer->addNote("#cFF0000hello");
        ASSERT_EQ(layer->getNoteCount(), 2);
        EXPECT_EQ(placeOf(layer, 0), c.first);
        EXPECT_EQ(placeOf(layer, 1), c.second);
        layer->removeFromParentAndCleanup();
    }
}

TEST_F(TextLayersTest, ALongNoteWrapsIntoSeveralNotesAndClearingEmpties) {
    CCNoteLayer* layer = noteLayer();
    layer->addNote("aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd");  // four words of 100 points
    EXPECT_EQ(layer->getNoteCount(), 4);
    EXPECT_FLOAT_EQ(layer->totalHeight(), 100);
    // A change of size places every note again.
    layer->setSelfSize({300, 50});
    EXPECT_EQ(placeOf(layer, 3), (eng::Vec2{100, -50}));
    layer->clearAllNotes();
    EXPECT_EQ(layer->getNoteCount(), 0);
    EXPECT_FLOAT_EQ(layer->totalHeight(), 0);
}

TEST_F(TextLayersTest, ScrollBoundsFollowThePushAlignment) {
    struct Case {
        int push;
        int lines;  // of 25 points, in a layer 100 high
        float ceil, bottom;
    };
    const Case cases[] = {
        {PushAlignment_Up, 6, 150, 100},    {PushAlignment_Up, 2, 50, 50},
        {PushAlignment_Center, 6, 150, 100}, {PushAlignment_Center, 2, 75, 75},
        {PushAlignment_Down, 6, 150, 100},  {PushAlignment_Down, 2, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "push " << c.push << ", lines " << c.lines);
        CCNoteLayer* layer = noteLayer(c.push);
        for (int i = 0; i < c.lines; ++i) layer->addNewNote(line(40, 25));
        EXPECT_FLOAT_EQ(layer->getCeilY(), c.ceil);
        EXPECT_FLOAT_EQ(layer->getBottomY(), c.bottom);
        layer->removeFromParentAndCleanup();
    }
}

TEST_F(TextLayersTest, DraggingScrollsWithinBoundsAndInertiaDecays) {
    CCNoteLayer* layer = noteLayer();
    CCSideBar* bar = CCSideBar::create("", "", 4, 100);
    layer->setSideBar(bar);
    for (int i = 0; i < 10; ++i) layer->addNewNote(line(40, 25));  // 250 high: y from 100 to 250
    layer->setTouchEnabled(true);
    frames.step(kDt);  // the first frame after launch has no time
    eng::testing::TouchPlayer finger;

    finger.press({100, 50});
    for (float y : {60.0f, 70.0f, 80.0f}) finger.move({100, y});
    EXPECT_FLOAT_EQ(layer->container()->getPosition().y, 130);
    EXPECT_FLOAT_EQ(layer->scrollSpeed(), 10);
    EXPECT_FLOAT_EQ(bar->thumbOffset(), 12);  // 30 of 250 along a 100 track
    EXPECT_FLOAT_EQ(bar->thumbLength(), 40);
    finger.release();
    // Speeds 8.75, 7.5, ... 1.25 points per frame, then it stops: 35 points in all.
    frames.run(7, kDt);
    EXPECT_TRUE(layer->isScrolling());
    frames.run(3, kDt);
    EXPECT_FALSE(layer->isScrolling());
    EXPECT_FLOAT_EQ(layer->container()->getPosition().y, 165);

    // A drag far past the end stops at the upper bound, and inertia stops there too.
    finger.press({100, 50});
    finger.move({100, 80});
    finger.move({100, 300});
    EXPECT_FLOAT_EQ(layer->container()->getPosition().y, 250);
    finger.release();
    frames.run(2, kDt);
    EXPECT_FALSE(layer->isScrolling());
    EXPECT_FLOAT_EQ(layer->container()->getPosition().y, 250);
    EXPECT_FLOAT_EQ(bar->thumbOffset(), 60);

    // A touch outside the layer is not its own.
    finger.press({100, 150});
    finger.move({100, 100});
    finger.release();
    EXPECT_FLOAT_EQ(layer->container()->getPosition().y, 250);
}

TEST_F(TextLayersTest, NotesAreClippedToTheLayer) {
    CCNoteLayer* layer = noteLayer();
    layer->setPosition(10, 20);
    layer->addNote("hello");
    eng::Director::shared()->setContentScaleFactor(2.0f);
    frames.step(kDt);
    ASSERT_FALSE(renderer.lastFrame().empty());
    for (const auto& quad : renderer.lastFrame()) {
        ASSERT_TRUE(quad.scissor.has_value());
        EXPECT_EQ(*quad.scissor, (eng::RectI{20, 40, 400, 200}));
    }
}

TEST_F(TextLayersTest, SideBarThumbShowsTheVisibleShare) {
    setArchiveEntry("assets/bar.png", eng::testing::pngHeader(8, 16));
    setArchiveEntry("assets/base.png", eng::testing::pngHeader(8, 32));
    struct Case {
        float position, range;
        float offset, length;
    };
    const Case cases[] = {
        {0, 50, 0, 100},     // all of it visible: the whole track
        {0, 100, 0, 100},    {0, 400, 0, 25}, {150, 400, 37.5f, 25},
        {300, 400, 75, 25},  // at the end
        {500, 400, 75, 25},  // beyond the end: held at the end
        {-20, 400, 0, 25},   // before the start: held at the start
    };
    for (bool vertical : {true, false}) {
        CCSideBar* bar = CCSideBar::create("bar.png", "base.png", 8, 100);
        bar->setAllSize(8, 100, vertical);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (vertical ? "vertical " : "horizontal ") << c.position << " of " << c.range);
            bar->updateBar(c.position, c.range);
            EXPECT_FLOAT_EQ(bar->thumbOffset(), c.offset);
            EXPECT_FLOAT_EQ(bar->thumbLength(), c.length);
            eng::Rect thumb = bar->barSprite()->boundingBox();
            if (vertical) {
                EXPECT_FLOAT_EQ(thumb.origin.y, 100 - c.offset - c.length);  // from the top down
                EXPECT_FLOAT_EQ(thumb.size.height, c.length);
                EXPECT_FLOAT_EQ(thumb.size.width, 8);
            } else {
                EXPECT_FLOAT_EQ(thumb.origin.x, c.offset);
                EXPECT_FLOAT_EQ(thumb.size.width, c.length);
            }
        }
        EXPECT_EQ(bar->baseSprite()->boundingBox().size, vertical ? (eng::Size{8, 100}) : (eng::Size{100, 8}));
    }
}

TEST_F(TextLayersTest, FloatLinesFollowOneAnotherAtTheFloatSpeed) {
    CCFloatLayer* layer = CCFloatLayer::create({100, 50});
    layer->setFontSize(20);
    layer->setFloatSpeed(40);  // 10 points a frame
    layer->setNoteInterval(1);
    scene()->addChild(layer);
    frames.step(kDt);  // the first frame after launch has no time
    EXPECT_TRUE(layer->isAbleToAddNewNote());
    ASSERT_TRUE(layer->addNote("ab\\ncd"));  // two lines of 20 x 25
    EXPECT_EQ(layer->getNoteCount(), 2);
    EXPECT_TRUE(layer->isShowing(0));
    EXPECT_EQ(layer->label(0)->getPosition(), (eng::Vec2{100, 12.5f}));
    EXPECT_FALSE(layer->isAbleToAddNewNote());
    EXPECT_FALSE(layer->addNote("refused")) << "a line is still moving";

    frames.run(2, kDt);  // the first line is in (its end at 100)
    EXPECT_FLOAT_EQ(layer->label(0)->getPosition().x, 80);
    frames.run(3, kDt);
    EXPECT_FALSE(layer->isShowing(1));
    frames.step(kDt);  // one interval after it came in
    EXPECT_TRUE(layer->isShowing(1));
    EXPECT_FLOAT_EQ(layer->label(1)->getPosition().x, 100);
    // The first line has left at x = -20: 12 frames after it started.
    frames.run(6, kDt);
    EXPECT_FALSE(layer->isShowing(0));
    EXPECT_FALSE(layer->label(0)->isVisible());
    EXPECT_EQ(layer->getNoteCount(), 1);
    EXPECT_FALSE(layer->isAbleToAddNewNote());
    frames.run(6, kDt);
    EXPECT_TRUE(layer->isAbleToAddNewNote());
    EXPECT_EQ(layer->getNoteCount(), 0);

    // Clearing stops both labels and puts them back.
    ASSERT_TRUE(layer->addNote("ab"));
    frames.run(3, kDt);
    layer->clearAllNotes();
    EXPECT_TRUE(layer->isAbleToAddNewNote());
    EXPECT_FALSE(layer->label(0)->isVisible());
    EXPECT_FLOAT_EQ(layer->label(0)->getPosition().x, 100);
    frames.run(2, kDt);
    EXPECT_FLOAT_EQ(layer->label(0)->getPosition().x, 100);

    layer->setFloatSpeed(0);
    EXPECT_FLOAT_EQ(layer->getFloatSpeed(), CCFloatLayer::kDefaultFloatSpeed);
}

TEST_F(TextLayersTest, FloatSwipesCallTheScriptFunctions) {
    CScriptSystem::SharedManager()->Init();
    CUIWindowManager::SharedManager()->Init(cc::GameWindowServices());
    ASSERT_EQ(CScriptSystem::SharedManager()->DoString(
                  "calls = '' function Pad_Left() calls = calls .. 'L' end function Pad_Right() calls = calls .. 'R' end"),
              1);
    CCFloatLayer* layer = CCFloatLayer::create({200, 50});
    layer->setScriptFunctionOnLeft("Pad_Left");
    layer->setScriptFunctionOnRight("Pad_Right");
    layer->setTouchEnabled(true);
    scene()->addChild(layer);
    eng::testing::TouchPlayer finger;
    finger.drag({50, 25}, {90, 25});   // rightward
    finger.drag({150, 25}, {100, 25});  // leftward
    finger.drag({100, 25}, {120, 25});  // too short
    EXPECT_EQ(luaGlobal("calls"), "LR");
    // A name that is not a Lua name is never run as text.
    layer->setScriptFunctionOnLeft("os.exit() --");
    finger.drag({50, 25}, {90, 25});
    EXPECT_EQ(luaGlobal("calls"), "LR");
    EXPECT_TRUE(logs.contains("is not a script function name"));
}

TEST_F(TextLayersTest, TextFieldDocksItsTextInTheField) {
    struct Case {
        int dock;
        eng::Vec2 place;
    };
    // "abcd" is 40 x 25 in a 200 x 100 field.
    const Case cases[] = {
        {TextDock_Center, {80, 37.5f}}, {TextDock_LeftTop, {0, 75}},     {TextDock_LeftBottom, {0, 0}},
        {TextDock_RightTop, {160, 75}}, {TextDock_RightBottom, {160, 0}}, {TextDock_Left, {0, 37.5f}},
        {TextDock_Right, {160, 37.5f}}, {TextDock_Top, {80, 75}},         {TextDock_Bottom, {80, 0}},
        {99, {80, 37.5f}},  // not a dock type: centred
    };
    UITextFieldTTF* field = UITextFieldTTF::textFieldWithPlaceHolder("", "Arial", 20);
    field->SetFieldSize({200, 100});
    field->setString("abcd");
    for (const Case& c : cases) {
        field->SetTextDockType(c.dock);
        EXPECT_EQ(field->getPosition(), c.place) << "dock " << c.dock;
    }
}

TEST_F(TextLayersTest, TextFieldReplacesItsTextAsItIsTyped) {
    UITextFieldTTF* field = UITextFieldTTF::textFieldWithPlaceHolder("name?", "Arial", 20);
    field->SetFieldSize({200, 100});
    field->SetTextDockType(TextDock_Right);
    scene()->addChild(field);
    EXPECT_EQ(field->getPosition(), (eng::Vec2{150, 37.5f}));  // the place holder, 50 wide
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->caret()->isVisible());
    ime.type("xyz");
    EXPECT_EQ(field->getString(), "xyz");
    EXPECT_EQ(field->getPosition(), (eng::Vec2{170, 37.5f}));
    ime.backspace();
    EXPECT_EQ(field->getPosition(), (eng::Vec2{180, 37.5f}));
    ime.enter();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(field->caret()->isVisible());
    field->setPlaceHolder("a much longer hint");
    field->setString("");
    EXPECT_EQ(field->getPosition(), (eng::Vec2{20, 37.5f}));
}

}  // namespace
