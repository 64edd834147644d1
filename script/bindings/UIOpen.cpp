// Opens the UI script classes (script/UIScriptClasses.h): their type names, the class tree
// (CUIInterface and CUINode on the engine's node, every widget on CUINode) and their methods.
#include "script/ScriptOpeners.h"

#include <tolua++.h>

#include "engine/script/Binding.h"
#include "engine/script/ScriptTypes.h"
#include "script/UIScriptClasses.h"
#include "script/bindings/LuaUIClasses.h"

namespace {

#define CARDCORE_UI_BOUND_CLASS(Class, Base) \
    {eng::script::ScriptClass<Class>::name, eng::script::ScriptClass<Base>::name, {}},
const eng::script::BoundClass kUIClasses[] = {CARDCORE_UI_SCRIPT_CLASSES(CARDCORE_UI_BOUND_CLASS)};
#undef CARDCORE_UI_BOUND_CLASS

void tolua_reg_types(lua_State* L) {
    for (const eng::script::BoundClass& c : kUIClasses) tolua_usertype(L, c.name);
}

}  // namespace

int ToLua_UI_Open(lua_State* L) {
    tolua_open(L);
    tolua_reg_types(L);
    eng::script::registerClasses(L, kUIClasses);
    eng::script::addGroupFunctions(
        L, {&CLuaUI_Interface::Functions, &CLuaUI_Node::Functions, &CLuaUI_Texture::Functions,
            &CLuaUI_Button::Functions, &CLuaUI_Text::Functions, &CLuaUI_List::Functions, &CLuaUI_Skeleton::Functions,
            &CLuaUI_Effect::Functions, &CLuaUI_ActionBtn::Functions, &CLuaUI_NotePad::Functions,
            &CLuaUI_FloatPad::Functions});
    return 1;
}
