// The parsed definition of one UI node: CUIBaseData with the properties every node type
// has, and one subclass per node type with its own. Each class lists its properties once,
// in file order (UIDataProperty.h); reading, writing and copying follow from that list.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "ui/UIDataProperty.h"
#include "ui/UIDataValue.h"
#include "ui/UIDefines.h"

class CUIBaseData : public eng::Object {
public:
    // Takes the next process-wide data tag.
    CUIBaseData();

    // The node type value; -1 for the base.
    virtual int GetType() const { return -1; }
    virtual void OutputData(CUIDataOutput& out) const;
    // True when the property was one of this class's.
    virtual bool InputData(const CUIDataInput& in);
    // Copies the properties of this type (not the common ones) from data of the same type.
    virtual void CopyTypeFields(const CUIBaseData& from) { (void)from; }

    // The type's name, "" outside the ten types.
    const char* GetTypeName() const;

    // The next data tag of the process (the first is 1).
    static int ApplyTag();

    // The properties every node type has, in file order.
    static cc::UIPropertyTable<CUIBaseData> CommonProperties();

    int m_nTag;
    std::string m_strName;
    int m_nAnchorType = UIAnchorType_LeftBottom;
    int m_nDockType = UIDockType_LeftBottom;
    bool m_bVisible = true;
    bool m_bEnable = true;
    eng::Vec2 m_absolutePos;
    eng::Size m_absoluteSize;
    eng::Vec2 m_relativePos;
    eng::Size m_relativeSize;
    std::vector<int> m_vChildTags;
};

// Implements the operations of the data class `Self` of node type `kType` from its table
// `Self::Properties()`, after the common properties; `Base` is its parent in the class tree.
template <class Self, class Base, int kType>
class CUIDataOfType : public Base {
public:
    int GetType() const override { return kType; }
    void OutputData(CUIDataOutput& out) const override {
        CUIBaseData::OutputData(out);
        cc::WriteUIProperties(self(), Self::Properties(), out);
    }
    bool InputData(const CUIDataInput& in) override {
        return CUIBaseData::InputData(in) || cc::ReadUIProperty(self(), Self::Properties(), in);
    }
    void CopyTypeFields(const CUIBaseData& from) override {
        if (const auto* other = dynamic_cast<const Self*>(&from)) cc::CopyUIProperties(self(), *other, Self::Properties());
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

class CUIData_Custom : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_Custom; }
};

class CUIData_Texture : public CUIDataOfType<CUIData_Texture, CUIBaseData, UINodeType_Texture> {
public:
    static cc::UIPropertyTable<CUIData_Texture> Properties();

    std::string m_strImage;
};

class CUIData_SpriteButton : public CUIDataOfType<CUIData_SpriteButton, CUIBaseData, UINodeType_SpriteButton> {
public:
    static cc::UIPropertyTable<CUIData_SpriteButton> Properties();

    std::string m_strNormalImage;
    std::string m_strSelectImage;
    std::string m_strDisableImage;
};

class CUIData_Text : public CUIDataOfType<CUIData_Text, CUIBaseData, UINodeType_Text> {
public:
    // An outline or shadow is drawn only when its width exceeds this.
    static constexpr float kEffectMinWidth = sUITextEffect::kMinVisibleWidth;

    static cc::UIPropertyTable<CUIData_Text> Properties();

    std::string m_strText;  // UTF-8
    std::string m_strFont = "Arial";
    float m_fFontSize = 24.0f;
    bool m_bReadOnly = true;
    int m_nTextDockType = TextDock_Center;
    eng::Color3B m_textColor{255, 255, 255};
    sUITextEffect m_rim;
    sUITextEffect m_shadow{{255, 255, 255}, 0.0f, -45.0f};
};

// A list carries the picture field of its texture base but neither reads nor writes it.
class CUIData_List : public CUIDataOfType<CUIData_List, CUIData_Texture, UINodeType_List> {
public:
    static cc::UIPropertyTable<CUIData_List> Properties();

    int m_nListType = UIListType_InColumns;
    float m_fItemDist = 0.0f;
    float m_fMatrixItemDist = 0.0f;
    int m_nItemDockType = UIItemDock_Center;
    std::string m_strUIFile;
    std::string m_strSideBarFile;
    std::string m_strSideBarBaseFile;
    float m_fSideBarWidth = 10.0f;
};

class CUIData_Skeleton : public CUIDataOfType<CUIData_Skeleton, CUIBaseData, UINodeType_Skeleton> {
public:
    static cc::UIPropertyTable<CUIData_Skeleton> Properties();

    std::string m_strSkeletonFile;
};

class CUIData_Effect : public CUIDataOfType<CUIData_Effect, CUIBaseData, UINodeType_Effect> {
public:
    static cc::UIPropertyTable<CUIData_Effect> Properties();

    std::string m_strEffectFile;
};

class CUIData_ActionBtn : public CUIDataOfType<CUIData_ActionBtn, CUIBaseData, UINodeType_ActionBtn> {
public:
    static cc::UIPropertyTable<CUIData_ActionBtn> Properties();

    std::string m_strImage;
};

class CUIData_NotePad : public CUIDataOfType<CUIData_NotePad, CUIBaseData, UINodeType_NotePad> {
public:
    static cc::UIPropertyTable<CUIData_NotePad> Properties();
    // Also reads the older "PushUp" flag.
    bool InputData(const CUIDataInput& in) override;

    std::string m_strFont = "Arial";
    float m_fFontSize = 30.0f;
    float m_fNoteOffset = 0.0f;
    int m_nPushAlignment = PushAlignment_Down;
    int m_nTextAlignment = TextAlignment_Center;
    eng::Color3B m_textColor{255, 255, 255};
    std::string m_strSideBarFile;
    std::string m_strSideBarBaseFile;
    float m_fSideBarWidth = 10.0f;
    int m_nItemDockType = UIItemDock_Left;
    // Held in memory only (copied from live widgets), never in the file.
    float m_fDefaultLineWidth = 0.0f;
    eng::Color3B m_lineColor{0, 0, 0};
    eng::Color3B m_shadowColor{0, 0, 0};
};

class CUIData_FloatPad : public CUIDataOfType<CUIData_FloatPad, CUIBaseData, UINodeType_FloatPad> {
public:
    static cc::UIPropertyTable<CUIData_FloatPad> Properties();

    std::string m_strFont = "Arial";
    float m_fFontSize = 30.0f;
    float m_fNoteOffset = 0.0f;
    float m_fFloatSpeed = 50.0f;
    // Held in memory only.
    float m_fDefaultLineWidth = 0.0f;
};

namespace cc {
// A new data object of the node type, or null for a value outside the ten types. The
// caller owns the one count.
CUIBaseData* NewUIData(int type);
}  // namespace cc
