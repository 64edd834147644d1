// The binding mechanism of every script-bound function, the engine's own and the game's. A
// native operation is a plain C++ function (or a member function of the script class) whose
// parameter types are the kinds of its script arguments, in order; it is declared once in a
// function list with its script name (and the method name that argument errors report, where
// that differs). Its adapter checks the Lua arguments in order, raises
// "ToLua Error '<Class>::<Method>' Param <n> is not <Type>." at the first one of the wrong
// kind, calls the operation, pushes its results and returns their count.
//
//   int GetInt32Bit(uint32_t value, int bit);            // Global:GetInt32Bit(5, 2) -> 1
//   void GetLocalTime(eng::script::Out& out);            // several results, or none
//   constexpr eng::script::BoundFunction kList[] = {CC_SCRIPT_FN(GetInt32Bit), ...};
//   constexpr eng::script::BoundFunction kNodeList[] = {ENG_SCRIPT_METHOD(Node, setTag), ...};
//
// Parameter kinds: int, uint32_t, long long, float, double (Number, truncated), bool (Bool),
// const char* and std::string_view (String), T* for a script class T (the class name, see
// ScriptClass), std::optional<K> (read only when present and of the right kind), Rest (the
// remaining arguments, unchecked; last), Out& (the result sink; no argument).
// Results: nothing for void; a number, bool, text, std::string, Vec2 or Size (two numbers) or
// script object returned is pushed; a null text or object, or an empty std::optional, pushes
// nothing, which is how a missing record returns nothing. Operations with several results
// take Out& and return void.
//
// Lua raises errors by longjmp. An adapter holds only trivially destructible values, checks
// every argument before the operation runs, and raises an error an operation asked for
// (Out::fail, Out::argumentError) only after the operation has returned, so no C++ object is
// ever skipped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

extern "C" {
#include <lua.h>
}

#include "engine/base/Geometry.h"
#include "engine/script/ScriptTypes.h"

namespace eng::script {

// One bound function: its script name, the method name that errors report, its adapter.
struct BoundFunction {
    const char* scriptName;
    const char* methodName;
    lua_CFunction adapter;
};

// The functions one native class implements in one script table or class: the tolua++
// type they are registered under (also the <Type> of a wrong argument 1) and the class
// that argument errors name.
struct BindingClass {
    const char* scriptType;
    const char* className;
    std::span<const BoundFunction> functions;
};

// Registers the group's functions into the tolua++ class table on top of the stack (the
// one tolua_beginmodule(L, group.scriptType) pushed). A later function of the same name
// replaces an earlier one. The group and its functions must outlive the interpreter.
void registerFunctions(lua_State* L, const BindingClass& group);

// Registers a tolua++ class without base named `type` at the root of the global table and
// puts the functions of every group into it, in order.
void registerTable(lua_State* L, const char* type, std::initializer_list<const BindingClass*> groups);

// Puts the functions of every group into the tolua++ class (registered before) that the
// group names as its script type.
void addGroupFunctions(lua_State* L, std::initializer_list<const BindingClass*> groups);

// A script class: its name, its base ("" for none) and its functions, whose argument errors
// name the class itself. The functions must outlive the interpreter.
struct BoundClass {
    const char* name;
    const char* base;
    std::span<const BoundFunction> functions = {};
};

// Declares the classes' types and makes their tables at the root of the global table, each
// with its functions. A base comes before the classes derived from it (or was registered
// before). Class tables take new fields from scripts (`function Layer:Helper() end`).
void registerClasses(lua_State* L, std::span<const BoundClass> classes);
// Adds functions to classes registered before; their base is not used.
void addClassFunctions(lua_State* L, std::span<const BoundClass> classes);

template <class T>
concept Scripted = requires {
    { ScriptClass<std::remove_cv_t<T>>::name } -> std::convertible_to<const char*>;
};

// Conversions of script numbers: truncation toward zero, saturating at the type's limits,
// NaN giving 0. A 32-bit unsigned value is the low 32 bits of the truncated number, so -1
// becomes 0xFFFFFFFF.
int toInt(lua_Number value);
long long toInt64(lua_Number value);
uint32_t toUint32(lua_Number value);

// The one formatter of argument errors: "ToLua Error '<cls>::<method>' Param <n> is not
// <kind>." into buf (always terminated, cut to fit).
void formatArgError(char* buf, std::size_t size, const char* cls, const char* method, int position,
                    const char* kind);
// Raises that error; never returns (the int keeps `return raiseArgError(...)` readable).
// Call it only when no C++ object with a destructor is alive in the calling function.
int raiseArgError(lua_State* L, const char* cls, const char* method, int position, const char* kind);

// The native pointer of a value of the tolua++ type (or a type derived from it), or null for
// another kind of value and for an object that has been destroyed.
void* toUserType(lua_State* L, int index, const char* type);

// The remaining arguments of a call, from a fixed position on, for functions whose trailing
// arguments vary in number ("up to 10 texts", "n, then n numbers"). Positions are the
// absolute argument positions of the call (the table itself being 1).
class Rest {
public:
    Rest() = default;
    Rest(lua_State* L, int first) : L_(L), first_(first) {}

