/*
 * Starts the engine, event system and script host for a test and runs Lua text in the game's
 * interpreter. Set-up goes from the engine to the events to the scripts, and eval and run then
 * work on the one Lua state that the script engine manager owns. Both put the stack back to its
 * starting height, so calls can follow each other freely, while Lua globals stay from one call to
 * the next.
 */
#include "BindingsFixture.h"

#include <cstdio>
#include <filesystem>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/NativeInit.h"
#include "engine/script/ScriptEngine.h"
#include "events/GameEventSystem.h"
#include "res/GameTableManager.h"
#include "script/GameScriptRegister.h"
#include "script/ScriptSystem.h"

namespace cc::testing {

namespace {

// Strings are copied by length, so an embedded zero byte survives. Types without a case, such as
// tables and userdata, show just their type name.
std::string show(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            return "nil";
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        case LUA_TNUMBER: {
            char text[32];
            std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, index));
            return text;
        }
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            return "'" + std::string(text, length) + "'";
        }
        default:
            return luaL_typename(L, index);
    }
}

}  // namespace

std::string evalLua(lua_State* L, const std::string& expression) {
    int top = lua_gettop(L);
    std::string chunk = "return " + expression;
    int status = luaL_loadstring(L, chunk.c_str());
    // LUA_MULTRET keeps every result, so the values above the old top are exactly what the
    // expression returned.
    if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
    std::string result;
    if (status != 0) {
        // lua_tostring gives null for an error value that is neither text nor number, and such an
        // error shows as "?".
        result = std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    } else if (lua_gettop(L) == top) {
        result = "none";
    } else {
        for (int i = top + 1; i <= lua_gettop(L); ++i) {
            if (i > top + 1) result += ", ";
            result += show(L, i);
        }
    }
    lua_settop(L, top);
    return result;
}

void startScripts() {
    CScriptSystem::SharedManager()->Init();
    GameScriptRegister::ScriptRegister();
}

void BindingsFixture::SetUp() {
    EngineFixture::SetUp();
    CGameEventSystem::SharedManager()->Init();
    startScripts();
}

void BindingsFixture::TearDown() {
    // The game's state is reset while the engine it was built on is still up.
    cardcore_reset();
    EngineFixture::TearDown();
}

lua_State* BindingsFixture::L() const { return eng::ScriptEngineManager::shared()->engine()->luaState(); }

std::string BindingsFixture::eval(const std::string& expression) { return evalLua(L(), expression); }

std::string BindingsFixture::run(const std::string& chunk) {
    lua_State* L = this->L();
    int top = lua_gettop(L);
    int status = luaL_loadstring(L, chunk.c_str());
    if (status == 0) status = lua_pcall(L, 0, 0, 0);
    std::string error = status == 0 ? "" : (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    lua_settop(L, top);
    return error;
}

void BindingsFixture::loadTables() {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CARDCORE_TEST_DATA) + "/bindings")) {
        if (entry.path().extension() != ".tab") continue;
        setArchiveEntry("assets/" + entry.path().filename().string(), readDisk(entry.path().string()));
    }
    // Init comes last because it loads the tables from the archive entries set above.
    CGameTableManager::SharedManager()->Init();
}

}  // namespace cc::testing
