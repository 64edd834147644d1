#include "engine/script/ScriptGuard.h"

#include <csignal>
#include <cstdio>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace eng {
namespace {

// Instructions between two looks at the clock: a few microseconds of script time.
constexpr int kCheckInterval = 4096;

// The registry slot that leads the hook from any thread of the state to its guard.
char guardKey;

volatile std::sig_atomic_t interruptRequested = 0;

// Raises the error with the position of the running Lua function, as luaL_error would from
// a function the script had called.
void raiseHere(lua_State* L, const char* text) {
    luaL_where(L, 0);
    lua_pushstring(L, text);
    lua_concat(L, 2);
    lua_error(L);
}

}  // namespace

ScriptGuard::ScriptGuard(lua_State* L) : L_(L) {
    lua_pushlightuserdata(L_, &guardKey);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);
    lua_sethook(L_, &ScriptGuard::onCount, LUA_MASKCOUNT, kCheckInterval);
}

ScriptGuard::~ScriptGuard() {
    lua_sethook(L_, nullptr, 0, 0);
    lua_pushlightuserdata(L_, &guardKey);
    lua_pushnil(L_);
    lua_rawset(L_, LUA_REGISTRYINDEX);
}

int ScriptGuard::protectedCall(lua_State* L, int arguments, int results) {
    if (depth_ == 0) {
        interruptRequested = 0;
        stop_ = Stop::None;
        auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(limit_));
        deadline_ = std::chrono::steady_clock::now() + limit;
    }
    ++depth_;
    int status = lua_pcall(L, arguments, results, 0);
    --depth_;
    // A stopped call left the hook on every instruction; the next call checks at the usual pace.
    if (depth_ == 0 && stop_ != Stop::None) lua_sethook(L_, &ScriptGuard::onCount, LUA_MASKCOUNT, kCheckInterval);
    return status;
}

void ScriptGuard::interruptRunning() { interruptRequested = 1; }

void ScriptGuard::onCount(lua_State* L, lua_Debug*) {
    lua_pushlightuserdata(L, &guardKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* guard = static_cast<ScriptGuard*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (guard) guard->check(L);
}

void ScriptGuard::check(lua_State* L) {
    if (depth_ == 0) return;
    if (stop_ == Stop::None) {
        if (interruptRequested) {
            interruptRequested = 0;
            stop_ = Stop::Interrupted;
        } else if (limit_ > 0 && std::chrono::steady_clock::now() > deadline_) {
            stop_ = Stop::TimedOut;
        }
    }
    if (stop_ == Stop::None) {
        // A thread that ran during a stopped call still checks at every instruction.
        if (lua_gethookcount(L) != kCheckInterval) lua_sethook(L, &ScriptGuard::onCount, LUA_MASKCOUNT, kCheckInterval);
        return;
    }
    // From here every instruction raises again, so a script that catches the error with
    // pcall gets no further than its next instruction, up to the outermost call.
    lua_sethook(L, &ScriptGuard::onCount, LUA_MASKCOUNT, 1);
    if (stop_ == Stop::Interrupted) raiseHere(L, "script interrupted");
    char text[64];
    std::snprintf(text, sizeof text, "script ran longer than %g seconds", limit_);
    raiseHere(L, text);
}

}  // namespace eng
