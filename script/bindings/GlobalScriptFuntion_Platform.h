// The Global_platform script table: the distribution channel's operations of the platform
// bridge. Its argument errors name CGlobalScriptFuntion.
#pragma once

#include "engine/script/Binding.h"

class CGlobalScriptFuntion_Platform {
public:
    static constexpr const char* kClassName = "CGlobalScriptFuntion";
    static constexpr const char* kTableName = "Global_platform";

    // Registers the type name and the table in the interpreter of the engine's script
    // engine; the last step of GameScriptRegister::ScriptRegister().
    static void ScriptRegister();

    static const eng::script::BindingClass Functions;
};
