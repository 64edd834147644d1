/*
 * Builds the Lua closures of bound functions and supplies the number conversions, result pushes
 * and error raising that their adapters rely on. Registration stores the function, its class and
 * the script table as upvalues, and a rejected argument is reported by reading the first two back.
 * Each push into Out is counted, and the adapter returns that count to Lua, so a push without its
 * increment would lose a result.
 */
#include "script/Binding.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/script/LuaArgs.h"
#include "engine/script/ScriptEngine.h"

extern "C" {
#include <lauxlib.h>
}
#include <tolua++.h>

namespace cc::script {

void registerFunctions(lua_State* L, const BindingClass& group) {
    for (const BoundFunction& function : group.functions) {
        lua_pushstring(L, function.scriptName);
        // Only addresses are stored, so the function list and the group must outlive the closures.
        // The push order has to match the upvalue constants.
        lua_pushlightuserdata(L, const_cast<BoundFunction*>(&function));
        lua_pushlightuserdata(L, const_cast<BindingClass*>(&group));
        lua_pushvalue(L, -4);  // the class table
        lua_pushcclosure(L, function.adapter, 3);
        lua_rawset(L, -3);
    }
}

int toInt(lua_Number value) {
    if (std::isnan(value)) return 0;
    // Limits are tested before the cast because converting an out-of-range floating value to int
    // is undefined.
    if (value >= static_cast<lua_Number>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<lua_Number>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

long long toInt64(lua_Number value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; everything at or above it saturates.
    if (value >= 9223372036854775808.0) return LLONG_MAX;
    if (value <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(value);
}

// Going through 64 bits keeps negative input defined and wraps the rest: 4294967297 becomes 1.
uint32_t toUint32(lua_Number value) { return static_cast<uint32_t>(static_cast<unsigned long long>(toInt64(value))); }

int Rest::texts(int position, int max, const char** out) const {
    int count = 0;
    while (count < max && isText(position + count)) {
        out[count] = text(position + count);
        ++count;
    }
    return count;
}

void Out::text(const char* value) {
    if (!room()) return;
    if (value)
        lua_pushstring(L_, value);
    else
        lua_pushnil(L_);
    ++count_;
}

void Out::text(std::string_view value) {
    if (!room()) return;
    lua_pushlstring(L_, value.data(), value.size());
    ++count_;
}

void Out::object(eng::Object* value, const char* type) {
    if (!room()) return;
    // A coroutine has its own lua_State, so a call from one can fail this comparison and take the
    // tolua++ route.
    if (eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine(); engine && engine->luaState() == L_)
        engine->pushObject(value, type);
    else if (value)
        tolua_pushusertype(L_, value, type);
    else
        lua_pushnil(L_);
    ++count_;
}

void Out::clear() {
    if (count_ > 0) lua_pop(L_, count_);
    count_ = 0;
}

void Out::fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(error_, sizeof error_, format, args);
    va_end(args);
    failed_ = true;
}

int raiseParamError(lua_State* L, int position, const char* kind) {
    auto* function = static_cast<const BoundFunction*>(lua_touserdata(L, lua_upvalueindex(kFunctionUpvalue)));
    auto* group = static_cast<const BindingClass*>(lua_touserdata(L, lua_upvalueindex(kClassUpvalue)));
    // A null kind comes from the adapter's self check, where the expected type is the script
    // table's own.
    return eng::script::raiseArgError(L, group->className, function->methodName, position,
                                      kind ? kind : group->scriptType);
}

int raiseFailure(lua_State* L, const Out& out) {
    // Lua copies the text here, before lua_error abandons the frame that holds the Out.
    lua_pushstring(L, out.errorText());
    return lua_error(L);
}

namespace detail {

void* toObject(lua_State* L, int position, const char* type) { return eng::script::toUserType(L, position, type); }

}  // namespace detail

}  // namespace cc::script
