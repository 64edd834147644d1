// The cost of a bound table function: Global:GetInt32Bit(i, 3) called from a Lua loop,
// next to the same loop calling a hand-written lua_CFunction that does the same work (the
// table check, two strict number checks, the bit test, one result).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/script/Binding.h"
#include "engine/script/ScriptEngine.h"
#include "script/GameScriptRegister.h"

namespace {

constexpr int kCallsPerRun = 1000;

int plainGetInt32Bit(lua_State* L) {
    if (!lua_rawequal(L, 1, lua_upvalueindex(1)))
        return eng::script::raiseArgError(L, "CGlobalScriptFuntion", "GetInt32Bit", 1, "Global");
    if (lua_type(L, 2) != LUA_TNUMBER)
        return eng::script::raiseArgError(L, "CGlobalScriptFuntion", "GetInt32Bit", 2, "Number");
    if (lua_type(L, 3) != LUA_TNUMBER)
        return eng::script::raiseArgError(L, "CGlobalScriptFuntion", "GetInt32Bit", 3, "Number");
    double value = lua_tonumber(L, 2);
    double bit = lua_tonumber(L, 3);
    uint32_t bits = static_cast<uint32_t>(static_cast<long long>(std::trunc(value)));
    int index = static_cast<int>(bit);
    lua_pushnumber(L, index >= 0 && index < 32 ? (bits >> index) & 1u : 0);
    return 1;
}

class LuaLoop {
public:
    LuaLoop() {
        eng::ScriptEngineManager::shared()->setEngine(new eng::ScriptEngine());
        GameScriptRegister::ScriptRegister();
        L = eng::ScriptEngineManager::shared()->engine()->luaState();
        lua_getglobal(L, "Global");
        lua_pushstring(L, "PlainGetInt32Bit");
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, plainGetInt32Bit, 1);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    ~LuaLoop() { eng::ScriptEngineManager::purge(); }

    // Compiles the loop once; each run calls the function kCallsPerRun times.
    void compile(const char* function) {
        std::string chunk = std::string("local G = Global local s = 0 for i = 1, ") + std::to_string(kCallsPerRun) +
                            " do s = s + G:" + function + "(i, 3) end return s";
        luaL_loadstring(L, chunk.c_str());
        loop = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    double runOnce() {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        lua_call(L, 0, 1);
        double sum = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return sum;
    }

    lua_State* L = nullptr;
    int loop = LUA_NOREF;
};

// How many of 1..kCallsPerRun have bit 3 set.
double expectedSum() {
    int count = 0;
    for (int i = 1; i <= kCallsPerRun; ++i) count += (i >> 3) & 1;
    return count;
}

void runLoop(benchmark::State& state, const char* function) {
    LuaLoop lua;
    lua.compile(function);
    if (lua.runOnce() != expectedSum()) state.SkipWithError("wrong result");
    for (auto _ : state) benchmark::DoNotOptimize(lua.runOnce());
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void BM_BoundGetInt32Bit(benchmark::State& state) { runLoop(state, "GetInt32Bit"); }
void BM_PlainGetInt32Bit(benchmark::State& state) { runLoop(state, "PlainGetInt32Bit"); }

BENCHMARK(BM_PlainGetInt32Bit);
BENCHMARK(BM_BoundGetInt32Bit);

}  // namespace
