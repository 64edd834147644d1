// The Combat script table, implemented by CScriptFuntionCombat: the combat window scripts'
// view of the combat dispatcher (the fight record, hit points, pacing, requests, rewards,
// drops, arena information, combat fonts, and the scripts' own fights).
#pragma once

#include "engine/script/Binding.h"

class CScriptFuntionCombat {
public:
    static constexpr const char* kClassName = "CScriptFuntionCombat";
    static constexpr const char* kTableName = "Combat";

    static const eng::script::BindingClass Functions;
};
