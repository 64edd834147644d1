// Argument checks for bound functions. Errors read
// "ToLua Error '<Class>::<Method>' Param <n> is not <Kind>." and are raised with lua_error,
// which unwinds by longjmp: call raiseArgError only when no C++ object with a destructor is
// alive in the calling function.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <lua.h>
}

namespace eng::script {

// Formats the error text into buf (always terminated, cut to fit).
void formatArgError(char* buf, std::size_t size, const char* cls, const char* method, int position,
                    const char* kind);
// Raises the error; never returns (the int keeps `return raiseArgError(...)` readable).
int raiseArgError(lua_State* L, const char* cls, const char* method, int position, const char* kind);

// The native pointer of a value of the tolua++ type (or a type derived from it), or null for
// another kind of value and for an object that has been destroyed.
void* toUserType(lua_State* L, int index, const char* type);
bool isNumber(lua_State* L, int index);
bool isString(lua_State* L, int index);
bool isBool(lua_State* L, int index);
// Numbers reach native code truncated; out-of-range values saturate, NaN gives 0.
int toInt(lua_State* L, int index);
float toFloat(lua_State* L, int index);
// A colour channel or opacity: the number clamped to 0..255.
uint8_t toByte(lua_State* L, int index);

// Checks argument 1 as an object of the class (or a class derived from it) and returns it.
template <class T>
T* self(lua_State* L, const char* cls, const char* method) {
    auto* object = static_cast<T*>(toUserType(L, 1, cls));
    if (!object) raiseArgError(L, cls, method, 1, cls);
    return object;
}
// Check one argument's kind, or (needNumbers) the arguments first..last as numbers.
void needNumber(lua_State* L, int index, const char* cls, const char* method);
void needNumbers(lua_State* L, int first, int last, const char* cls, const char* method);
void needString(lua_State* L, int index, const char* cls, const char* method);
void needBool(lua_State* L, int index, const char* cls, const char* method);

}  // namespace eng::script