    int first() const { return first_; }
    int top() const { return lua_gettop(L_); }
    bool isNumber(int position) const { return lua_type(L_, position) == LUA_TNUMBER; }
    bool isText(int position) const { return lua_type(L_, position) == LUA_TSTRING; }
    bool isBool(int position) const { return lua_type(L_, position) == LUA_TBOOLEAN; }
    // Read a value only after its kind has been checked.
    int integer(int position) const { return toInt(lua_tonumber(L_, position)); }
    lua_Number number(int position) const { return lua_tonumber(L_, position); }
    bool boolean(int position) const { return lua_toboolean(L_, position) != 0; }
    const char* text(int position) const { return lua_tostring(L_, position); }
    // The object at `position` when it is one of script class T (or derived), else null.
    template <Scripted T>
    T* object(int position) const;
    // Collects the texts from `position` on, stopping at the first argument that is not a
    // text (nil included) or after `max`; returns how many were stored in out[].
    int texts(int position, int max, const char** out) const;

private:
    lua_State* L_ = nullptr;
    int first_ = 0;
};

// The result sink of an operation with several results (or none).
class Out {
public:
    explicit Out(lua_State* L) : L_(L) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    void number(lua_Number value) {
        if (!room()) return;
        lua_pushnumber(L_, value);
        ++count_;
    }
    void boolean(bool value) {
        if (!room()) return;
        lua_pushboolean(L_, value ? 1 : 0);
        ++count_;
    }
    // A null text pushes nil, so the positions of the values after it stay where they are.
    void text(const char* value);
    void text(std::string_view value);
    void text(const std::string& value) { text(std::string_view(value)); }
    // The object as a value of its script class, through the script engine (nil for null).
    void object(Object* value, const char* type);
    template <Scripted T>
    void object(T* value);

    // Pushes each value by its kind (numbers, bools, texts).
    template <class... V>
    void values(const V&... value) {
        (push(value), ...);
    }

    // Drops what has been pushed: the function returns nothing.
    void clear();
    // Asks for a script error with this text (printf format, cut to 255 bytes), raised once
    // the operation has returned; nothing it pushed is returned.
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Asks for the function's argument error at `position` (an argument the operation
    // checks itself, among its Rest), raised once the operation has returned.
    void argumentError(int position, const char* kind);

