// The property tables of the UI data classes: one row per property of the definition
// files, naming the member that holds it and the form of its value. Reading, writing and
// copying a node's properties all walk the same rows, so the three cannot disagree.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <variant>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "ui/UIDataValue.h"

namespace cc {

// How a value stands in the file.
enum class UIValueForm {
    Bool,      // "True" / "False"
    Float,     // "%f"
    Text,      // held in GBK, written in UTF-8
    Utf8Text,  // held and written as read
    Enum,      // by its name in a name table
    Pos,       // "x:%f y:%f"
    Size,      // "w:%f h:%f"
    Color,     // "r=%d, g=%d, b=%d"
    Outline,   // colour and width; left out of the file while too thin to draw
    Shadow,    // colour, distance and angle; left out while too short to draw
    HeldOnly,  // not in the file: copied from live widgets only
};

// A row's form with what the value functions need besides the member: the property name
// and, for an enumeration, its name table and the value an unknown name reads as.
struct UIValueDesc {
    const char* name;  // null for HeldOnly
    UIValueForm form;
    const char* const* enumNames = nullptr;
    std::size_t enumCount = 0;
    int enumFallback = 0;
};

// One row of the table of data class `Data`.
template <class Data>
struct UIProperty {
    using Member = std::variant<bool Data::*, int Data::*, float Data::*, std::string Data::*, eng::Vec2 Data::*,
                                eng::Size Data::*, eng::Color3B Data::*, sUITextEffect Data::*>;
    UIValueDesc desc;
    Member member;
};

template <class Data>
using UIPropertyTable = std::span<const UIProperty<Data>>;

// The rows, one maker per form, so that a form always goes with a member of its type.
template <class Data>
constexpr UIProperty<Data> BoolProperty(const char* name, bool Data::*member) {
    return {{name, UIValueForm::Bool}, member};
}
template <class Data>
constexpr UIProperty<Data> FloatProperty(const char* name, float Data::*member) {
    return {{name, UIValueForm::Float}, member};
}
template <class Data>
constexpr UIProperty<Data> TextProperty(const char* name, std::string Data::*member) {
    return {{name, UIValueForm::Text}, member};
}
template <class Data>
constexpr UIProperty<Data> Utf8TextProperty(const char* name, std::string Data::*member) {
    return {{name, UIValueForm::Utf8Text}, member};
}
template <class Data, std::size_t N>
constexpr UIProperty<Data> EnumProperty(const char* name, int Data::*member, const char* const (&names)[N],
                                        int fallback) {
    return {{name, UIValueForm::Enum, names, N, fallback}, member};
}
template <class Data>
constexpr UIProperty<Data> PosProperty(const char* name, eng::Vec2 Data::*member) {
    return {{name, UIValueForm::Pos}, member};
}
template <class Data>
constexpr UIProperty<Data> SizeProperty(const char* name, eng::Size Data::*member) {
    return {{name, UIValueForm::Size}, member};
}
template <class Data>
constexpr UIProperty<Data> ColorProperty(const char* name, eng::Color3B Data::*member) {
    return {{name, UIValueForm::Color}, member};
}
template <class Data>
constexpr UIProperty<Data> OutlineProperty(const char* name, sUITextEffect Data::*member) {
    return {{name, UIValueForm::Outline}, member};
}
template <class Data>
constexpr UIProperty<Data> ShadowProperty(const char* name, sUITextEffect Data::*member) {
    return {{name, UIValueForm::Shadow}, member};
}
template <class Data, class T>
constexpr UIProperty<Data> HeldOnly(T Data::*member) {
    return {{nullptr, UIValueForm::HeldOnly}, member};
}

// Writing and reading one value in its form.
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, bool value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, int value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, float value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, const std::string& value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, eng::Vec2 value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, eng::Size value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, eng::Color3B value);
void WriteUIValue(CUIDataOutput& out, const UIValueDesc& desc, const sUITextEffect& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, bool& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, int& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, float& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, std::string& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, eng::Vec2& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, eng::Size& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, eng::Color3B& value);
void ReadUIValue(const CUIDataInput& in, const UIValueDesc& desc, sUITextEffect& value);

// Pushes the file's properties of the table, in its order.
template <class Data>
void WriteUIProperties(const Data& data, UIPropertyTable<Data> table, CUIDataOutput& out) {
    for (const UIProperty<Data>& row : table) {
        if (row.desc.form == UIValueForm::HeldOnly) continue;
        std::visit([&](auto member) { WriteUIValue(out, row.desc, data.*member); }, row.member);
    }
}

// Reads the property into its member; false when the table has no such property.
template <class Data>
bool ReadUIProperty(Data& data, UIPropertyTable<Data> table, const CUIDataInput& in) {
    for (const UIProperty<Data>& row : table) {
        if (row.desc.form == UIValueForm::HeldOnly || in.GetName() != row.desc.name) continue;
        std::visit([&](auto member) { ReadUIValue(in, row.desc, data.*member); }, row.member);
        return true;
    }
    return false;
}

// Copies every member of the table, those held only in memory too.
template <class Data>
void CopyUIProperties(Data& to, const Data& from, UIPropertyTable<Data> table) {
    for (const UIProperty<Data>& row : table) {
        std::visit([&](auto member) { to.*member = from.*member; }, row.member);
    }
}

}  // namespace cc
