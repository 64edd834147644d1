// Opens the UI script classes: the twelve type names and the class tree, CUIInterface and
// CUINode on the engine's node and every widget on CUINode.
#include "script/ScriptOpeners.h"

#include <tolua++.h>

#include "engine/script/Binding.h"
#include "engine/script/ScriptTypes.h"

namespace {

// The C++ interface is a node (not a layer), so its script base is the node class too: an
// interface handed to a function that takes a layer would be read as one.
const eng::script::BoundClass kUIClasses[] = {
    {"CUIInterface", eng::script::kNode, {}},
    {"CUINode", eng::script::kNode, {}},
    {"CUITexture", "CUINode", {}},
    {"CUISpriteButton", "CUINode", {}},
    {"CUIText", "CUINode", {}},
    {"CUIList", "CUINode", {}},
    {"CUIEffect", "CUINode", {}},
    {"CUISkeleton", "CUINode", {}},
    {"CUICustom", "CUINode", {}},
    {"CUIActionBtn", "CUINode", {}},
    {"CUINotePad", "CUINode", {}},
    {"CUIFloatPad", "CUINode", {}},
};

void tolua_reg_types(lua_State* L) {
    for (const eng::script::BoundClass& c : kUIClasses) tolua_usertype(L, c.name);
}

}  // namespace

int ToLua_UI_Open(lua_State* L) {
    tolua_open(L);
    tolua_reg_types(L);
    eng::script::registerClasses(L, kUIClasses);
    return 1;
}