    int count() const { return count_; }
    bool failed() const { return failed_; }
    bool overflowed() const { return overflow_; }
    const char* errorText() const { return error_; }
    int errorPosition() const { return errorPosition_; }
    const char* errorKind() const { return errorKind_; }
    lua_State* state() const { return L_; }

private:
    // The first LUA_MINSTACK pushes of a C function always fit; beyond that the stack is
    // grown, and a value that cannot get a slot makes the whole result list void.
    bool room() {
        if (count_ < kFreeSlots) return true;
        if (lua_checkstack(L_, 1)) return true;
        overflow_ = true;
        return false;
    }
    void push(bool value) { boolean(value); }
    void push(const char* value) { text(value); }
    void push(std::string_view value) { text(value); }
    void push(const std::string& value) { text(value); }
    template <class N>
        requires std::is_arithmetic_v<N>
    void push(N value) {
        number(static_cast<lua_Number>(value));
    }
    void pushPlain(void* value, const char* type);

    static constexpr int kFreeSlots = LUA_MINSTACK - 1;

    lua_State* L_;
    int count_ = 0;
    bool failed_ = false;
    bool overflow_ = false;
    int errorPosition_ = 0;
    const char* errorKind_ = nullptr;
    char error_[256];
};

template <Scripted T>
void Out::object(T* value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Object, V>)
        object(static_cast<Object*>(const_cast<V*>(value)), ScriptClass<V>::name);
    else
        pushPlain(const_cast<V*>(value), ScriptClass<V>::name);
}

// Raises the argument error of the running adapter (its function and class come from the
// closure's upvalues). Never returns.
int raiseParamError(lua_State* L, int position, const char* kind);
// Raises the error an operation asked for. Never returns.
int raiseFailure(lua_State* L, const Out& out);

// Upvalues of every adapter closure.
inline constexpr int kFunctionUpvalue = 1;  // const BoundFunction*
inline constexpr int kClassUpvalue = 2;     // const BindingClass*
inline constexpr int kSelfUpvalue = 3;      // the script table itself

namespace detail {

// Objects are kept as Object* by the script engine; the cast goes through that base so that
// a class whose Object part is not at offset 0 still gets the right address.
template <Scripted T>
T* castObject(void* value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Object, V>)
        return static_cast<T*>(static_cast<Object*>(value));
    else
        return static_cast<T*>(value);
}

// How each parameter type is read. `takes` is false for the types that are no argument.
template <class T>
struct Param;

struct NumberKind {
    static constexpr bool takes = true;
    static const char* kind() { return "Number"; }
    static bool is(lua_State* L, int position) { return lua_type(L, position) == LUA_TNUMBER; }
};

template <>
struct Param<int> : NumberKind {
    using Store = int;
    static bool read(lua_State* L, int position, Store& store) {
        if (!is(L, position)) return false;
        store = toInt(lua_tonumber(L, position));
        return true;
    }
};
template <>
struct Param<uint32_t> : NumberKind {
    using Store = uint32_t;
    static bool read(lua_State* L, int position, Store& store) {
        if (!is(L, position)) return false;
        store = toUint32(lua_tonumber(L, position));
        return true;
    }
};
template <>
struct Param<long long> : NumberKind {
    using Store = long long;
    static bool read(lua_State* L, int position, Store& store) {
        if (!is(L, position)) return false;
        store = toInt64(lua_tonumber(L, position));
        return true;
    }
};
template <>
struct Param<float> : NumberKind {
    using Store = float;
    static bool read(lua_State* L, int position, Store& store) {
        if (!is(L, position)) return false;
        store = static_cast<float>(lua_tonumber(L, position));
        return true;
    }
};
template <>
struct Param<double> : NumberKind {
    using Store = double;
    static bool read(lua_State* L, int position, Store& store) {
        if (!is(L, position)) return false;
        store = lua_tonumber(L, position);
        return true;
    }
};

template <>
struct Param<bool> {
    using Store = bool;
    static constexpr bool takes = true;
    static const char* kind() { return "Bool"; }
    static bool read(lua_State* L, int position, Store& store) {
        if (lua_type(L, position) != LUA_TBOOLEAN) return false;
        store = lua_toboolean(L, position) != 0;
        return true;
    }
};

