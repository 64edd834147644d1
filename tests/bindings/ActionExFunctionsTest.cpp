// The script classes of the game's own actions: what each create makes, the argument checks
// with their exact texts, and actions made by a script running on nodes.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <lua.h>
}

#include "BindingsFixture.h"
#include "app/GameWindowServices.h"
#include "engine/script/ScriptEngine.h"
#include "script/ScriptSystem.h"
#include "ui/UIWidgets.h"
#include "ui/UIWindowManager.h"

namespace {

// A script expression and the text eval gives for it: strings come back in quotes, numbers bare,
// and a raised error as its message after "error: ".
struct Case {
    const char* expression;
    const char* expected;
};

class ActionExFunctionsTest : public cc::testing::BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        CUIWindowManager::SharedManager()->Init(cc::GameWindowServices());
        frames.step(0.25);  // the first frame after launch has no time
    }
    void TearDown() override {
        // Undoes the Init of SetUp before the base fixture takes down what it set up, in reverse
        // order of construction.
        CUIWindowManager::purgeShared();
        BindingsFixture::TearDown();
    }
    // Hands the node to the scripts as a global of the class.
    void expose(eng::Node* node, const char* name, const char* type) {
        // pushObject leaves the value on top of the Lua stack and lua_setglobal pops it, so the
        // stack ends balanced. The type string must name the script class whose methods the
        // scripts will call on the node.
        eng::ScriptEngineManager::shared()->engine()->pushObject(node, type);
        lua_setglobal(L(), name);
    }
};

