#include "script/bindings/ScriptFuntionCombat.h"

const eng::script::BindingClass CScriptFuntionCombat::Functions{kTableName, kClassName, {}};