struct StringKind {
    static constexpr bool takes = true;
    static const char* kind() { return "String"; }
};
template <>
struct Param<const char*> : StringKind {
    using Store = const char*;
    static bool read(lua_State* L, int position, Store& store) {
        if (lua_type(L, position) != LUA_TSTRING) return false;
        store = lua_tostring(L, position);
        return true;
    }
};
template <>
struct Param<std::string_view> : StringKind {
    using Store = std::string_view;
    static bool read(lua_State* L, int position, Store& store) {
        if (lua_type(L, position) != LUA_TSTRING) return false;
        size_t length = 0;
        const char* text = lua_tolstring(L, position, &length);
        store = std::string_view(text, length);
        return true;
    }
};

template <Scripted T>
struct Param<T*> {
    using Store = T*;
    static constexpr bool takes = true;
    static const char* kind() { return ScriptClass<std::remove_cv_t<T>>::name; }
    static bool read(lua_State* L, int position, Store& store) {
        void* value = toUserType(L, position, kind());
        if (!value) return false;
        store = castObject<T>(value);
        return true;
    }
};

template <class K>
struct Param<std::optional<K>> {
    using Store = std::optional<typename Param<K>::Store>;
    static constexpr bool takes = true;
    static const char* kind() { return Param<K>::kind(); }
    static bool read(lua_State* L, int position, Store& store) {
        typename Param<K>::Store value{};
        if (Param<K>::read(L, position, value)) store = value;
        return true;
    }
};

template <>
struct Param<Rest> {
    using Store = Rest;
    static constexpr bool takes = true;
    static const char* kind() { return ""; }
    static bool read(lua_State* L, int position, Store& store) {
        store = Rest(L, position);
        return true;
    }
};

// The result sink: no argument, always there.
template <>
struct Param<Out&> {
    struct Store {};
    static constexpr bool takes = false;
    static const char* kind() { return ""; }
    static bool read(lua_State*, int, Store&) { return true; }
};

template <class A>
decltype(auto) pass(typename Param<A>::Store& store, Out& out) {
    if constexpr (std::is_same_v<A, Out&>)
        return (out);
    else
        return static_cast<A>(store);
}

// The argument position of every parameter.
template <int First, class... A>
constexpr std::array<int, sizeof...(A)> positions() {
    std::array<int, sizeof...(A)> result{};
    [[maybe_unused]] int next = First;
    [[maybe_unused]] std::size_t i = 0;
    ((result[i++] = next, next += Param<A>::takes ? 1 : 0), ...);
    return result;
}

template <class R>
void pushResult(Out& out, R&& result) {
    using V = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<V, bool>) {
        out.boolean(result);
    } else if constexpr (std::is_arithmetic_v<V>) {
        out.number(static_cast<lua_Number>(result));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        if (result) out.text(static_cast<const char*>(result));
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
        out.text(std::string_view(result));
    } else if constexpr (std::is_same_v<V, Vec2>) {
        out.number(result.x);
        out.number(result.y);
    } else if constexpr (std::is_same_v<V, Size>) {
        out.number(result.width);
        out.number(result.height);
    } else if constexpr (std::is_pointer_v<V>) {
        static_assert(Scripted<std::remove_pointer_t<V>>, "a returned pointer must be of a script class");
        if (result) out.object(result);
    } else {
        // std::optional<T>: the value, or nothing.
        if (result) pushResult(out, *result);
    }
}

template <class... A>
constexpr bool takesOut = (std::is_same_v<A, Out&> || ...);

// Where the script arguments begin. Table: argument 1 is the script table itself, checked;
// Class: a class function called as Class:create(...), argument 1 not looked at; None:
// argument 1 is the operation's first parameter (the object of a method).
enum class Self { Table, Class, None };

