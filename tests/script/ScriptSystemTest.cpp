/*
 * Runs the script system against a real Lua interpreter inside the headless engine. Scripts leave
 * their results in global variables, which the tests read back from the Lua state, while failures
 * are read from the recorded message boxes. Text, function calls and files all report 1 for
 * success and 0 for failure, and a failure must leave the interpreter usable. Further tests cover
 * module loading, the collection timer, the digest check and scripts called from event handlers.
 */
#include "script/ScriptSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/NativeInit.h"
#include "common/Method.h"
#include "engine/res/FileUtils.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"

namespace {

class ScriptSystemTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The engine has to be up first, since Init() works with the interpreter that L() fetches
        // from it.
        scripts = CScriptSystem::SharedManager();
        scripts->Init();
    }
    void TearDown() override {
        cardcore_reset();
        // The digest table is shared by the whole process, so entries left here would reach the
        // next test.
        ExpectedLuaDigests().clear();
        EngineFixture::TearDown();
    }

    // Fetched anew on each call, so a replaced interpreter would be noticed.
    lua_State* L() { return eng::ScriptEngineManager::shared()->engine()->luaState(); }

    // The value of a global as text ("nil" when unset).
    std::string global(const char* name) {
        // Meant for strings and numbers: luaL_checkstring raises a Lua error for other types, and
        // no protected call surrounds it here. The text is copied before the pop, because Lua may
        // free a string that is no longer on the stack.
        lua_getglobal(L(), name);
        std::string value = lua_isnil(L(), -1) ? "nil" : luaL_checkstring(L(), -1);
        lua_pop(L(), 1);
        return value;
    }

    // An empty result means that no script failed; otherwise the text shows up in the failed
    // check.
    std::string errorBoxes() const {
        std::string all;
        for (const auto& box : boxes.boxes) all += box.title + ": " + box.text + "\n";
        return all;
    }

    CScriptSystem* scripts = nullptr;
};

TEST_F(ScriptSystemTest, InitKeepsTheInterpreterWhenCalledAgain) {
    lua_State* first = L();
    scripts->Init();
    EXPECT_EQ(L(), first);
}

TEST_F(ScriptSystemTest, DoFunctionComposesTheCallText) {
    ASSERT_EQ(scripts->DoString("calls = ''\n"
                                "function Login_OnShow(...) calls = calls .. 'show' .. select('#', ...) end\n"
                                "function Main_OnEvent(name) calls = calls .. '|' .. name end"),
              1);
    // A null argument gives a call with empty parentheses, so select('#', ...) counts 0 and the
    // script records show0.
    EXPECT_EQ(scripts->DoFunction("Login_OnShow", nullptr), 1);
    // The argument is pasted into the call as Lua source, so a string has to bring its own quotes.
    EXPECT_EQ(scripts->DoFunction("Main_OnEvent", "\"GED_SHOW_MENU\""), 1);
    EXPECT_EQ(global("calls"), "show0|GED_SHOW_MENU");
    EXPECT_EQ(errorBoxes(), "");
}

TEST_F(ScriptSystemTest, OverlongCallTextIsRefusedNotCut) {
    ASSERT_EQ(scripts->DoString("ran = 'no' function F(s) ran = 'yes' end"), 1);
    // "F(" + argument + ");" with its terminator needs 513 bytes: one too many.
    std::string argument = "'" + std::string(CScriptSystem::kCallBufferSize - 6, 'a') + "'";
    EXPECT_EQ(scripts->DoFunction("F", argument.c_str()), 0);
    EXPECT_EQ(global("ran"), "no");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Lua Error");
    // One byte shorter fits exactly.
    argument.erase(1, 1);
    EXPECT_EQ(scripts->DoFunction("F", argument.c_str()), 1);
    EXPECT_EQ(global("ran"), "yes");
}

