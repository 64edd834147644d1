// The Combat script table, implemented by CScriptFuntionCombat. It is registered with the
// other game tables; its functions come with combat playback.
#pragma once

#include "engine/script/Binding.h"

class CScriptFuntionCombat {
public:
    static constexpr const char* kClassName = "CScriptFuntionCombat";
    static constexpr const char* kTableName = "Combat";

    static const eng::script::BindingClass Functions;
};
