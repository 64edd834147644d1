// The enumerations of the UI framework and the names they carry in definition files: node
// types, anchor and dock types, and the alignment and layout kinds of the widgets. Each
// name table is the one source for reading and writing those names.
#pragma once

#include <cstddef>
#include <string>

enum UINodeType : int {
    UINodeType_Custom = 0,
    UINodeType_Texture = 1,
    UINodeType_SpriteButton = 2,
    UINodeType_Text = 3,
    UINodeType_List = 4,
    UINodeType_Skeleton = 5,
    UINodeType_Effect = 6,
    UINodeType_ActionBtn = 7,
    UINodeType_NotePad = 8,
    UINodeType_FloatPad = 9,
    UINodeType_Count = 10,
};

enum UIAnchorType : int {
    UIAnchorType_LeftBottom = 0,
    UIAnchorType_Center = 1,
    UIAnchorType_Count = 2,
};

// The parent corner from which a node's relative position is measured.
enum UIDockType : int {
    UIDockType_LeftTop = 0,
    UIDockType_LeftBottom = 1,
    UIDockType_RightTop = 2,
    UIDockType_RightBottom = 3,
    UIDockType_Count = 4,
};

// Where a text sits inside its field.
enum TextDockType : int {
    TextDock_Center = 0,
    TextDock_LeftTop = 1,
    TextDock_LeftBottom = 2,
    TextDock_RightTop = 3,
    TextDock_RightBottom = 4,
    TextDock_Left = 5,
    TextDock_Right = 6,
    TextDock_Top = 7,
    TextDock_Bottom = 8,
    TextDock_Count = 9,
};

enum UIListType : int {
    UIListType_InColumns = 0,
    UIListType_InRows = 1,
    UIListType_InMatrix = 2,
    UIListType_Count = 3,
};

// Where items sit across a list (and notes across a note pad).
enum UIItemDockType : int {
    UIItemDock_Center = 0,
    UIItemDock_Left = 1,
    UIItemDock_Right = 2,
    UIItemDock_Count = 3,
};

// Where new notes enter a note pad.
enum PushAlignment : int {
    PushAlignment_Up = 0,
    PushAlignment_Center = 1,
    PushAlignment_Down = 2,
    PushAlignment_Count = 3,
};

enum TextAlignment : int {
    TextAlignment_Left = 0,
    TextAlignment_Center = 1,
    TextAlignment_Right = 2,
    TextAlignment_Count = 3,
};

extern const char* const UINodeTypeName[UINodeType_Count];
extern const char* const UIAnchorTypeName[UIAnchorType_Count];
extern const char* const UIDockTypeName[UIDockType_Count];
extern const char* const TextDockTypeName[TextDock_Count];
extern const char* const UIListTypeName[UIListType_Count];
extern const char* const UIItemDockTypeName[UIItemDock_Count];
extern const char* const PushAlignmentName[PushAlignment_Count];
extern const char* const TextAlignmentName[TextAlignment_Count];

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