TEST_F(ScriptSystemTest, ErrorsShowOneLuaErrorBoxAndLeaveTheStateUsable) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // The first text fails while compiling, the others while running; both ways must end in the
    // same single box.
    const Case cases[] = {
        {"this is not lua", "'=' expected"},
        {"error('boom')", "boom"},
        {"local t = nil; t.x = 1", "attempt to index"},
        {"NoSuchFunction_OnEvent(\"GED_SHOW_MENU\")", "attempt to call global 'NoSuchFunction_OnEvent'"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The stack height is compared after the failure, because an error message left on the
        // stack would pile up with every failing script.
        int top = lua_gettop(L());
        EXPECT_EQ(scripts->DoString(c.text), 0) << c.text;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes.boxes[0].title, "Lua Error");
        EXPECT_NE(boxes.boxes[0].text.find(c.errorPart), std::string::npos) << boxes.boxes[0].text;
        EXPECT_EQ(lua_gettop(L()), top) << c.text;
    }
    EXPECT_EQ(scripts->DoString("ok = 'still'"), 1);
    EXPECT_EQ(global("ok"), "still");
}

TEST_F(ScriptSystemTest, DoStringRunsAFullCollectionEvenWhenTheTextFails) {
    // This first run gives the baseline after a collection. LUA_GCCOUNT reports kilobytes, and
    // 20000 live tables take far more than the 64 allowed below.
    ASSERT_EQ(scripts->DoString("garbage = {} for i = 1, 20000 do garbage[i] = {i} end garbage = nil"), 1);
    int afterSuccess = lua_gc(L(), LUA_GCCOUNT, 0);
    ASSERT_EQ(scripts->DoString("local t = {} for i = 1, 20000 do t[i] = {i} end error('x')"), 0);
    int afterFailure = lua_gc(L(), LUA_GCCOUNT, 0);
    EXPECT_LT(afterFailure, afterSuccess + 64);  // kilobytes: the 20000 tables are gone
}

