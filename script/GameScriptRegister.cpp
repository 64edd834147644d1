/*
 * Makes the game's native functions callable from Lua by filling named script tables in the
 * engine's interpreter. ScriptRegister fetches that interpreter, prepares tolua, declares the type
 * names and then attaches the function groups table by table. The Lua state belongs to the script
 * engine and is only borrowed here for each call.
 */
#include "script/GameScriptRegister.h"

#include <tolua++.h>

#include "engine/script/ScriptEngine.h"
#include "script/bindings/GlobalScriptFuntion.h"
#include "script/bindings/GlobalScriptFuntion_Platform.h"
#include "script/bindings/ScriptFuntionCombat.h"
#include "script/bindings/ScriptFuntionGameState.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace cc::script {

// Null until CScriptSystem::Init has handed an engine to the manager, so callers must test the
// result.
lua_State* engineLuaState() {
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    return engine ? engine->luaState() : nullptr;
}

}  // namespace cc::script

// Each name gets its metatable in the Lua registry, which is why tolua_open has to run first. A
// further table needs its name here as well as a registerTable call in ScriptRegister.
void GameScriptTypeReg(lua_State* L) {
    tolua_usertype(L, CGlobalScriptFuntion::kTableName);
    tolua_usertype(L, CScriptFuntionCombat::kTableName);
    tolua_usertype(L, CScriptFuntionGameState::kTableName);
}

void GameScripPlatformTypeReg(lua_State* L) { tolua_usertype(L, CGlobalScriptFuntion_Platform::kTableName); }

void GameScriptRegister::ScriptRegister() {
    lua_State* L = cc::script::engineLuaState();
    if (!L) return;
    tolua_open(L);
    GameScriptTypeReg(L);
    // The player data groups go into the same table as the global ones, so a function name must be
    // unique across both classes.
    eng::script::registerTable(L, CGlobalScriptFuntion::kTableName,
                              {&CGlobalScriptFuntion::Environment, &CGlobalScriptFuntion::Text,
                               &CGlobalScriptFuntion::Windows, &CGlobalScriptFuntion::Events,
                               &CGlobalScriptFuntion::Audio, &CGlobalScriptFuntion::Words,
                               &CGlobalScriptFuntion::Servers, &CGlobalScriptFuntion::WebServices,
                               &CGlobalScriptFuntion::Login,
                               &CGlobalScriptFuntion::Tables, &CGlobalScriptFuntion::CombatReward,
                               &CGlobalScriptFuntion::WithoutEffect, &CScriptFuntionPlayerData::Record,
                               &CScriptFuntionPlayerData::Cards, &CScriptFuntionPlayerData::Selections,
                               &CScriptFuntionPlayerData::Team, &CScriptFuntionPlayerData::Equipment,
                               &CScriptFuntionPlayerData::Instances, &CScriptFuntionPlayerData::Friends,
                               &CScriptFuntionPlayerData::Mail, &CScriptFuntionPlayerData::Progress,
                               &CScriptFuntionPlayerData::Arena, &CScriptFuntionPlayerData::Purchases});
    eng::script::registerTable(L, CScriptFuntionCombat::kTableName, {&CScriptFuntionCombat::Functions});
    eng::script::registerTable(L, CScriptFuntionGameState::kTableName, {&CScriptFuntionGameState::Functions});
    // The platform table is filled by its own class, not through a group list here.
    CGlobalScriptFuntion_Platform::ScriptRegister();
}
