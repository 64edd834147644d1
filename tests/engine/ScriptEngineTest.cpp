/*
 * Runs Lua texts through the script engine and checks results, error texts and the lifetime of
 * engine objects seen from scripts. Scripts leave their results in globals, which the C++ side
 * reads back as strings, and failures come back as exact messages. Objects belong to the engine's
 * reference counting: a script value does not keep its object alive and turns invalid once the
 * object is destroyed. Tests that depend on this step frames, so that the autorelease pool drains
 * between scripts. Several tests also check that the Lua stack is left empty.
 */
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/script/ScriptEngine.h"
#include "engine/script/ScriptTypes.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

using eng::ScriptEngine;
using eng::ScriptEngineManager;

// Each test gets a new engine, installed in the shared manager, which owns it; engine and L are
// borrowed pointers and valid only as long as the manager keeps that engine.
class ScriptEngineTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptEngineManager::shared()->setEngine(new ScriptEngine());
        engine = ScriptEngineManager::shared()->engine();
        engine->prepareObjectTable();
        L = engine->luaState();
    }
    // Runs a text and returns the error text ("" when it ran).
    std::string run(const std::string& text) {
        std::string error;
        bool ran = engine->executeString(text, &error);
        // Success and an empty error text must agree, so callers can compare the returned text
        // alone.
        EXPECT_EQ(ran, error.empty()) << text;
        return error;
    }
    std::string globalString(const char* name) {
        lua_getglobal(L, name);
        // Numbers count as strings for lua_isstring, so 42 reads as "42". Booleans and nil do not,
        // which is why the scripts apply tostring to them first. The text is copied before the
        // pop, as Lua may free it once the value leaves the stack.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
        lua_pop(L, 1);
        return value;
    }
    ScriptEngine* engine = nullptr;
    lua_State* L = nullptr;
};

// A searcher that returns a string has found nothing, and require appends that string to its final
// error message.
int markerLoader(lua_State* L) {
    lua_pushstring(L, "\n\tmarker searcher found nothing");
    return 1;
}

TEST_F(ScriptEngineTest, ExecutesTextsAndBuffersAndReportsErrors) {
    EXPECT_EQ(run("x = 1 + 2"), "");
    EXPECT_EQ(run("x = "), "[string \"x = \"]:1: unexpected symbol near '<eof>'");
    EXPECT_EQ(run("error('boom', 0)"), "boom");
    // A table has no text of its own, so a fixed message stands in for it.
    EXPECT_EQ(run("error({})"), "(error object is not a string)");
    std::string error;
    const char chunk[] = "y = 'from buffer'\0trailing bytes the length excludes";
    // The 17 bytes end with the closing quote, just before the zero byte, so the rest of the array
    // must not be compiled.
    EXPECT_TRUE(engine->executeBuffer(chunk, 17, "MyChunk", &error));
    EXPECT_EQ(globalString("y"), "from buffer");
    EXPECT_FALSE(engine->executeBuffer("undefinedFn()", 13, "MyChunk", &error));
    EXPECT_EQ(error, "[string \"MyChunk\"]:1: attempt to call global 'undefinedFn' (a nil value)");
    EXPECT_EQ(lua_gettop(L), 0) << "nothing left on the stack";
}

TEST_F(ScriptEngineTest, InsertLoaderShiftsTheLaterSearchers) {
    // Record each searcher's identity by position, before and after the insertion.
    run("before = {} for i, f in ipairs(package.loaders) do before[i] = f end");
    ASSERT_TRUE(engine->insertLoader(markerLoader, 2));
    // Lua 5.1 starts with four searchers. Inserting at 2 leaves the first in place and moves old 2
    // to 3 and old 4 to 5, for a total of five.
    run("n = #package.loaders "
        "same = package.loaders[1] == before[1] and package.loaders[3] == before[2] "
        "and package.loaders[5] == before[4] and package.loaders[2] ~= before[2]");
    EXPECT_EQ(globalString("n"), "5");
    run("sameText = tostring(same)");
    EXPECT_EQ(globalString("sameText"), "true");
    // The searcher runs in the require order: its message appears second.
    std::string error = run("require 'no_such_module'");
    // Each searcher adds its text in the order it is tried, so the positions in the message reveal
    // the order of the searchers.
    std::size_t preload = error.find("no field package.preload");
    std::size_t marker = error.find("marker searcher found nothing");
    std::size_t path = error.find("no file './no_such_module.lua'");
    ASSERT_NE(marker, std::string::npos) << error;
    EXPECT_LT(preload, marker);
    EXPECT_LT(marker, path);
    // Out-of-range indices clamp to the ends.
    ASSERT_TRUE(engine->insertLoader(markerLoader, 99));
    // Index 99 appends and index 0 inserts at the front; both add an entry, which takes the count
    // from five to seven.
    ASSERT_TRUE(engine->insertLoader(markerLoader, 0));
    run("n = #package.loaders");
    EXPECT_EQ(globalString("n"), "7");
}

