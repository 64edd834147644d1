// The skeleton script classes called from Lua: the skeleton widget's methods, the node
// action and the skeleton data functions, with right and wrong argument kinds, and the
// names each class holds.
#include <gtest/gtest.h>

#include <set>
#include <string>

extern "C" {
#include <lua.h>
}

#include "BindingsFixture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/script/Binding.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/TestImages.h"
#include "skeleton/KeyFrameData.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "skeleton/SkeletonNodeAction.h"
#include "skeleton/SkeletonSprite.h"
#include "ui/UIDataCache.h"
#include "ui/UIDataSerializer.h"
#include "ui/UIInterface.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UISkeleton.h"

namespace {

// Drives the skeleton script classes through a Lua state and checks the outcome by the text that
// eval gives back and, where that is not enough, by the C++ objects behind it. SetUp loads a small
// window whose skeleton widget reads kHero, hangs it into the scene and stores both in the Lua
// globals ui and hero, which the tests then call. Frames stepped by hand advance the running
// action; the body moves one unit a frame, so its x tells which frame was reached. Tables of cases
// run in order against one Lua state.
struct Case {
    const char* expression;
    // The text form of the result: strings stand in single quotes, numbers are bare, a call that
    // gives nothing back reads none, and a raised error starts with "error: ".
    const char* expected;
};

// 45 frames at 30 a second; the body moves from x 0 to x 45.
const char kHero[] =
    "<SkeletonParts><SkeletonTree><NodeName Tag=\"1\" Name=\"body\"/><NodeTier Tag=\"1\" ParentTag=\"-1\"/>"
    "</SkeletonTree><SkeletonAction TotalFrame=\"45\" Rate=\"30\"><NodeData Tag=\"1\">"
    "<FrameData Frame=\"0\" ScaleX=\"1\" ScaleY=\"1\"/><FrameData Frame=\"45\" PosX=\"45\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "</NodeData></SkeletonAction><SkeletonSkin><KeyFrameAnim Tag=\"1\"><FrameData Frame=\"0\" Name=\"body.png\"/>"
    "</KeyFrameAnim></SkeletonSkin></SkeletonParts>";

// Each test gets its own window and widget, because gtest builds a new fixture object and runs
// SetUp for every test.
class SkeletonBindingsTest : public cc::testing::BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        // The archive entries have to be in place before LoadUIInterface, which finds Window.xml
        // among them. The two pictures differ in size, 2x2 and 6x6, so that a test can tell from
        // the size which one is in use.
        setArchiveEntry("assets/hero.sdp", kHero);
        setArchiveEntry("assets/body.png", eng::testing::pngHeader(2, 2));
        setArchiveEntry("assets/other.png", eng::testing::pngHeader(6, 6));
        setArchiveEntry("assets/Window.xml",
                        "<UIWindow PlatformSize=\"w:640 h:960\"><UINode Type=\"UICustom\" Name=\"Root\">"
                        "<UINode Type=\"UISkeleton\" Name=\"Hero\"><Property Name=\"SkeletonFile\" Value=\"hero.sdp\"/>"
                        "</UINode></UINode></UIWindow>");
        ui = CUIInterfaceManager::sharedManager()->LoadUIInterface("Window.xml");
        ASSERT_NE(ui, nullptr);
        scene()->addChild(ui);
        widget = dynamic_cast<CUISkeleton*>(ui->GetUINodeByTag(ui->GetNodeTagByName("Hero")));
        ASSERT_NE(widget, nullptr);
        // pushObject leaves the window on the Lua stack and lua_setglobal pops it again, so the
        // stack is level when the first chunk runs.
        eng::ScriptEngineManager::shared()->engine()->pushObject(ui, "CUIInterface");
        lua_setglobal(L(), "ui");
        ASSERT_EQ(run("hero = ui:GetUINodeByName('Hero')"), "");
    }
    // EXPECT rather than ASSERT lets the rest of the table run after a failure, and the streamed
    // expression says which case it was.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
    CSkeletonSprite* sprite() const { return widget->GetSkeletonSprite(); }
    // Tag 1 is the body in kHero, the one node of the skeleton. The result is null once the action
    // has been stopped, which the tests use to tell a held action from a stopped one.
    CSkeletonNodeAction* bodyAction() const { return CSkeletonSprite::GetNodeAction(sprite()->GetChildNodeByTag(1)); }

    // The functions of a class table, without tolua++'s own entries.
    std::set<std::string> functionsOf(const char* table) {
        std::set<std::string> names;
        lua_getglobal(L(), table);
        // A nil key asks lua_next for the first entry; from then on the key of the previous round
        // must lie on top of the stack.
        lua_pushnil(L());
        while (lua_next(L(), -2)) {
            // The key's type is checked before lua_tostring, since that call turns a number key
            // into a string in place and would derail lua_next.
            if (lua_type(L(), -2) == LUA_TSTRING && lua_type(L(), -1) == LUA_TFUNCTION) {
                const std::string name = lua_tostring(L(), -2);
                if (name.rfind("__", 0) != 0 && name[0] != '.') names.insert(name);
            }
            // Pops the value but keeps the key, from which lua_next goes on.
            lua_pop(L(), 1);
        }
        // The last lua_next has already removed the key, so only the class table is left to pop.
        lua_pop(L(), 1);
        return names;
    }

    CUIInterface* ui = nullptr;
    CUISkeleton* widget = nullptr;
};

