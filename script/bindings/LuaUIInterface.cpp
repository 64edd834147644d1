// CLuaUI_Interface: a window's name, its nodes by name (each as the class of its type) and
// its opacity.
#include "script/bindings/LuaUIClasses.h"

#include <cstdio>
#include <string>

#include "script/UIScriptClasses.h"

namespace {

using eng::script::Out;

template <class T>
constexpr const char* scriptName = eng::script::ScriptClass<T>::name;

// The script class of each node type, by UINodeType.
constexpr const char* kNodeClassByType[UINodeType_Count] = {
    scriptName<CUICustom>,   scriptName<CUITexture>, scriptName<CUISpriteButton>, scriptName<CUIText>,
    scriptName<CUIList>,     scriptName<CUISkeleton>, scriptName<CUIEffect>,      scriptName<CUIActionBtn>,
    scriptName<CUINotePad>,  scriptName<CUIFloatPad>,
};

const std::string& GetName(CUIInterface* ui) { return ui->GetName(); }

// The node of that name as the class of its type. A node outside the ten types is not
// handed to the script (nothing is returned).
void GetUINodeByName(Out& out, CUIInterface* ui, const char* name) {
    CUINode* node = ui->GetUINodeByTag(ui->GetNodeTagByName(name));
    if (!node) {
        char text[128];
        std::snprintf(text, sizeof text, "Not Found UI Node = %s", name);
        out.fail("%s", text);
        return;
    }
    const int type = node->GetType();
    if (type < 0 || type >= UINodeType_Count) return;
    out.object(node, kNodeClassByType[type]);
}

int GetOpacity(CUIInterface* ui) { return ui->getOpacity(); }
// The low 8 bits.
void SetOpacity(CUIInterface* ui, int opacity) { ui->setOpacity(static_cast<uint8_t>(opacity & 0xFF)); }

constexpr eng::script::BoundFunction kFunctions[] = {
    eng::script::method<&GetName>("GetName"),
    eng::script::method<&GetUINodeByName>("GetUINodeByName"),
    eng::script::method<&GetOpacity>("GetOpacity"),
    eng::script::method<&SetOpacity>("SetOpacity"),
};

}  // namespace

const eng::script::BindingClass CLuaUI_Interface::Functions{"CUIInterface", "CLuaUI_Interface", kFunctions};
