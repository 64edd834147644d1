/*
 * Checks and converts the arguments of bound functions. The need... functions test a value's exact
 * Lua type and leave through raiseArgError on a mismatch, while toInt, toFloat and toByte test
 * nothing, so a binding checks first and converts afterwards.
 */
#include "engine/script/LuaArgs.h"

#include <tolua++.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace eng::script {

void formatArgError(char* buf, std::size_t size, const char* cls, const char* method, int position,
                    const char* kind) {
    std::snprintf(buf, size, "ToLua Error '%s::%s' Param %d is not %s.", cls, method, position, kind);
}

int raiseArgError(lua_State* L, const char* cls, const char* method, int position, const char* kind) {
    // The message is built in a plain array because lua_error jumps out without running
    // destructors; lua_pushstring copies it before the frame is gone.
    char text[256];
    formatArgError(text, sizeof text, cls, method, position, kind);
    lua_pushstring(L, text);
    return lua_error(L);
}

void* toUserType(lua_State* L, int index, const char* type) {
    tolua_Error err;
    if (!tolua_isusertype(L, index, type, 0, &err)) return nullptr;
    return tolua_tousertype(L, index, nullptr);
}

// lua_type is stricter than lua_isnumber, which also accepts numeric strings: here "12" is not a
// number and 12 is not a string.
bool isNumber(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
bool isString(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
bool isBool(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }

int toInt(lua_State* L, int index) {
    double v = lua_tonumber(L, index);
    // NaN fails both range comparisons below, and casting it or an out-of-range double to int is
    // undefined. So 3e9 gives INT_MAX and -2.9 gives -2.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

float toFloat(lua_State* L, int index) { return static_cast<float>(lua_tonumber(L, index)); }

uint8_t toByte(lua_State* L, int index) { return static_cast<uint8_t>(std::clamp(toInt(L, index), 0, 255)); }

void needNumber(lua_State* L, int index, const char* cls, const char* method) {
    if (!isNumber(L, index)) raiseArgError(L, cls, method, index, "Number");
}
void needNumbers(lua_State* L, int first, int last, const char* cls, const char* method) {
    for (int i = first; i <= last; ++i) needNumber(L, i, cls, method);
}
void needString(lua_State* L, int index, const char* cls, const char* method) {
    if (!isString(L, index)) raiseArgError(L, cls, method, index, "String");
}
void needBool(lua_State* L, int index, const char* cls, const char* method) {
    if (!isBool(L, index)) raiseArgError(L, cls, method, index, "Bool");
}

}  // namespace eng::script
