// The enumerations of the UI framework and the names they carry in definition files: node
// types, anchor and dock types, and the alignment and layout kinds of the widgets. Each
// list below is the one source of an enumeration and its name table.
#pragma once

#include <cstddef>
#include <string>

// A list gives the values in order (the first is 0), each with its name in definition
// files. CARDCORE_UI_ENUM makes of it the enumeration, its Count value, and its name table.
#define CARDCORE_UI_ENUM_VALUE(value, name) value,
#define CARDCORE_UI_ENUM_NAME(value, name) name,
#define CARDCORE_UI_ENUM(Type, List, Count, Names)         \
    enum Type : int { List(CARDCORE_UI_ENUM_VALUE) Count }; \
    inline constexpr const char* Names[Count] = {List(CARDCORE_UI_ENUM_NAME)};

#define CARDCORE_UI_NODE_TYPES(X)               \
    X(UINodeType_Custom, "UICustom")             \
    X(UINodeType_Texture, "UITexture")           \
    X(UINodeType_SpriteButton, "UISpriteButton") \
    X(UINodeType_Text, "UIText")                 \
    X(UINodeType_List, "UIList")                 \
    X(UINodeType_Skeleton, "UISkeleton")         \
    X(UINodeType_Effect, "UIEffect")             \
    X(UINodeType_ActionBtn, "UIActionBtn")       \
    X(UINodeType_NotePad, "UINotePad")           \
    X(UINodeType_FloatPad, "UIFloatPad")
CARDCORE_UI_ENUM(UINodeType, CARDCORE_UI_NODE_TYPES, UINodeType_Count, UINodeTypeName)

#define CARDCORE_UI_ANCHOR_TYPES(X)         \
    X(UIAnchorType_LeftBottom, "LeftBottom") \
    X(UIAnchorType_Center, "Center")
CARDCORE_UI_ENUM(UIAnchorType, CARDCORE_UI_ANCHOR_TYPES, UIAnchorType_Count, UIAnchorTypeName)

// The parent corner from which a node's relative position is measured.
#define CARDCORE_UI_DOCK_TYPES(X)           \
    X(UIDockType_LeftTop, "LeftTop")         \
    X(UIDockType_LeftBottom, "LeftBottom")   \
    X(UIDockType_RightTop, "RightTop")       \
    X(UIDockType_RightBottom, "RightBottom")
CARDCORE_UI_ENUM(UIDockType, CARDCORE_UI_DOCK_TYPES, UIDockType_Count, UIDockTypeName)

// Where a text sits inside its field.
#define CARDCORE_UI_TEXT_DOCK_TYPES(X)    \
    X(TextDock_Center, "Center")           \
    X(TextDock_LeftTop, "LeftTop")         \
    X(TextDock_LeftBottom, "LeftBottom")   \
    X(TextDock_RightTop, "RightTop")       \
    X(TextDock_RightBottom, "RightBottom") \
    X(TextDock_Left, "Left")               \
    X(TextDock_Right, "Right")             \
    X(TextDock_Top, "Top")                 \
    X(TextDock_Bottom, "Bottom")
CARDCORE_UI_ENUM(TextDockType, CARDCORE_UI_TEXT_DOCK_TYPES, TextDock_Count, TextDockTypeName)

#define CARDCORE_UI_LIST_TYPES(X)         \
    X(UIListType_InColumns, "InColumns")   \
    X(UIListType_InRows, "InRows")         \
    X(UIListType_InMatrix, "InMatrix")
CARDCORE_UI_ENUM(UIListType, CARDCORE_UI_LIST_TYPES, UIListType_Count, UIListTypeName)

// Where items sit across a list (and notes across a note pad).
#define CARDCORE_UI_ITEM_DOCK_TYPES(X) \
    X(UIItemDock_Center, "Center")      \
    X(UIItemDock_Left, "Left")          \
    X(UIItemDock_Right, "Right")
CARDCORE_UI_ENUM(UIItemDockType, CARDCORE_UI_ITEM_DOCK_TYPES, UIItemDock_Count, UIItemDockTypeName)

// Where new notes enter a note pad.
#define CARDCORE_UI_PUSH_ALIGNMENTS(X) \
    X(PushAlignment_Up, "Up")           \
    X(PushAlignment_Center, "Center")   \
    X(PushAlignment_Down, "Down")
CARDCORE_UI_ENUM(PushAlignment, CARDCORE_UI_PUSH_ALIGNMENTS, PushAlignment_Count, PushAlignmentName)

#define CARDCORE_UI_TEXT_ALIGNMENTS(X) \
    X(TextAlignment_Left, "Left")       \
    X(TextAlignment_Center, "Center")   \
    X(TextAlignment_Right, "Right")
CARDCORE_UI_ENUM(TextAlignment, CARDCORE_UI_TEXT_ALIGNMENTS, TextAlignment_Count, TextAlignmentName)

#undef CARDCORE_UI_ENUM
#undef CARDCORE_UI_ENUM_NAME
#undef CARDCORE_UI_ENUM_VALUE

namespace cc {

// The position of `name` in a name table, or `fallback` when it is not there.
int EnumFromName(const char* const* names, std::size_t count, const std::string& name, int fallback);
// The name of `value`, or "" outside the table.
const char* EnumName(const char* const* names, std::size_t count, int value);

template <std::size_t N>
int EnumFromName(const char* const (&names)[N], const std::string& name, int fallback) {
    return EnumFromName(names, N, name, fallback);
}
template <std::size_t N>
const char* EnumName(const char* const (&names)[N], int value) {
    return EnumName(names, N, value);
}

}  // namespace cc