TEST_F(ScriptSystemTest, DoFileRunsAResourceScriptByNameWithoutExtension) {
    setArchiveEntry("assets/Main.lua", "main_loaded = 'yes'\nfunction Main_Init() inited = 'yes' end\n");
    setArchiveEntry("assets/Broken.lua", "function (\n");
    EXPECT_EQ(scripts->DoFile("Main"), 1);
    // What a file defines stays in the interpreter, so a later call can use it.
    EXPECT_EQ(scripts->DoString("Main_Init()"), 1);
    EXPECT_EQ(global("main_loaded"), "yes");
    EXPECT_EQ(global("inited"), "yes");
    EXPECT_EQ(errorBoxes(), "");

    EXPECT_EQ(scripts->DoFile("Broken"), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Lua Error");
    EXPECT_NE(boxes.boxes[0].text.find("Broken"), std::string::npos);
}

TEST_F(ScriptSystemTest, DoFileOfAMissingScriptShowsTheOpenFailedText) {
    // The box must show the resolved path, not the short name passed to DoFile().
    std::string fullPath = eng::FileUtils::shared()->fullPathFromRelativePath("Nowhere.lua");
    EXPECT_EQ(scripts->DoFile("Nowhere"), 0);
    eng::testing::RecordingMessageBox::Box expected{"Lua Error", "DoFile '" + fullPath + "' Open Failed"};
    ASSERT_FALSE(boxes.boxes.empty());
    // Boxes with another title may come before this one, so the last box is compared and only
    // those titled Lua Error are counted.
    EXPECT_EQ(boxes.boxes.back(), expected);
    EXPECT_EQ(boxes.count("Lua Error"), 1);
}

TEST_F(ScriptSystemTest, DoFileReadsAnAbsolutePathFromDisk) {
    std::string path = writeFile("scripts/run.lua", "from_disk = 'yes'");
    // DoFile() adds the extension itself, so the four characters of ".lua" are cut off first.
    EXPECT_EQ(scripts->DoFile(path.substr(0, path.size() - 4).c_str()), 1);
    EXPECT_EQ(global("from_disk"), "yes");
}

TEST_F(ScriptSystemTest, RequireFindsResourceModulesBeforeThePathSearcher) {
    setArchiveEntry("assets/shared.lua", "return 'from resources'");
    setArchiveEntry("assets/badmod.lua", "return (");
    // The same module on the standard path: never reached.
    writeFile("lua/shared.lua", "return 'from package.path'");
    // From here on Lua's own searcher would find the second copy, so the value returned by require
    // tells which searcher came first.
    std::string setPath = "package.path = '" + rootDir + "/lua/?.lua'";
    ASSERT_EQ(scripts->DoString(setPath.c_str()), 1);

    ASSERT_EQ(scripts->DoString("where = require('shared')"), 1) << errorBoxes();
    EXPECT_EQ(global("where"), "from resources");

    // Cleared so that the line found below belongs to this require. The resource searcher only
    // logs the miss, and the final error comes from require after all searchers gave up.
    logs.clear();
    EXPECT_EQ(scripts->DoString("require('absent')"), 0);
    EXPECT_TRUE(logs.contains("can not get file data of absent.lua"));
    EXPECT_NE(boxes.boxes.back().text.find("module 'absent' not found"), std::string::npos);

    // A module that is found but does not compile is an error of its own, naming both module and
    // file, not a "not found".
    EXPECT_EQ(scripts->DoString("require('badmod')"), 0);
    EXPECT_NE(boxes.boxes.back().text.find("error loading module badmod from file badmod.lua :\n\t"),
              std::string::npos)
        << boxes.boxes.back().text;
}

TEST_F(ScriptSystemTest, CollectionPointEveryTenSeconds) {
    scripts->Update(4.0f);
    scripts->Update(4.0f);
    EXPECT_FLOAT_EQ(scripts->collectionTimer(), 8.0f);
    // 4 + 4 stays below the limit, and 2 more reach it exactly, which already counts and sets the
    // timer back to zero.
    scripts->Update(2.0f);  // 10.0 >= 10.0
    EXPECT_FLOAT_EQ(scripts->collectionTimer(), 0.0f);
    scripts->Update(3.0f);
    // Collecting by hand also restarts the interval, dropping the 3 seconds gathered so far.
    scripts->CollectMemory();
    EXPECT_FLOAT_EQ(scripts->collectionTimer(), 0.0f);
}

TEST_F(ScriptSystemTest, CheckLuaMD5ComparesWithTheExpectedDigest) {
    unsigned char data[] = "print('hi')";
    // The terminator of the literal is not part of the script and must stay out of the digest.
    unsigned int length = sizeof data - 1;
    // A file without an expected digest passes; only a recorded digest that differs gives 0.
    EXPECT_EQ(CheckLuaMD5("Main.lua", data, length), 1);  // not in the table
    ExpectedLuaDigests()["Main.lua"] = CMethod::sharedImpl()->GetBufferMD5(data, length);
    EXPECT_EQ(ExpectedLuaDigests()["Main.lua"].size(), 32u);
    EXPECT_EQ(CheckLuaMD5("Main.lua", data, length), 1);
    data[0] = 'P';
    EXPECT_EQ(CheckLuaMD5("Main.lua", data, length), 0);
    ExpectedLuaDigests()["Other.lua"] = "900150983CD24FB0D6963F7D28E17F72";  // MD5 of "abc"
    unsigned char abc[] = "abc";
    EXPECT_EQ(CheckLuaMD5("Other.lua", abc, 3), 1);
    ExpectedLuaDigests()["Other.lua"] = "900150983cd24fb0d6963f7d28e17f72";  // lower case differs
    EXPECT_EQ(CheckLuaMD5("Other.lua", abc, 3), 0);
}

// A window script whose event function fails does not stop the other handlers.
void failingWindow(const sCommand*, int) { CScriptSystem::SharedManager()->DoFunction("Bad_OnEvent", "\"X\""); }
void goodWindow(const sCommand* command, int) {
    // The event name is wrapped in quotes to become a Lua string; bare, it would be read as a
    // global variable.
    std::string argument = std::string("\"") + command->data->name + "\"";
    CScriptSystem::SharedManager()->DoFunction("Good_OnEvent", argument.c_str());
}

TEST_F(ScriptSystemTest, ScriptErrorInOneEventHandlerLeavesTheOthersRunning) {
    CGameEventSystem* events = CGameEventSystem::SharedManager();
    events->Init();
    ASSERT_EQ(scripts->DoString("function Bad_OnEvent(n) error('bad window') end\n"
                                "function Good_OnEvent(n) got = n end"),
              1);
    events->CommandHandleRegister("GED_SHOW_MENU", failingWindow, 1);
    events->CommandHandleRegister("GED_SHOW_MENU", goodWindow, 2);
    events->PushCommand(GED_SHOW_MENU);
    events->ProcessAllCommand();
    // Only Good_OnEvent sets this global, and the one box below comes from Bad_OnEvent, so
    // together they prove that both handlers ran.
    EXPECT_EQ(global("got"), "GED_SHOW_MENU");
    EXPECT_EQ(boxes.count("Lua Error"), 1);
}

}  // namespace
