// The script engine: owns the Lua 5.1 state (standard libraries and the engine's tolua++
// bindings opened at construction), runs texts and buffers, inserts module searchers and
// hands native objects to scripts. A native object that dies has its script value nulled,
// so a stale reference fails the argument check instead of touching freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/script/ScriptGuard.h"

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace eng {

class Object;

class ScriptEngine {
public:
    ScriptEngine();
    virtual ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    lua_State* luaState() const { return L_; }

    // The guard against runaway scripts (no time limit unless one is set).
    ScriptGuard& guard() { return *guard_; }
    // lua_pcall of the function below `arguments` values on the stack, under the guard.
    int protectedCall(int arguments, int results) { return guard_->protectedCall(L_, arguments, results); }

    // Makes the registry table that keeps the script value of every native object handed
    // to scripts (one value per live object). Harmless to call again.
    void prepareObjectTable();

    // Compiles and runs a text in protected mode; false with the interpreter's message.
    bool executeString(const std::string& text, std::string* errorText = nullptr);
    // Runs a whole buffer (source or precompiled) as the named chunk, in protected mode.
    bool executeBuffer(const char* buffer, std::size_t length, const std::string& chunkName,
                       std::string* errorText = nullptr);

    // Inserts a searcher into package.loaders at the 1-based index (clamped to 1..n+1);
    // the searchers from that index on move up by one.
    bool insertLoader(lua_CFunction loader, int index);

    // Pushes the object as a value of the tolua++ type (nil for null). The same live object
    // always gives the same value; scripts never collect native objects. The value holds
    // the Object* address, so Object must be the first base of every bound class (it is
    // for Node and everything derived from it).
    void pushObject(Object* object, const char* typeName);
    // Nulls the object's script value and forgets it (from Object's destructor).
    void removeObject(Object* object);

private:
    lua_State* L_;
    std::unique_ptr<ScriptGuard> guard_;
};

// Holds at most one script engine, owned.
class ScriptEngineManager {
public:
    static ScriptEngineManager* shared();
    static void purge();

    ScriptEngine* engine() const { return engine_.get(); }
    // Takes ownership; a previous engine is destroyed.
    void setEngine(ScriptEngine* engine);
    void removeEngine();

    ~ScriptEngineManager();

private:
    std::unique_ptr<ScriptEngine> engine_;
};

}  // namespace eng
