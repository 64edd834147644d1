#include "engine/script/Binding.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "engine/script/ScriptEngine.h"

extern "C" {
#include <lauxlib.h>
}
#include <tolua++.h>

namespace eng::script {
namespace {

// Puts the adapters of the group's functions into the table on top of the stack; the group
// is the value at groupIndex (a light or full userdata holding a BindingClass).
void setFunctions(lua_State* L, const BindingClass& group, int groupIndex) {
    for (const BoundFunction& function : group.functions) {
        lua_pushstring(L, function.scriptName);
        lua_pushlightuserdata(L, const_cast<BoundFunction*>(&function));
        lua_pushvalue(L, groupIndex);
        lua_pushvalue(L, -4);  // the class table
        lua_pushcclosure(L, function.adapter, 3);
        lua_rawset(L, -3);
    }
}

// The __newindex of every class table. tolua++'s own event, given a class table, looks for
// the old event in the metatable of the table's metatable and calls it with the same table,
// which finds itself again until the C stack overflows: a class two levels deep could take
// no new field. A class table takes the field as it is; objects keep tolua++'s event (the
// upvalue).
int classNewIndex(lua_State* L) {
    if (lua_type(L, 1) == LUA_TTABLE) {
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

void letClassTakeFields(lua_State* L, const char* type) {
    luaL_getmetatable(L, type);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, "__newindex");
    lua_rawget(L, -2);
    if (lua_tocfunction(L, -1) == &classNewIndex) {
        lua_pop(L, 2);
        return;
    }
    lua_pushstring(L, "__newindex");
    lua_insert(L, -2);
    lua_pushcclosure(L, &classNewIndex, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Opens the class's table in the current module and sets its functions, which name the
// class in their errors. The group description lives in the interpreter, held by the
// adapters as their upvalue.
void setClassFunctions(lua_State* L, const BoundClass& c) {
    tolua_beginmodule(L, c.name);
    if (!c.functions.empty()) {
        void* memory = lua_newuserdata(L, sizeof(BindingClass));
        new (memory) BindingClass{c.name, c.name, c.functions};
        lua_insert(L, -2);
        setFunctions(L, *static_cast<BindingClass*>(memory), lua_gettop(L) - 1);
        lua_remove(L, -2);
    }
    tolua_endmodule(L);
}

}  // namespace

void registerFunctions(lua_State* L, const BindingClass& group) {
    lua_pushlightuserdata(L, const_cast<BindingClass*>(&group));
    lua_insert(L, -2);
    setFunctions(L, group, lua_gettop(L) - 1);
    lua_remove(L, -2);
}

void registerTable(lua_State* L, const char* type, std::initializer_list<const BindingClass*> groups) {
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, type, type, "", nullptr);
    letClassTakeFields(L, type);
    tolua_beginmodule(L, type);
    for (const BindingClass* group : groups) registerFunctions(L, *group);
    tolua_endmodule(L);
    tolua_endmodule(L);
}

void addGroupFunctions(lua_State* L, std::initializer_list<const BindingClass*> groups) {
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    for (const BindingClass* group : groups) {
        tolua_beginmodule(L, group->scriptType);
        registerFunctions(L, *group);
        tolua_endmodule(L);
    }
    tolua_endmodule(L);
}

void registerClasses(lua_State* L, std::span<const BoundClass> classes) {
    for (const BoundClass& c : classes) tolua_usertype(L, c.name);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    for (const BoundClass& c : classes) {
        tolua_cclass(L, c.name, c.name, c.base, nullptr);
        letClassTakeFields(L, c.name);
        setClassFunctions(L, c);
    }
    tolua_endmodule(L);
}

void addClassFunctions(lua_State* L, std::span<const BoundClass> classes) {
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    for (const BoundClass& c : classes) setClassFunctions(L, c);
    tolua_endmodule(L);
}

int toInt(lua_Number value) {
    if (std::isnan(value)) return 0;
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

uint32_t toUint32(lua_Number value) { return static_cast<uint32_t>(static_cast<unsigned long long>(toInt64(value))); }

void formatArgError(char* buf, std::size_t size, const char* cls, const char* method, int position,
                    const char* kind) {
    std::snprintf(buf, size, "ToLua Error '%s::%s' Param %d is not %s.", cls, method, position, kind);
}

int raiseArgError(lua_State* L, const char* cls, const char* method, int position, const char* kind) {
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

void Out::object(Object* value, const char* type) {
    if (!room()) return;
    if (ScriptEngine* engine = ScriptEngineManager::shared()->engine(); engine && engine->luaState() == L_)
        engine->pushObject(value, type);
    else if (value)
        tolua_pushusertype(L_, value, type);
    else
        lua_pushnil(L_);
    ++count_;
}

// A native value that is no engine object (the director): pushed as it is.
void Out::pushPlain(void* value, const char* type) {
    if (!room()) return;
    if (value)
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

void Out::argumentError(int position, const char* kind) {
    errorPosition_ = position;
    errorKind_ = kind;
    failed_ = true;
}

int raiseParamError(lua_State* L, int position, const char* kind) {
    auto* function = static_cast<const BoundFunction*>(lua_touserdata(L, lua_upvalueindex(kFunctionUpvalue)));
    auto* group = static_cast<const BindingClass*>(lua_touserdata(L, lua_upvalueindex(kClassUpvalue)));
    return raiseArgError(L, group->className, function->methodName, position, kind ? kind : group->scriptType);
}

int raiseFailure(lua_State* L, const Out& out) {
    if (out.errorKind()) return raiseParamError(L, out.errorPosition(), out.errorKind());
    lua_pushstring(L, out.errorText());
    return lua_error(L);
}

}  // namespace eng::script
