/*
 * Hands native objects to Lua and turns lists of BoundClass into tolua++ class tables, with module
 * begin and end calls paired so the Lua stack stays balanced.
 */
#include "engine/script/ClassTables.h"

#include "engine/script/ScriptEngine.h"

#include <tolua++.h>

namespace eng::script {

void pushObject(lua_State* L, Object* object, const char* type) {
    if (ScriptEngine* engine = ScriptEngineManager::shared()->engine())
        engine->pushObject(object, type);
    else
        tolua_pushusertype(L, object, type);
}

namespace {

// Opens the class's table in the current module and sets the functions in it.
void setFunctions(lua_State* L, const BoundClass& c) {
    // Finds the class by name in the open module, so the root module must be open.
    tolua_beginmodule(L, c.name);
    for (const luaL_Reg& f : c.functions) tolua_function(L, f.name, f.func);
    tolua_endmodule(L);
}

}  // namespace

void registerClasses(lua_State* L, std::span<const BoundClass> classes) {
    // All type names are declared before a class table is made, since tolua_cclass links a class
    // to its base through their metatables.
    for (const BoundClass& c : classes) tolua_usertype(L, c.name);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    for (const BoundClass& c : classes) {
        tolua_cclass(L, c.name, c.name, c.base, nullptr);
        setFunctions(L, c);
    }
    tolua_endmodule(L);
}

void addClassFunctions(lua_State* L, std::span<const BoundClass> classes) {
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    for (const BoundClass& c : classes) setFunctions(L, c);
    tolua_endmodule(L);
}

}  // namespace eng::script
