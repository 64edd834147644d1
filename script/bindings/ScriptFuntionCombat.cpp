/*
 * Defines the Combat table's binding with an empty function list.
 */
#include "script/bindings/ScriptFuntionCombat.h"

const cc::script::BindingClass CScriptFuntionCombat::Functions{kTableName, kClassName, {}};
