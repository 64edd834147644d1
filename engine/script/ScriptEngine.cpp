#include "engine/script/ScriptEngine.h"

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/script/EngineBindings.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

namespace eng {
namespace {

constexpr const char* kObjectTable = "eng.objects";
constexpr const char* kToluaBox = "tolua_ubox";

std::unique_ptr<ScriptEngineManager>& instance() {
    static std::unique_ptr<ScriptEngineManager> manager;
    return manager;
}

// Asks instance() and not shared(), so an object that dies when there is no manager does not
// create one.
void forwardDestroyed(Object* object) {
    ScriptEngineManager* manager = instance().get();
    if (manager && manager->engine()) manager->engine()->removeObject(object);
}

// Pops the error value and returns it as text.
std::string popError(lua_State* L) {
    // The characters belong to the Lua string, which may be collected once popped, so they are
    // copied first.
    const char* message = lua_tostring(L, -1);
    std::string text = message ? message : "(error object is not a string)";
    lua_pop(L, 1);
    return text;
}

// Removes the object's entry from the tolua++ box table at boxIndex, if that is a table.
void clearBoxEntry(lua_State* L, int boxIndex, void* object) {
    if (!lua_istable(L, boxIndex)) return;
    // Storing nil under a key is how Lua deletes an entry; the raw set bypasses metamethods.
    lua_pushlightuserdata(L, object);
    lua_pushnil(L);
    lua_rawset(L, boxIndex);
}

}  // namespace

ScriptEngine::ScriptEngine() : L_(luaL_newstate()), guard_(std::make_unique<ScriptGuard>(L_)) {
    luaL_openlibs(L_);
    tolua_open(L_);
    script::openEngineBindings(L_);
}

ScriptEngine::~ScriptEngine() {
    guard_.reset();
    lua_close(L_);
}

void ScriptEngine::prepareObjectTable() {
    lua_pushstring(L_, kObjectTable);
    lua_rawget(L_, LUA_REGISTRYINDEX);
    // An existing table is kept, since replacing it would lose the entries removeObject needs to
    // find values.
    bool present = lua_istable(L_, -1);
    lua_pop(L_, 1);
    if (present) return;
    lua_pushstring(L_, kObjectTable);
    lua_newtable(L_);
    lua_rawset(L_, LUA_REGISTRYINDEX);
}

bool ScriptEngine::executeString(const std::string& text, std::string* errorText) {
    // The text doubles as the chunk name, so Lua's messages quote its beginning.
    return executeBuffer(text.data(), text.size(), text, errorText);
}

bool ScriptEngine::executeBuffer(const char* buffer, std::size_t length, const std::string& chunkName,
                                 std::string* errorText) {
    if (errorText) errorText->clear();
    int top = lua_gettop(L_);
    int rc = luaL_loadbuffer(L_, buffer ? buffer : "", buffer ? length : 0, chunkName.c_str());
    if (rc == 0) rc = protectedCall(0, 0);
    if (rc != 0) {
        std::string message = popError(L_);
        if (errorText) *errorText = message;
        lua_settop(L_, top);
        return false;
    }
    lua_settop(L_, top);
    return true;
}

bool ScriptEngine::insertLoader(lua_CFunction loader, int index) {
    if (!loader) return false;
    lua_getglobal(L_, "package");
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        return false;
    }
    lua_getfield(L_, -1, "loaders");
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 2);
        return false;
    }
    int count = static_cast<int>(lua_objlen(L_, -1));
    // With four loaders, index 0 becomes 1 and index 9 becomes 5, which appends without leaving a
    // hole in the array.
    if (index < 1) index = 1;
    if (index > count + 1) index = count + 1;
    // Moves from the top down so that no entry is overwritten before it is copied: for index 2 of
    // 4, 4 goes to 5, then 3 to 4, then 2 to 3.
    for (int i = count; i >= index; --i) {
        lua_rawgeti(L_, -1, i);
        lua_rawseti(L_, -2, i + 1);
    }
    lua_pushcfunction(L_, loader);
    lua_rawseti(L_, -2, index);
    lua_pop(L_, 2);
    return true;
}

void ScriptEngine::pushObject(Object* object, const char* typeName) {
    if (!object) {
        lua_pushnil(L_);
        return;
    }
    prepareObjectTable();
    tolua_pushusertype(L_, object, typeName);
    // Keep the value for as long as the object lives: scripts see one value per object.
    lua_pushstring(L_, kObjectTable);
    // The stack is now value, table. After the key is pushed the value sits at -3, and once it is
    // duplicated the table does, hence the same index in two roles. The final pop leaves the value
    // for the caller.
    lua_rawget(L_, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L_, object);
    lua_pushvalue(L_, -3);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
    object->setScriptId(1);
}

void ScriptEngine::removeObject(Object* object) {
    int top = lua_gettop(L_);
    lua_pushstring(L_, kObjectTable);
    lua_rawget(L_, LUA_REGISTRYINDEX);
    if (!lua_istable(L_, -1)) {
        lua_settop(L_, top);
        return;
    }
    int objects = lua_gettop(L_);
    lua_pushlightuserdata(L_, object);
    lua_rawget(L_, objects);
    if (lua_isuserdata(L_, -1)) {
        // The userdata block holds just the native address. Every script variable referring to the
        // value shares that block, so one write makes toUserType return null for them all.
        int value = lua_gettop(L_);
        *static_cast<void**>(lua_touserdata(L_, value)) = nullptr;
        // tolua++ finds values by address in its box tables (per class, or the global
        // one); a new object at the same address must not get the nulled value back.
        if (lua_getmetatable(L_, value)) {
            lua_pushstring(L_, kToluaBox);
            lua_rawget(L_, -2);
            clearBoxEntry(L_, lua_gettop(L_), object);
        }
        // The metatable may have had no box table of its own, so the registry's is cleared as
        // well; clearBoxEntry ignores whichever is not a table.
        lua_pushstring(L_, kToluaBox);
        lua_rawget(L_, LUA_REGISTRYINDEX);
        clearBoxEntry(L_, lua_gettop(L_), object);
    }
    // Dropping the entry lets Lua collect the nulled value once scripts let go of it.
    lua_pushlightuserdata(L_, object);
    lua_pushnil(L_);
    lua_rawset(L_, objects);
    lua_settop(L_, top);
}

ScriptEngineManager* ScriptEngineManager::shared() {
    if (!instance()) instance() = std::make_unique<ScriptEngineManager>();
    return instance().get();
}

// A later shared() builds a new manager, which starts without an engine.
void ScriptEngineManager::purge() { instance().reset(); }

ScriptEngineManager::~ScriptEngineManager() { removeEngine(); }

void ScriptEngineManager::setEngine(ScriptEngine* engine) {
    // Resetting a unique_ptr to the pointer it already holds would delete the engine and keep a
    // dangling pointer.
    if (engine == engine_.get()) return;
    engine_.reset(engine);
    Object::setDestroyHook(engine ? &forwardDestroyed : nullptr);
}

void ScriptEngineManager::removeEngine() {
    // Cleared before the state closes, so an object destroyed meanwhile is not forwarded to it.
    Object::setDestroyHook(nullptr);
    engine_.reset();
}

}  // namespace eng
