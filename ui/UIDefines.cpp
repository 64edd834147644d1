#include "ui/UIDefines.h"

const char* const UINodeTypeName[UINodeType_Count] = {
    "UICustom", "UITexture",  "UISpriteButton", "UIText",    "UIList",
    "UISkeleton", "UIEffect", "UIActionBtn",    "UINotePad", "UIFloatPad",
};
const char* const UIAnchorTypeName[UIAnchorType_Count] = {"LeftBottom", "Center"};
const char* const UIDockTypeName[UIDockType_Count] = {"LeftTop", "LeftBottom", "RightTop", "RightBottom"};
const char* const TextDockTypeName[TextDock_Count] = {
    "Center", "LeftTop", "LeftBottom", "RightTop", "RightBottom", "Left", "Right", "Top", "Bottom",
};
const char* const UIListTypeName[UIListType_Count] = {"InColumns", "InRows", "InMatrix"};
const char* const UIItemDockTypeName[UIItemDock_Count] = {"Center", "Left", "Right"};
const char* const PushAlignmentName[PushAlignment_Count] = {"Up", "Center", "Down"};
const char* const TextAlignmentName[TextAlignment_Count] = {"Left", "Center", "Right"};

namespace cc {

int EnumFromName(const char* const* names, std::size_t count, const std::string& name, int fallback) {
    for (std::size_t i = 0; i < count; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return fallback;
}

const char* EnumName(const char* const* names, std::size_t count, int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= count) return "";
    return names[value];
}

}  // namespace cc
