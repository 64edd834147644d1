#include "script/bindings/GlobalScriptFuntion_Platform.h"

#include <tolua++.h>

#include "script/GameScriptRegister.h"

namespace {

// The channel operations arrive with the platform bridge's calls into the shell.
constexpr std::span<const cc::script::BoundFunction> kFunctions{};

}  // namespace

const cc::script::BindingClass CGlobalScriptFuntion_Platform::Functions{kTableName, kClassName, kFunctions};

void CGlobalScriptFuntion_Platform::ScriptRegister() {
    lua_State* L = cc::script::engineLuaState();
    if (!L) return;
    tolua_open(L);
    GameScripPlatformTypeReg(L);
    cc::script::registerTable(L, kTableName, {&Functions});
}