// A runaway script ends with an ordinary error once past the limit, wherever it loops and
// even when it catches errors itself; the next call has a deadline of its own.
TEST_F(ScriptEngineTest, GuardStopsRunawayScripts) {
    engine->guard().setTimeLimit(0.2);
    // The second text catches errors in a loop, so the stop must get past pcall. The third loops
    // inside a coroutine, where resume returns the error as a value; error(e, 0) raises it again
    // without adding a position.
    const char* runaways[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "local co = coroutine.create(function() while true do end end)\n"
        "local ok, e = coroutine.resume(co) error(e, 0)",
        "function spin() while true do end end spin()",
    };
    for (const char* text : runaways) {
        EXPECT_THAT(run(text), ::testing::EndsWith("script ran longer than 0.2 seconds")) << text;
    }
    EXPECT_THAT(run("while true do end"), ::testing::StartsWith("[string \"while true do end\"]:1: "));
    // This finite loop follows several timed-out calls and must still finish, which shows that the
    // used-up time is not carried over.
    EXPECT_EQ(run("x = 0 for i = 1, 100000 do x = x + i end"), "");
    EXPECT_EQ(lua_gettop(L), 0);
}

// An interrupt request (as a signal handler makes it) stops the script that runs; one made
// while no script runs is dropped when the next call starts.
TEST_F(ScriptEngineTest, InterruptStopsTheRunningScript) {
    engine->guard().setTimeLimit(30);  // only a safety net
    std::atomic<bool> stopped{false};
    std::thread requester([&stopped] {
        // The request is repeated every 20 ms, because one that arrives before the script has
        // started would be dropped and the loop would then run on to the time limit.
        while (!stopped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            eng::ScriptGuard::interruptRunning();
        }
    });
    std::string error = run("while true do end");
    // The flag is set only after run has returned; the thread must be joined before stopped goes
    // out of scope.
    stopped = true;
    requester.join();
    EXPECT_THAT(error, ::testing::EndsWith("script interrupted"));
    eng::ScriptGuard::interruptRunning();
    EXPECT_EQ(run("x = 0 for i = 1, 100000 do x = x + i end"), "");
}

TEST_F(ScriptEngineTest, SameObjectSameValueAndDestroyedObjectsAreNulled) {
    eng::Node* node = new eng::Node();
    node->setTag(42);
    engine->pushObject(node, eng::script::kNode);
    lua_setglobal(L, "kept");
    // Pushing the same object again must yield the very same Lua value; rawequal compares identity
    // and ignores metamethods.
    engine->pushObject(node, eng::script::kNode);
    lua_getglobal(L, "kept");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_pop(L, 2);
    EXPECT_EQ(run("tag = kept:getTag()"), "");
    EXPECT_EQ(globalString("tag"), "42");

    // This drops the only count, so the node is destroyed here. From now on the pointer serves
    // only as a table key and must not be dereferenced.
    node->release();  // the window went away; the script still holds the value
    EXPECT_EQ(run("kept:getTag()"), "ToLua Error 'Node::getTag' Param 1 is not Node.");
    // tolua++ no longer maps the freed address to the nulled value (its box table hangs
    // off the class metatable), so a new object at that address gets a fresh value.
    lua_getglobal(L, "kept");
    ASSERT_TRUE(lua_getmetatable(L, -1));
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, -2);
    ASSERT_TRUE(lua_istable(L, -1));
    // The box table is keyed by object address, as a light userdata, and rawget keeps metamethods
    // out of the lookup.
    lua_pushlightuserdata(L, node);
    lua_rawget(L, -2);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
}

