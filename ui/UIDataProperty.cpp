/*
 * Passes one value between a data member and the property output or input. The templates in the
 * header pick the overload by the member's type; the row's form then decides where one type has
 * two forms, as with texts and effects. An enumeration also needs the row's name table.
 */
#include "ui/UIDataProperty.h"

#include "ui/UIDefines.h"

namespace cc {

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, bool value) { out.PushValue_Bool(desc.name, value); }

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, int value) {
    out.PushValue_String(desc.name, EnumName(desc.enumNames, desc.enumCount, value));
}

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, float value) { out.PushValue_Float(desc.name, value); }

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, const std::string& value) {
    // PushValue_String keeps the UTF-8 bytes as they are, while PushValue_StringUtf8 converts from
    // GBK. Reading must use the matching pair, GetValue_StringUtf8 and GetValue_String.
    if (desc.form == UIValueForm::Utf8Text) {
        out.PushValue_String(desc.name, value);
    } else {
        out.PushValue_StringUtf8(desc.name, value);
    }
}

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, eng::Vec2 value) { out.PushValue_Pos(desc.name, value); }

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, eng::Size value) {
    out.PushValue_Size(desc.name, value);
}

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, eng::Color3B value) {
    out.PushValue_Color(desc.name, value);
}

void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, const sUITextEffect& value) {
    // Nothing is pushed, so the file has no such property at all.
    if (!value.IsVisible()) return;
    if (desc.form == UIValueForm::Shadow) {
        out.PushValue_Shadow(desc.name, value);
    } else {
        out.PushValue_Outline(desc.name, value);
    }
}

void ReadUIValue(const CUIDataInput& in, const UIValueDesc&, bool& value) { value = in.GetValue_Bool(); }

void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, int& value) {
    // A name missing from the table sets the row's fallback instead of keeping the old value: an
    // unknown "DockType" becomes UIDockType_LeftBottom.
    value = EnumFromName(desc.enumNames, desc.enumCount, in.GetValue_StringUtf8(), desc.enumFallback);
}

void ReadUIValue(const CUIDataInput& in, const UIValueDesc&, float& value) { value = in.GetValue_Float(); }

void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, std::string& value) {
    value = desc.form == UIValueForm::Utf8Text ? in.GetValue_StringUtf8() : in.GetValue_String();
}

void ReadUIValue(const CUIDataInput& in, const UIValueDesc&, eng::Vec2& value) { in.GetValue_Pos(value); }

void ReadUIValue(const CUIDataInput& in, const UIValueDesc&, eng::Size& value) { in.GetValue_Size(value); }

void ReadUIValue(const CUIDataInput& in, const UIValueDesc&, eng::Color3B& value) { in.GetValue_Color(value); }

void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, sUITextEffect& value) {
    // Both effects share one member type, so the row's form alone tells them apart.
    if (desc.form == UIValueForm::Shadow) {
        in.GetValue_Shadow(value);
    } else {
        in.GetValue_Outline(value);
    }
}

}  // namespace cc