TEST_F(SkeletonBindingsTest, ANodeIsHandedOutAsTheClassOfItsType) {
    expectAll({
        {"tolua.type(hero)", "'CUISkeleton'"},
        {"tolua.type(ui:GetUINodeByName('Root'))", "'CUICustom'"},
        {"ui:GetUINodeByName('Nope')", "error: Not Found UI Node = Nope"},
        {"ui:GetUINodeByName(1)", "error: ToLua Error 'CLuaUI_Interface::GetUINodeByName' Param 2 is not String."},
        {"ui.GetUINodeByName(hero, 'Hero')",
         "error: ToLua Error 'CLuaUI_Interface::GetUINodeByName' Param 1 is not CUIInterface."},
    });
    const std::string longName(300, 'x');
    const std::string error = eval("ui:GetUINodeByName('" + longName + "')");
    // The whole message has 127 characters however long the name is: "Not Found UI Node = " takes
    // 20 of them, which leaves 107 of the 300 x.
    EXPECT_EQ(error.size(), std::string("error: ").size() + 127) << "the text is bounded";
}

TEST_F(SkeletonBindingsTest, TheWidgetPlaysLoopsStopsAndRestarts) {
    EXPECT_EQ(run("hero:SetActionLoop(true) hero:PlayAction(false)"), "");
    ASSERT_NE(bodyAction(), nullptr);
    frames.run(4, 0.25);  // one second in: frame 30
    // The first of the four ticks only starts the action, so 3 * 0.25 = 0.75 s count: 0.75 * 30 =
    // 22.5 frames, and x equals the frame.
    EXPECT_FLOAT_EQ(sprite()->GetChildNodeByTag(1)->getPosition().x, 22.5f);
    EXPECT_EQ(run("hero:SetCurrActionFrame(10)"), "");
    EXPECT_EQ(sprite()->GetCurrActionFrame(), 10);

    // Without arguments: from frame 0, not looping, not finishing by itself.
    EXPECT_EQ(run("hero:ResetAction()"), "");
    EXPECT_EQ(sprite()->GetCurrActionFrame(), 0);
    EXPECT_FALSE(sprite()->IsActionLoop());
    // Eight ticks give at least 1.75 s, more than the 1.5 s of the animation. A looping action
    // would have wrapped round by now; this one must stand at frame 45.
    frames.run(8, 0.25);
    EXPECT_EQ(sprite()->GetCurrActionFrame(), 45) << "held at the end, not looping";
    EXPECT_NE(bodyAction(), nullptr) << "not finish clean";

    EXPECT_EQ(run("hero:StopAction()"), "");
    EXPECT_EQ(bodyAction(), nullptr);
    EXPECT_EQ(run("hero:ResetAction(true, true)"), "");
    EXPECT_TRUE(sprite()->IsActionLoop());
    EXPECT_EQ(run("hero:InitWithFile('')"), "");
    EXPECT_EQ(sprite()->GetChildNodeNum(), 0u);
    // Loading the file again brings the body back, so a widget can be initialised more than once.
    EXPECT_EQ(run("hero:InitWithFile('hero.sdp') hero:PlayAction(true)"), "");
    EXPECT_EQ(sprite()->GetChildNodeNum(), 1u);
}

