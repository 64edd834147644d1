// Registration of the game's script tables: the type names, then Global, Combat and
// GameState with their functions, then Global_platform. Runs once, from the window
// manager's initialisation, after the interpreter has opened the engine, action and UI
// classes and before any window script runs.
#pragma once

#include "engine/script/Binding.h"

struct lua_State;

class GameScriptRegister {
public:
    // Takes the interpreter of the engine's script engine; does nothing without one.
    static void ScriptRegister();
};

// The type names "Global", "Combat", "GameState".
void GameScriptTypeReg(lua_State* L);
// The type name "Global_platform".
void GameScripPlatformTypeReg(lua_State* L);

namespace cc::script {

// The interpreter of the engine's script engine, or null.
lua_State* engineLuaState();

}  // namespace cc::script
