#include "ui/UIDataProperty.h"

#include "ui/UIDefines.h"

namespace cc {

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, bool value) { out.PushValue_Bool(spec.name, value); }

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, int value) {
    out.PushValue_String(spec.name, EnumName(spec.enumNames, spec.enumCount, value));
}

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, float value) { out.PushValue_Float(spec.name, value); }

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, const std::string& value) {
    if (spec.form == UIValueForm::Utf8Text) {
        out.PushValue_String(spec.name, value);
    } else {
        out.PushValue_StringUtf8(spec.name, value);
    }
}

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, eng::Vec2 value) { out.PushValue_Pos(spec.name, value); }

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, eng::Size value) {
    out.PushValue_Size(spec.name, value);
}

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, eng::Color3B value) {
    out.PushValue_Color(spec.name, value);
}

void WriteUIValue(CUIDataOutput& out, const UIValueSpec& spec, const sUITextEffect& value) {
    if (!value.IsVisible()) return;
    if (spec.form == UIValueForm::Shadow) {
        out.PushValue_Shadow(spec.name, value);
    } else {
        out.PushValue_Outline(spec.name, value);
    }
}

void ReadUIValue(const CUIDataInput& in, const UIValueSpec&, bool& value) { value = in.GetValue_Bool(); }

void ReadUIValue(const CUIDataInput& in, const UIValueSpec& spec, int& value) {
    value = EnumFromName(spec.enumNames, spec.enumCount, in.GetValue_StringUtf8(), spec.enumFallback);
}

void ReadUIValue(const CUIDataInput& in, const UIValueSpec&, float& value) { value = in.GetValue_Float(); }

void ReadUIValue(const CUIDataInput& in, const UIValueSpec& spec, std::string& value) {
    value = spec.form == UIValueForm::Utf8Text ? in.GetValue_StringUtf8() : in.GetValue_String();
}

void ReadUIValue(const CUIDataInput& in, const UIValueSpec&, eng::Vec2& value) { in.GetValue_Pos(value); }

void ReadUIValue(const CUIDataInput& in, const UIValueSpec&, eng::Size& value) { in.GetValue_Size(value); }

void ReadUIValue(const CUIDataInput& in, const UIValueSpec&, eng::Color3B& value) { in.GetValue_Color(value); }

void ReadUIValue(const CUIDataInput& in, const UIValueSpec& spec, sUITextEffect& value) {
    if (spec.form == UIValueForm::Shadow) {
        in.GetValue_Shadow(value);
    } else {
        in.GetValue_Outline(value);
    }
}

}  // namespace cc