// The window is deliberately kept out of the scene, so its node is still uninitialised when the
// script reaches it. The single child shows that the skeleton file was loaded by the call, and the
// loop flag shows that the call's own effect was not lost to that initialisation.
TEST_F(SkeletonBindingsTest, AWidgetNotInitialisedYetIsInitialisedFirst) {
    setArchiveEntry("assets/Late.xml",
                    "<UIWindow PlatformSize=\"w:640 h:960\"><UINode Type=\"UISkeleton\" Name=\"Late\">"
                    "<Property Name=\"SkeletonFile\" Value=\"hero.sdp\"/></UINode></UIWindow>");
    CUIInterface* late = CUIInterfaceManager::sharedManager()->LoadUIInterface("Late.xml");
    auto* node = dynamic_cast<CUISkeleton*>(late->GetUINodeByTag(late->GetNodeTagByName("Late")));
    ASSERT_FALSE(node->IsInited());
    eng::ScriptEngineManager::shared()->engine()->pushObject(late, "CUIInterface");
    lua_setglobal(L(), "late");
    EXPECT_EQ(run("late:GetUINodeByName('Late'):SetActionLoop(true)"), "");
    EXPECT_TRUE(node->IsInited());
    EXPECT_EQ(node->GetSkeletonSprite()->GetChildNodeNum(), 1u);
    EXPECT_TRUE(node->GetSkeletonSprite()->IsActionLoop());
}

// The object before the colon is Param 1, so the first argument is Param 2; setTargetInitData(1,
// 2, 3) lacks its fourth number and reports Param 5. Kinds are not converted: '2' is no Number and
// 0 is no Bool. With a dot instead of a colon, create finds the file name where the class table
// belongs.
TEST_F(SkeletonBindingsTest, WrongArgumentKindsNameTheAdapterAndThePosition) {
    expectAll({
        {"hero:InitWithFile(3)", "error: ToLua Error 'CLuaUI_Skeleton::InitWithFile' Param 2 is not String."},
        {"hero:PlayAction(1)", "error: ToLua Error 'CLuaUI_Skeleton::PlayAction' Param 2 is not Bool."},
        {"hero.PlayAction(ui, true)", "error: ToLua Error 'CLuaUI_Skeleton::PlayAction' Param 1 is not CUISkeleton."},
        {"hero.StopAction(nil)", "error: ToLua Error 'CLuaUI_Skeleton::StopAction' Param 1 is not CUISkeleton."},
        {"hero:SetActionLoop('yes')", "error: ToLua Error 'CLuaUI_Skeleton::SetActionLoop' Param 2 is not Bool."},
        {"hero:SetCurrActionFrame('a')",
         "error: ToLua Error 'CLuaUI_Skeleton::SetCurrActionFrame' Param 2 is not Number."},
        {"CSkeletonNodeAction:create(1, 'body', true)",
         "error: ToLua Error 'CLua_SkeletonNodeAction::create' Param 2 is not String."},
        {"CSkeletonNodeAction:create('hero.sdp', 'body', 0)",
         "error: ToLua Error 'CLua_SkeletonNodeAction::create' Param 4 is not Bool."},
        {"CSkeletonNodeAction.create('hero.sdp', 'body', true)",
         "error: ToLua Error 'CLua_SkeletonNodeAction::create' Param 1 is not CSkeletonNodeAction."},
        {"CSkeletonNodeAction:create('hero.sdp', 'body', true):setTimes('2')",
         "error: ToLua Error 'CLua_SkeletonNodeAction::setTimes' Param 2 is not Number."},
        {"CSkeletonNodeAction:create('hero.sdp', 'body', true):setTargetInitData(1, 2, 3)",
         "error: ToLua Error 'CLua_SkeletonNodeAction::setTargetInitData' Param 5 is not Number."},
        {"CSkeletonNodeAction.getActionTime(hero)",
         "error: ToLua Error 'CLua_SkeletonNodeAction::getActionTime' Param 1 is not CSkeletonNodeAction."},
        {"CSkeletonKeyFrameData:GetAnimTotalTime(5)",
         "error: ToLua Error 'CLua_SkeletonKeyFrameData::GetAnimTotalTime' Param 2 is not String."},
        {"CSkeletonKeyFrameData:SetKeyFrameAnim('hero.sdp', 'body', '0', 'other.png')",
         "error: ToLua Error 'CLua_SkeletonKeyFrameData::SetKeyFrameAnim' Param 4 is not Number."},
    });
}