TEST_F(ActionExFunctionsTest, CreateMakesTheActionOfTheClass) {
    // Most rows check the class a create call returns; the others check that its arguments arrive,
    // mainly through the duration. CCRemoveChild with 0.2 and 0.5 lasts 0.5, not their sum.
    const Case cases[] = {
        {"tolua.type(CCRepeatRoll:create(0, 100, 2, 0, 200))", "'CCRepeatRoll'"},
        {"CCRepeatRoll:create(0, 100, 2, 0, 200):getDuration()", "2"},
        {"tolua.type(CCExecuteScriptFunction:create('Main_Tick'))", "'CCExecuteScriptFunction'"},
        {"tolua.type(CCRemoveChild:create(7, 0.5, 0.2))", "'CCRemoveChild'"},
        {"CCRemoveChild:create(7, 0.2, 0.5):getDuration()", "0.5"},
        {"tolua.type(CCTimeRolling:create(1, 0, 100))", "'CCTimeRolling'"},
        // Reals are passed on as single precision.
        {"CCTimeRolling:create(0.1, 0, 100):getDuration()", "0.10000000149012"},
        {"tolua.type(CCSequenceEx:create())", "'CCSequenceEx'"},
        {"tolua.type(CCUITextureProgressTimer:create(1, 0, 1))", "'CCUITextureProgressTimer'"},
        {"tolua.type(CCRepeatForeverEx:create(Show:create(), 0.25))", "'CCRepeatForeverEx'"},
        {"CCRepeatForeverEx:create(CCExecuteScriptFunction:create(''), 0.25):isDone()", "false"},
        // The classes stand in the engine's class tree.
        {"CCTimeRolling:create(1, 0, 100):getTag()", "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    // The sequence is a global, not a local, because the eval below runs as a separate chunk and
    // must still find it. An empty result means the script ran without error; ASSERT stops here
    // otherwise, as there would be no sequence to measure.
    ASSERT_EQ(run("s = CCSequenceEx:create() s:addAction(DelayTime:create(0.5)) "
                  "s:addAction(CCRemoveChild:create(7, 0.2, 1)) s:addAction(CCSequenceEx:create())"),
              "");
    // The durations add up: 0.5 for the delay, 1 for the CCRemoveChild and 0 for the empty
    // sequence.
    EXPECT_EQ(eval("s:getDuration()"), "1.5");
}

TEST_F(ActionExFunctionsTest, ArgumentsOfTheWrongKindRaiseTheExactTexts) {
    // Params count from 1 and a colon call passes the class itself as Param 1, so the fifth number
    // missing from CCRepeatRoll:create(0, 1, 1, 1) is Param 6. Numeric text such as '7' is refused
    // where a number is wanted, although Lua itself would convert it. Objects are checked by
    // class: addAction refuses Show, and CCRepeatForeverEx refuses DelayTime and CCRemoveChild.
    const Case cases[] = {
        {"CCRepeatRoll.create(0, 1, 1, 1, 1)", "error: ToLua Error 'CLua_RepeatRoll::create' Param 1 is not CCRepeatRoll."},
        {"CCRepeatRoll:create(0, 1, 1, 1)", "error: ToLua Error 'CLua_RepeatRoll::create' Param 6 is not Number."},
        {"CCExecuteScriptFunction:create(5)",
         "error: ToLua Error 'CLua_ExecuteScriptFunction::create' Param 2 is not String."},
        {"CCRemoveChild:create('7', 0.5, 1)", "error: ToLua Error 'CLua_RemoveChild::create' Param 2 is not Number."},
        {"CCRemoveChild:create(7, 0.5)", "error: ToLua Error 'CLua_RemoveChild::create' Param 4 is not Number."},
        {"CCTimeRolling:create(1, nil, 100)", "error: ToLua Error 'CLua_TimeRolling::create' Param 3 is not Number."},
        {"CCTimeRolling.create(CCSequenceEx, 1, 0, 100)",
         "error: ToLua Error 'CLua_TimeRolling::create' Param 1 is not CCTimeRolling."},
        {"CCSequenceEx.create()", "error: ToLua Error 'CLua_SequenceEx::create' Param 1 is not CCSequenceEx."},
        {"CCSequenceEx:create():addAction(5)",
         "error: ToLua Error 'CLua_SequenceEx::addAction' Param 2 is not ActionInterval."},
        {"CCSequenceEx:create():addAction(Show:create())",
         "error: ToLua Error 'CLua_SequenceEx::addAction' Param 2 is not ActionInterval."},
        {"CCSequenceEx.addAction(CCTimeRolling:create(1, 0, 1), DelayTime:create(1))",
         "error: ToLua Error 'CLua_SequenceEx::addAction' Param 1 is not CCSequenceEx."},
        {"CCUITextureProgressTimer:create(1, 0)",
         "error: ToLua Error 'CLua_UITextureProgressTimer::create' Param 4 is not Number."},
        {"CCRepeatForeverEx:create(DelayTime:create(1), 1)",
         "error: ToLua Error 'CLua_CCRepeatForeverEx::create' Param 2 is not ActionInstant."},
        {"CCRepeatForeverEx:create(CCRemoveChild:create(7, 1, 1), 1)",
         "error: ToLua Error 'CLua_CCRepeatForeverEx::create' Param 2 is not ActionInstant."},
        {"CCRepeatForeverEx:create(Show:create())",
         "error: ToLua Error 'CLua_CCRepeatForeverEx::create' Param 3 is not Number."},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

TEST_F(ActionExFunctionsTest, ScriptMadeActionsRunOnNodes) {
    CUIText* text = CUIText::create();
    scene()->addChild(text);
    // Both nodes must be exposed before the script below runs, since it reaches them by these
    // global names.
    expose(text, "text", "CUIText");
    CUITexture* texture = CUITexture::create();
    scene()->addChild(texture);
    expose(texture, "texture", "CUITexture");
    // Main_Tick has to be a global function because the action is given only its name as text. The
    // rolling text and the sequence run on the same node at the same time.
    ASSERT_EQ(run("ticks = 0 function Main_Tick() ticks = ticks + 1 end\n"
                  "text:runAction(CCTimeRolling:create(1.0, 0, 100))\n"
                  "texture:runAction(CCUITextureProgressTimer:create(1.0, 0, 1))\n"
                  "local s = CCSequenceEx:create()\n"
                  "s:addAction(DelayTime:create(0.5))\n"
                  "s:addAction(CCRepeatForeverEx:create(CCExecuteScriptFunction:create('Main_Tick'), 0.25))\n"
                  "text:runAction(s)"),
              "");
    // The first step only starts the actions, with no time elapsed, so three steps of 0.25 amount
    // to 0.5 of the 1.0 duration. The text has then rolled from 0 to 50.
    frames.run(3, 0.25);  // half-way
    EXPECT_EQ(text->GetText(), "50");
    EXPECT_FLOAT_EQ(texture->GetProgress(), 0.5f);
    // Seven steps in all make 1.5 elapsed. The rolling ended at 1.0 and keeps its end value of 100
    // instead of running past it.
    frames.run(4, 0.25);
    EXPECT_EQ(text->GetText(), "100");
    // After the delay of 0.5, one second is left of the 1.5 elapsed, which holds four intervals of
    // 0.25.
    EXPECT_EQ(eval("ticks"), "4");
    // Main_Tick runs while the frames advance, after run has returned, so an error in it could not
    // appear in the result of run. The count of error boxes covers that case.
    EXPECT_EQ(boxes.count("Lua Error"), 0);
}

}  // namespace
