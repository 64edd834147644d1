// The methods of the UI script classes: each CLuaUI_ class holds the functions of one class
// (CUIInterface, CUINode and the widgets, the skeleton widget's in CLuaUI_Skeleton), under
// the class's own name in argument errors. Every node method first initialises a node that
// has not been initialised yet. Texts from scripts are in the multibyte code page; the
// functions that say so convert them to UTF-8 for the widget and back.
#pragma once

#include <string>

#include "engine/script/Binding.h"

#define CARDCORE_LUA_UI_CLASS(Name) \
    class Name {                    \
    public:                         \
        static const eng::script::BindingClass Functions; \
    };

CARDCORE_LUA_UI_CLASS(CLuaUI_Interface)
CARDCORE_LUA_UI_CLASS(CLuaUI_Node)
CARDCORE_LUA_UI_CLASS(CLuaUI_Texture)
CARDCORE_LUA_UI_CLASS(CLuaUI_Button)
CARDCORE_LUA_UI_CLASS(CLuaUI_Text)
CARDCORE_LUA_UI_CLASS(CLuaUI_List)
CARDCORE_LUA_UI_CLASS(CLuaUI_Skeleton)
CARDCORE_LUA_UI_CLASS(CLuaUI_Effect)
CARDCORE_LUA_UI_CLASS(CLuaUI_ActionBtn)
CARDCORE_LUA_UI_CLASS(CLuaUI_NotePad)
CARDCORE_LUA_UI_CLASS(CLuaUI_FloatPad)

#undef CARDCORE_LUA_UI_CLASS

namespace cc {

// Multibyte text from a script as UTF-8, and back.
std::string UIScriptTextToUtf8(const char* text);
std::string UIScriptTextFromUtf8(const std::string& utf8);

// The methods of node classes run on an initialised node: InitNode first when it has not
// run yet. UI_NODE_METHOD(name, op) binds such an operation (its first parameter is the node).
template <class N>
void InitIfNeeded(N* node) {
    if (node && !node->IsInited()) node->InitNode();
}

template <auto Op, class R, class N, class... A>
R CallOnInitedNode(N* node, A... args) {
    InitIfNeeded(node);
    return Op(node, static_cast<A>(args)...);
}

template <auto Op, class R, class N, class... A>
constexpr auto InitedNodeMethod(R (*)(N*, A...)) {
    return &CallOnInitedNode<Op, R, N, A...>;
}

}  // namespace cc

#define UI_NODE_METHOD(name, op) ::eng::script::method<::cc::InitedNodeMethod<&op>(&op)>(name)
