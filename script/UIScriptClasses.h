// The script class names of the UI interface and node classes, as bound functions take and
// return them.
#pragma once

#include "engine/script/Binding.h"
#include "ui/UIInterface.h"
#include "ui/UINode.h"
#include "ui/UIWidgets.h"

#define CARDCORE_UI_SCRIPT_CLASS(Class)             \
    template <>                                     \
    struct eng::script::ScriptClass<Class> {        \
        static constexpr const char* name = #Class; \
    };

CARDCORE_UI_SCRIPT_CLASS(CUIInterface)
CARDCORE_UI_SCRIPT_CLASS(CUINode)
CARDCORE_UI_SCRIPT_CLASS(CUITexture)
CARDCORE_UI_SCRIPT_CLASS(CUISpriteButton)
CARDCORE_UI_SCRIPT_CLASS(CUIText)
CARDCORE_UI_SCRIPT_CLASS(CUIList)
CARDCORE_UI_SCRIPT_CLASS(CUIEffect)
CARDCORE_UI_SCRIPT_CLASS(CUISkeleton)
CARDCORE_UI_SCRIPT_CLASS(CUICustom)
CARDCORE_UI_SCRIPT_CLASS(CUIActionBtn)
CARDCORE_UI_SCRIPT_CLASS(CUINotePad)
CARDCORE_UI_SCRIPT_CLASS(CUIFloatPad)

#undef CARDCORE_UI_SCRIPT_CLASS
