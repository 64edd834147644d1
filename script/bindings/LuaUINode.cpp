// CLuaUI_Node: what every widget answers, and the text conversions of the UI methods.
#include <string>

#include "common/Method.h"
#include "script/UIScriptClasses.h"
#include "script/bindings/LuaUIClasses.h"

namespace cc {

// Scripts hand over text in the multibyte encoding of CMethod, while the widgets work on UTF-8, so
// text is converted on its way in. Text that is UTF-8 already must not pass through here, or it
// would be converted twice.
std::string UIScriptTextToUtf8(const char* text) { return CMethod::sharedImpl()->mbcs_to_utf8(text); }

// The way back, for text a widget returns to a script.
std::string UIScriptTextFromUtf8(const std::string& utf8) {
    return CMethod::sharedImpl()->utf8_to_mbcs(utf8.c_str());
}

}  // namespace cc

namespace {

namespace node {

const std::string& GetName(CUINode* node) { return node->GetUIName(); }
bool IsEnable(CUINode* node) { return node->IsEnable(); }

void SetEnable(CUINode* node, bool enable) {
    if (enable)
        node->Enable();
    else
        node->Disable();
}

eng::Vec2 GetOriginPos(CUINode* node) { return node->GetAbsolutePos(); }
void SetOriginPos(CUINode* node, float x, float y) { node->SetAbsolutePos({x, y}); }
eng::Size GetSize(CUINode* node) { return node->GetAbsoluteSize(); }
void SetSize(CUINode* node, float w, float h) { node->SetAbsoluteSize({w, h}); }
void SetEvent(CUINode* node, const char* event, const char* function) { node->SetScriptFunction(event, function); }

// The node's origin (its layout position in its parent) in the ancestor's space.
eng::Vec2 GetParentRelativePos(CUINode* node, eng::Node* ancestor) {
    // getPosition is measured in the parent's space, so the parent and not the node does the
    // conversion to world space.
    const eng::Vec2 origin = node->getPosition();
    // A node without a parent has its position taken as world coordinates. With unscaled,
    // unrotated nodes, a parent at world (100, 50) and an ancestor at world (20, 20), the position
    // (10, 5) becomes (110, 55) here and (90, 35) in the ancestor's space.
    const eng::Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(origin) : origin;
    return ancestor->convertToNodeSpace(world);
}

// Only the low eight bits count, so values wrap and are not clamped: 300 gives 44 and -1 gives
// 255.
void SetOpacity(CUINode* node, int opacity) { node->setOpacity(static_cast<uint8_t>(opacity & 0xFF)); }

void SetColor(CUINode* node, int r, int g, int b) {
    // The casts are required, since a braced list does not accept an int narrowed to uint8_t.
    // Components wrap as in SetOpacity.
    node->setColor({static_cast<uint8_t>(r & 0xFF), static_cast<uint8_t>(g & 0xFF), static_cast<uint8_t>(b & 0xFF)});
}

void SetPriority(CUINode* node, int priority) { node->SetPriority(priority); }

// An absent mode counts as 1, and any nonzero mode is passed on as true. The widget answers -1 for
// a miss, so its answer 0 is a hit and becomes 1 for the script.
int RectContainsPoint(CUINode* node, float x, float y, std::optional<int> mode) {
    return node->RectContainsPoint({x, y}, mode.value_or(1) != 0) != -1 ? 1 : 0;
}

// The strings are the names scripts call. Changing one breaks the scripts that use it, while the
// C++ function behind it can be renamed freely.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("GetName", GetName),
    UI_NODE_METHOD("IsEnable", IsEnable),
    UI_NODE_METHOD("SetEnable", SetEnable),
    UI_NODE_METHOD("GetOriginPos", GetOriginPos),
    UI_NODE_METHOD("SetOriginPos", SetOriginPos),
    UI_NODE_METHOD("GetSize", GetSize),
    UI_NODE_METHOD("SetSize", SetSize),
    UI_NODE_METHOD("SetEvent", SetEvent),
    UI_NODE_METHOD("GetParentRelativePos", GetParentRelativePos),
    UI_NODE_METHOD("SetOpacity", SetOpacity),
    UI_NODE_METHOD("SetColor", SetColor),
    UI_NODE_METHOD("SetPriority", SetPriority),
    UI_NODE_METHOD("RectContainsPoint", RectContainsPoint),
};

}  // namespace node

// Takes the class name from ScriptClass, so that the binding and the widget type cannot drift
// apart.
template <class T>
constexpr const char* scriptName = eng::script::ScriptClass<T>::name;

}  // namespace

const eng::script::BindingClass CLuaUI_Node::Functions{scriptName<CUINode>, "CLuaUI_Node", node::kFunctions};
