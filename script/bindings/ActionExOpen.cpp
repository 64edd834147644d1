// Opens the action and skeleton script classes: the nine type names and the class tree on
// the engine's action and object classes.
#include "script/ScriptOpeners.h"

#include <tolua++.h>

#include "engine/script/Binding.h"
#include "engine/script/ScriptTypes.h"
#include "script/bindings/ActionExFunctions.h"
#include "script/bindings/LuaSkeletonClasses.h"

namespace {

const eng::script::BoundClass kActionClasses[] = {
    {"CCRepeatRoll", eng::script::kActionInterval, {}},
    {"CCExecuteScriptFunction", eng::script::kActionInstant, {}},
    // An interval action natively (it has a duration), so an interval action to scripts too.
    {"CCRemoveChild", eng::script::kActionInterval, {}},
    {"CCTimeRolling", eng::script::kActionInterval, {}},
    {"CSkeletonNodeAction", eng::script::kActionInterval, {}},
    {"CCSequenceEx", eng::script::kActionInterval, {}},
    {"CCUITextureProgressTimer", eng::script::kActionInterval, {}},
    {"CSkeletonKeyFrameData", eng::script::kObject, {}},
    {"CCRepeatForeverEx", eng::script::kActionInterval, {}},
};

void tolua_reg_ex_types(lua_State* L) {
    for (const eng::script::BoundClass& c : kActionClasses) tolua_usertype(L, c.name);
}

}  // namespace

int tolua_ActionEx_open(lua_State* L) {
    tolua_open(L);
    tolua_reg_ex_types(L);
    eng::script::registerClasses(L, kActionClasses);
    RegisterActionExFunctions(L);
    eng::script::addGroupFunctions(L, {&CLua_SkeletonNodeAction::Functions, &CLua_SkeletonKeyFrameData::Functions});
    return 1;
}