// The global effect keeps one action across the chunks, so the setters in the table shape the
// action that is inspected and run below. Its time is 45 frames / 30 = 1.5 s; an unknown node
// still yields an action, with time 0.
TEST_F(SkeletonBindingsTest, TheNodeActionFromScripts) {
    ASSERT_EQ(run("effect = CSkeletonNodeAction:create('hero.sdp', 'body', false)"), "");
    expectAll({
        {"tolua.type(effect)", "'CSkeletonNodeAction'"},
        {"effect:getActionTime()", "1.5"},
        {"effect:setTimes(2.9)", "none"},
        {"effect:setMaxDuration(0.5)", "none"},
        {"effect:setTargetInitData(5, 6, 2, 3)", "none"},
        {"CSkeletonNodeAction:create('hero.sdp', 'nobody', false):getActionTime()", "0"},
    });
    lua_getglobal(L(), "effect");
    // The cast goes through eng::Object first, so that the second static_cast can apply any offset
    // between the base and the action class.
    auto* action = static_cast<CSkeletonNodeAction*>(
        static_cast<eng::Object*>(eng::script::toUserType(L(), -1, "CSkeletonNodeAction")));
    lua_pop(L(), 1);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getTimes(), 2) << "truncated";
    EXPECT_FLOAT_EQ(action->getMaxDuration(), 0.5f);
    ASSERT_NE(action->GetTargetInitData(), nullptr);
    sKeyFrameValues expected;
    expected.posX = 5, expected.posY = 6, expected.scaleX = 2, expected.scaleY = 3;
    EXPECT_EQ(action->GetTargetInitData()->m_values, expected) << "every other value at the defaults";

    // Run on a node: relative to where the node starts, and finishing by itself.
    EXPECT_EQ(run("ui:runAction(effect)"), "");
    frames.run(3, 0.25);  // the first tick, then 0.5 s: frame 15
    // Two counted ticks of 0.25 s make 15 frames, so x is 15 from the file plus 5 from the target
    // data. The scale of 2 also comes from the target data, as the file has 1.
    EXPECT_FLOAT_EQ(ui->getPosition().x, 5 + 15);
    EXPECT_FLOAT_EQ(ui->getScaleX(), 2);
    frames.run(2, 0.25);
    // Only 1 s has been counted, less than the 1.5 s of one pass, so the end can only come from
    // the limit of 0.5 s.
    EXPECT_EQ(ui->getActionByTag(CSkeletonNodeAction::kActionTag), nullptr) << "the time limit ended it";
}

// Unknown files give a time of 0, and unknown nodes or frames are passed over without an error.
TEST_F(SkeletonBindingsTest, TheSkeletonDataFunctions) {
    expectAll({
        {"CSkeletonKeyFrameData:GetAnimTotalTime('hero.sdp')", "1.5"},
        {"CSkeletonKeyFrameData:GetAnimTotalTime('missing.sdp')", "0"},
        {"CSkeletonKeyFrameData:GetAnimTotalTime('hero.xml')", "0"},
        {"CSkeletonKeyFrameData:SetKeyFrameAnim('hero.sdp', 'body', 0, 'other.png')", "none"},
        {"CSkeletonKeyFrameData:SetKeyFrameAnim('hero.sdp', 'body', 3, 'body.png')", "none"},
        {"CSkeletonKeyFrameData:SetKeyFrameAnim('hero.sdp', 'body', -1, 'body.png')", "none"},
        {"CSkeletonKeyFrameData:SetKeyFrameAnim('hero.sdp', 'nobody', 0, 'body.png')", "none"},
    });
    // The cache is asked for "hero", without the extension the scripts use. The calls after the
    // first all name body.png, so if one of them had wrongly reached frame 0, the size here would
    // be 2x2.
    const CKeyFrameAnimation* picture = CSkeletonDataCache::sharedSkeletonDataCache()
                                            ->GetSkeletonData("hero")
                                            ->GetSpriteKeyFrameDataByTag(1)
                                            ->GetKeyFrameAnimationByFrame("hero", 0);
    ASSERT_NE(picture->GetSpriteFrame(), nullptr);
    EXPECT_EQ(picture->GetSpriteFrame()->rect().size, (eng::Size{6, 6})) << "other.png replaced the picture at 0";
}

// Comparing whole sets catches an extra function as well as a missing one.
TEST_F(SkeletonBindingsTest, EachClassHoldsExactlyItsFunctions) {
    EXPECT_EQ(functionsOf("CSkeletonNodeAction"),
              (std::set<std::string>{"create", "setTimes", "setMaxDuration", "setTargetInitData", "getActionTime"}));
    EXPECT_EQ(functionsOf("CSkeletonKeyFrameData"), (std::set<std::string>{"GetAnimTotalTime", "SetKeyFrameAnim"}));
    EXPECT_EQ(functionsOf("CUISkeleton"), (std::set<std::string>{"InitWithFile", "PlayAction", "StopAction",
                                                                 "SetActionLoop", "ResetAction", "SetCurrActionFrame"}));
}

}  // namespace
