// The UI script classes' functions built so far: CUIInterface:GetUINodeByName (implemented
// by CLuaUI_Interface), which hands a window's nodes to its script as the class of their
// type, and the skeleton widget's methods (CLuaUI_Skeleton).
#pragma once

#include "engine/script/Binding.h"

class CLuaUI_Interface {
public:
    static const eng::script::BindingClass Functions;
};

class CLuaUI_Skeleton {
public:
    static const eng::script::BindingClass Functions;
};