// Reads the arguments of the parameter types A..., calls `call` with them, pushes its result.
template <Self S, class R, class... A, class Call>
int run(lua_State* L, Call call) {
    using Stores = std::tuple<typename Param<A>::Store...>;
    static_assert(std::is_trivially_destructible_v<Stores>, "arguments must not need a destructor");
    static_assert(std::is_void_v<R> || !takesOut<A...>, "an operation with Out& returns void");
    [[maybe_unused]] static constexpr auto kPositions = positions<S == Self::None ? 1 : 2, A...>();

    Stores stores{};
    Out out(L);
    int failedAt = 0;
    const char* failedKind = nullptr;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((Param<A>::read(L, kPositions[I], std::get<I>(stores)) ||
                (failedAt = kPositions[I], failedKind = Param<A>::kind(), false)) &&
               ...);
    }(std::index_sequence_for<A...>{});
    if (failedKind) return raiseParamError(L, failedAt, failedKind);

    [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>)
            call(pass<A>(std::get<I>(stores), out)...);
        else
            pushResult(out, call(pass<A>(std::get<I>(stores), out)...));
    }(std::index_sequence_for<A...>{});

    if (out.failed()) return raiseFailure(L, out);
    return out.overflowed() ? 0 : out.count();
}

template <auto Op, Self S, class R, class... A>
int invoke(lua_State* L, R (*)(A...)) {
    return run<S, R, A...>(L, [](A... a) -> R { return Op(static_cast<A>(a)...); });
}
// A member function: its object is argument 1, of the member's class.
template <auto Op, Self S, class R, class C, class... A>
int invoke(lua_State* L, R (C::*)(A...)) {
    return run<S, R, C*, A...>(L, [](C* self, A... a) -> R { return (self->*Op)(static_cast<A>(a)...); });
}
template <auto Op, Self S, class R, class C, class... A>
int invoke(lua_State* L, R (C::*)(A...) const) {
    return run<S, R, C*, A...>(L, [](C* self, A... a) -> R { return (self->*Op)(static_cast<A>(a)...); });
}

template <auto Op, Self S>
int adapter(lua_State* L) {
    if constexpr (S == Self::Table) {
        // Functions of a table are called with a colon: argument 1 is the table itself.
        if (!lua_rawequal(L, 1, lua_upvalueindex(kSelfUpvalue))) return raiseParamError(L, 1, nullptr);
    }
    return invoke<Op, S>(L, Op);
}

}  // namespace detail

template <Scripted T>
T* Rest::object(int position) const {
    void* value = toUserType(L_, position, ScriptClass<std::remove_cv_t<T>>::name);
    return value ? detail::castObject<T>(value) : nullptr;
}

// A function of a script table (called as Table:Name(...); argument 1 is the table).
template <auto Op>
constexpr BoundFunction fn(const char* scriptName, const char* methodName = nullptr) {
    return {scriptName, methodName ? methodName : scriptName, &detail::adapter<Op, detail::Self::Table>};
}

// A function of a script class called on the class (Class:create(...)): its arguments begin
// at 2, and argument 1 is not looked at.
template <auto Op>
constexpr BoundFunction classFunction(const char* scriptName, const char* methodName = nullptr) {
    return {scriptName, methodName ? methodName : scriptName, &detail::adapter<Op, detail::Self::Class>};
}

// A method of a script class (called as object:Name(...)): a member function of the class,
// or an operation whose first parameter is the object, of its script class; or a function
// without a self argument.
template <auto Op>
constexpr BoundFunction method(const char* scriptName, const char* methodName = nullptr) {
    return {scriptName, methodName ? methodName : scriptName, &detail::adapter<Op, detail::Self::None>};
}

}  // namespace eng::script

// A table function whose operation carries the script name.
#define CC_SCRIPT_FN(name) ::eng::script::fn<&name>(#name)
// A method bound to the member function of the same name.
#define ENG_SCRIPT_METHOD(Class, name) ::eng::script::method<&Class::name>(#name)
