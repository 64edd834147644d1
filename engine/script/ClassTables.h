// What the engine's binding files share besides the argument checks: handing native objects
// to scripts, and making the tolua++ class tables from a list of classes and functions.
#pragma once

#include <initializer_list>
#include <span>

extern "C" {
#include <lauxlib.h>
}

namespace eng {
class Object;
}

namespace eng::script {

// Pushes the object as a value of the tolua++ type: through the script engine when there is
// one (so the same object always gives the same value), plainly otherwise.
void pushObject(lua_State* L, Object* object, const char* type);

// A script class: its name, its base ("" for none) and its functions.
struct BoundClass {
    const char* name;
    const char* base;
    std::initializer_list<luaL_Reg> functions;
};

// Declares the classes' types and makes their tables at the root of the global table, each
// with its functions. A base comes before the classes derived from it (or was registered
// before).
void registerClasses(lua_State* L, std::span<const BoundClass> classes);
// Adds functions to classes registered before; their base is not used.
void addClassFunctions(lua_State* L, std::span<const BoundClass> classes);

}  // namespace eng::script
