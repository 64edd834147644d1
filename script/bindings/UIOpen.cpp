// Opens the UI script classes: the twelve type names and the class tree, CUIInterface and
// CUINode on the engine's node and every widget on CUINode. The widgets' methods join
// their class entries here.
#include "script/GameScriptRegister.h"
#include "script/ScriptOpeners.h"

#include <tolua++.h>

#include "engine/script/ScriptTypes.h"

namespace {

// The C++ interface is a node (not a layer), so its script base is the node class too: an
// interface handed to a function that takes a layer would be read as one.
constexpr cc::script::ScriptClassDef kUIClasses[] = {
    {"CUIInterface", eng::script::kNode, nullptr},
    {"CUINode", eng::script::kNode, nullptr},
    {"CUITexture", "CUINode", nullptr},
    {"CUISpriteButton", "CUINode", nullptr},
    {"CUIText", "CUINode", nullptr},
    {"CUIList", "CUINode", nullptr},
    {"CUIEffect", "CUINode", nullptr},
    {"CUISkeleton", "CUINode", nullptr},
    {"CUICustom", "CUINode", nullptr},
    {"CUIActionBtn", "CUINode", nullptr},
    {"CUINotePad", "CUINode", nullptr},
    {"CUIFloatPad", "CUINode", nullptr},
};

void tolua_reg_types(lua_State* L) {
    for (const cc::script::ScriptClassDef& c : kUIClasses) tolua_usertype(L, c.name);
}

}  // namespace

int ToLua_UI_Open(lua_State* L) {
    tolua_open(L);
    tolua_reg_types(L);
    cc::script::registerClassTree(L, kUIClasses);
    return 1;
}