TEST_F(ScriptEngineTest, BindingsDefineTheClassTreeAndCheckArguments) {
    // The sprite takes its content size from this header. The missing file, in contrast, gives nil
    // without a script error.
    setArchiveEntry("assets/hero.png", eng::testing::pngHeader(64, 32));
    EXPECT_EQ(run("s = Sprite:create('hero.png') s:setPosition(10, 20) x, y = s:getPosition() "
                  "w, h = s:getContentSize() missing = Sprite:create('none.png')"),
              "");
    EXPECT_EQ(globalString("x"), "10");
    EXPECT_EQ(globalString("w"), "64");
    EXPECT_EQ(globalString("h"), "32");
    run("missingText = tostring(missing)");
    EXPECT_EQ(globalString("missingText"), "nil");

    EXPECT_EQ(run("l = Label:create('Hi', 'Arial', 20) lw, lh = l:getContentSize() l:setOpacity(128)"), "");
    EXPECT_EQ(globalString("lw"), "20");
    EXPECT_EQ(globalString("lh"), "25");
    // The label is created here and handed to the script, so that the stored opacity can be read
    // directly: 300 is clamped to 255 and -5 to 0.
    eng::Label* shown = eng::Label::create("Hi", "Arial", 20);
    engine->pushObject(shown, eng::script::kLabel);
    lua_setglobal(L, "shown");
    const std::pair<const char*, int> opacities[] = {{"128", 128}, {"300", 255}, {"-5", 0}};
    for (const auto& [given, stored] : opacities) {
        EXPECT_EQ(run(std::string("shown:setOpacity(") + given + ")"), "");
        EXPECT_EQ(shown->getOpacity(), stored) << given;
    }
    EXPECT_EQ(run("Node:create():setOpacity(10)"), "") << "a node without colour ignores it";

    EXPECT_EQ(run("w, h = Director:shared():getWinSize() Director:shared():getScheduler():setTimeScale(0.5) "
                  "ts = Director:shared():getScheduler():getTimeScale()"),
              "");
    EXPECT_EQ(globalString("w"), "640");
    EXPECT_EQ(globalString("ts"), "0.5");

    struct Case {
        const char* script;
        const char* error;
    };
    // Parameter 1 is what stands before the colon: the object, or the class table for create. The
    // first explicit argument is therefore number 2, and the size missing from Label:create('a',
    // 'Arial') is number 4. Types are checked strictly here: the number 1 is no Bool, and 5 is no
    // String.
    const Case cases[] = {
        {"Node:create():setPosition('a', 1)", "ToLua Error 'Node::setPosition' Param 2 is not Number."},
        {"Label.setString(Node:create(), 'x')", "ToLua Error 'Label::setString' Param 1 is not Label."},
        {"Node.getTag(5)", "ToLua Error 'Node::getTag' Param 1 is not Node."},
        {"Node:create():addChild(5)", "ToLua Error 'Node::addChild' Param 2 is not Node."},
        {"Node:create():setVisible(1)", "ToLua Error 'Node::setVisible' Param 2 is not Bool."},
        {"Label:create('a', 'Arial')", "ToLua Error 'Label::create' Param 4 is not Number."},
        {"Sprite:create(5)", "ToLua Error 'Sprite::create' Param 2 is not String."},
    };
    for (const Case& c : cases) {
        std::string error = run(c.script);
        EXPECT_EQ(error, c.error) << c.script;
    }
}

// Scripts add fields and functions to the class tables ("function Layer:Helper() end");
// objects of the class and of the classes derived from it see them, and a field set on an
// object stays that object's.
TEST_F(ScriptEngineTest, ClassTablesTakeNewFields) {
    EXPECT_EQ(run("Node.margin = 3 function Node:Padded() return self:getTag() + Node.margin end "
                  "function Layer:Helper() return 'layer' end Object.kind = 'object'"),
              "");
    // Padded adds the layer's tag 4 to Node.margin 3 and gives 7. The label finds margin through
    // Node, and the scheduler finds kind through Object.
    EXPECT_EQ(run("l = Layer:create() l:setTag(4) padded = l:Padded() helper = l:Helper() "
                  "inherited = Label:create('a', 'Arial', 10).margin sceneHelper = tostring(Scene:create().Helper) "
                  "kind = Director:shared():getScheduler().kind "
                  "n = Node:create() n.own = 'mine' own = n.own classOwn = tostring(Node.own)"),
              "");
    EXPECT_EQ(globalString("padded"), "7");
    EXPECT_EQ(globalString("helper"), "layer");
    EXPECT_EQ(globalString("inherited"), "3");
    EXPECT_EQ(globalString("sceneHelper"), "nil") << "a sibling class does not see it";
    EXPECT_EQ(globalString("kind"), "object");
    EXPECT_EQ(globalString("own"), "mine");
    EXPECT_EQ(globalString("classOwn"), "nil");
}

