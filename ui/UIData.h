// The parsed definition of one UI node: CUIBaseData with the properties every node type
// has, and one subclass per node type with its own properties. Each reads its properties
// from a definition file (InputData) and writes them back in file order (OutputData).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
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

class CUIData_Custom : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_Custom; }
};

class CUIData_Texture : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_Texture; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

    std::string m_strImage;
};

class CUIData_SpriteButton : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_SpriteButton; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

    std::string m_strNormalImage;
    std::string m_strSelectImage;
    std::string m_strDisableImage;
};

class CUIData_Text : public CUIBaseData {
public:
    // An outline or shadow is drawn only when its width exceeds this.
    static constexpr float kEffectMinWidth = 1.0f + 0.00001f;

    int GetType() const override { return UINodeType_Text; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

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
class CUIData_List : public CUIData_Texture {
public:
    int GetType() const override { return UINodeType_List; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

    int m_nListType = UIListType_InColumns;
    float m_fItemDist = 0.0f;
    float m_fMatrixItemDist = 0.0f;
    int m_nItemDockType = UIItemDock_Center;
    std::string m_strUIFile;
    std::string m_strSideBarFile;
    std::string m_strSideBarBaseFile;
    float m_fSideBarWidth = 10.0f;
};

class CUIData_Skeleton : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_Skeleton; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

    std::string m_strSkeletonFile;
};

class CUIData_Effect : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_Effect; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

    std::string m_strEffectFile;
};

class CUIData_ActionBtn : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_ActionBtn; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

    std::string m_strImage;
};

class CUIData_NotePad : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_NotePad; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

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

class CUIData_FloatPad : public CUIBaseData {
public:
    int GetType() const override { return UINodeType_FloatPad; }
    void OutputData(CUIDataOutput& out) const override;
    bool InputData(const CUIDataInput& in) override;
    void CopyTypeFields(const CUIBaseData& from) override;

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
