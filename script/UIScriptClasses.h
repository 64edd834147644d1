// The script class names of the UI interface and node classes, as bound functions take and
// return them.
#pragma once

#include "engine/script/Binding.h"
#include "ui/UIInterface.h"
#include "ui/UINode.h"
#include "ui/UIWidgets.h"

// Every UI script class with the native class of its script base, in registration order (a
// base before the classes on it). The C++ interface is a node (not a layer), so its script
// base is the node class too: an interface handed to a function that takes a layer would be
// read as one.
#define CARDCORE_UI_SCRIPT_CLASSES(X) \
    X(CUIInterface, eng::Node)        \
    X(CUINode, eng::Node)             \
    X(CUITexture, CUINode)            \
    X(CUISpriteButton, CUINode)       \
    X(CUIText, CUINode)               \
    X(CUIList, CUINode)               \
    X(CUIEffect, CUINode)             \
    X(CUISkeleton, CUINode)           \
    X(CUICustom, CUINode)             \
    X(CUIActionBtn, CUINode)          \
    X(CUINotePad, CUINode)            \
    X(CUIFloatPad, CUINode)

// The script class of each, named as the native class.
#define CARDCORE_UI_SCRIPT_CLASS(Class, Base)       \
    template <>                                     \
    struct eng::script::ScriptClass<Class> {        \
        static constexpr const char* name = #Class; \
    };
CARDCORE_UI_SCRIPT_CLASSES(CARDCORE_UI_SCRIPT_CLASS)
#undef CARDCORE_UI_SCRIPT_CLASS