TEST_F(ScriptEngineTest, ScriptBuiltTreeLivesInTheScene) {
    // The third argument of addChild replaces the tag 7 set before, so the child is found under 9
    // and later reports 9.
    EXPECT_EQ(run("scene = Director:shared():getRunningScene() n = Node:create() n:setTag(7) "
                  "scene:addChild(n, 1, 9) same = scene:getChildByTag(9) == n"),
              "");
    run("sameText = tostring(same)");
    EXPECT_EQ(globalString("sameText"), "true");
    frames.step();  // the pool drains; the scene keeps the node alive
    EXPECT_EQ(run("t = n:getTag() n:removeFromParentAndCleanup(true)"), "");
    EXPECT_EQ(globalString("t"), "9");
    // The scene has let go of the node, and after this frame nothing holds it; the script's n
    // remains, but its next use is an error.
    frames.step();
    EXPECT_NE(run("n:getTag()").find("Param 1 is not Node."), std::string::npos);
}

TEST_F(ScriptEngineTest, ScriptsRunBuiltInActionsOnNodes) {
    // The durations of a sequence add up, and a spawn lasts as long as its longest part: 1 + 0.5 +
    // 0.5 = 2.
    EXPECT_EQ(run("n = Node:create() Director:shared():getRunningScene():addChild(n) "
                  "a = n:runAction(Sequence:create(MoveBy:create(1, 40, 0), DelayTime:create(0.5), "
                  "  Spawn:create(ScaleTo:create(0.5, 2), RotateBy:create(0.5, 90)))) "
                  "a:setTag(3) d = a:getDuration() same = n:getActionByTag(3) == a"),
              "");
    run("text = d .. ' ' .. tostring(same)");
    EXPECT_EQ(globalString("text"), "2 true");
    // The first step only starts the action and counts no time. Three steps of 0.25 s thus amount
    // to 0.5 s, and the one-second move by 40 stands at 20.
    frames.run(3, 0.25);
    EXPECT_EQ(run("x = n:getPosition()"), "");
    EXPECT_EQ(globalString("x"), "20");
    // Nine steps in total count as eight, or 2.0 s, exactly the length of the sequence: the scale
    // has reached 2 and the action is gone.
    frames.run(6, 0.25);
    EXPECT_EQ(run("s = n:getScale() c = n:numberOfRunningActions()"), "");
    EXPECT_EQ(globalString("s") + " " + globalString("c"), "2 0");

    // An action without a tag of its own is found under -1, so c is already 0 before
    // stopAllActions, which then has nothing left to stop.
    EXPECT_EQ(run("n:runAction(RepeatForever:create(FadeIn:create(1))) n:stopActionByTag(-1) "
                  "c = n:numberOfRunningActions() n:stopAllActions() c2 = n:numberOfRunningActions()"),
              "");
    EXPECT_EQ(globalString("c") + " " + globalString("c2"), "0 0");

    EXPECT_EQ(run("MoveTo:create(1, 'x', 0)"), "ToLua Error 'MoveTo::create' Param 3 is not Number.");
    EXPECT_EQ(run("Sequence:create(MoveBy:create(1, 1, 1), 5)"),
              "ToLua Error 'Sequence::create' Param 3 is not FiniteTimeAction.");
    // Show has no duration, so it is not an ActionInterval and cannot be repeated forever.
    EXPECT_EQ(run("RepeatForever:create(Show:create())"),
              "ToLua Error 'RepeatForever::create' Param 2 is not ActionInterval.");
    EXPECT_EQ(run("n:runAction(n)"), "ToLua Error 'Node::runAction' Param 2 is not Action.");
}

// The manager owns its engine: setting a second one destroys the first, whose pointer must not be
// used afterwards. No fixture is involved, so the test resets the shared state itself at the end.
TEST(ScriptEngineManager, HoldsOneEngineAndReplacesIt) {
    auto* first = new ScriptEngine();
    ScriptEngineManager::shared()->setEngine(first);
    EXPECT_EQ(ScriptEngineManager::shared()->engine(), first);
    auto* second = new ScriptEngine();
    ScriptEngineManager::shared()->setEngine(second);  // the first one is destroyed
    EXPECT_EQ(ScriptEngineManager::shared()->engine(), second);
    ScriptEngineManager::shared()->removeEngine();
    EXPECT_EQ(ScriptEngineManager::shared()->engine(), nullptr);
    eng::resetAllForTests();
}

}  // namespace
