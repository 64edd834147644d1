// Opens the action and skeleton script classes: the nine type names and the class tree on
// the engine's action and object classes. The classes' functions join their entries here.
#include "script/GameScriptRegister.h"
#include "script/ScriptOpeners.h"

#include <tolua++.h>

#include "engine/script/ScriptTypes.h"

namespace {

constexpr cc::script::ScriptClassDef kActionClasses[] = {
    {"CCRepeatRoll", eng::script::kActionInterval, nullptr},
    {"CCExecuteScriptFunction", eng::script::kActionInstant, nullptr},
    {"CCRemoveChild", eng::script::kActionInstant, nullptr},
    {"CCTimeRolling", eng::script::kActionInterval, nullptr},
    {"CSkeletonNodeAction", eng::script::kActionInterval, nullptr},
    {"CCSequenceEx", eng::script::kActionInterval, nullptr},
    {"CCUITextureProgressTimer", eng::script::kActionInterval, nullptr},
    {"CSkeletonKeyFrameData", eng::script::kObject, nullptr},
    {"CCRepeatForeverEx", eng::script::kActionInterval, nullptr},
};

void tolua_reg_ex_types(lua_State* L) {
    for (const cc::script::ScriptClassDef& c : kActionClasses) tolua_usertype(L, c.name);
}

}  // namespace

int tolua_ActionEx_open(lua_State* L) {
    tolua_open(L);
    tolua_reg_ex_types(L);
    cc::script::registerClassTree(L, kActionClasses);
    return 1;
}
