#include "ui/UIData.h"

namespace {

int g_lastDataTag = 0;

// Property names of the definition files.
namespace prop {
constexpr const char* kAnchorType = "AnchorType";
constexpr const char* kDockType = "DockType";
constexpr const char* kVisible = "Visible";
constexpr const char* kEnable = "Enable";
constexpr const char* kAbsolutePos = "AbsolutePos";
constexpr const char* kAbsoluteSize = "AbsoluteSize";
constexpr const char* kRelativePos = "RelativePos";
constexpr const char* kRelativeSize = "RelativeSize";
constexpr const char* kImage = "Image";
constexpr const char* kNormalImage = "NormalImage";
constexpr const char* kSelectImage = "SelelctImage";
constexpr const char* kDisableImage = "DisableImage";
constexpr const char* kText = "Text";
constexpr const char* kFont = "Font";
constexpr const char* kFontSize = "FontSize";
constexpr const char* kReadOnly = "ReadOnly";
constexpr const char* kTextDockType = "TextDockType";
constexpr const char* kTextColor = "TextColor";
constexpr const char* kTextRim = "TextRim";
constexpr const char* kTextShadow = "TextShadow";
constexpr const char* kListType = "UIListType";
constexpr const char* kItemDist = "ItemDist";
constexpr const char* kMatrixItemDist = "MatrixItemDist";
constexpr const char* kItemDockType = "ItemDockType";
constexpr const char* kUIFile = "UIFile";
constexpr const char* kSideBarFile = "SideBarFile";
constexpr const char* kSideBarBaseFile = "SideBarBaseFile";
constexpr const char* kSideBarWidth = "SideBarWidth";
constexpr const char* kSkeletonFile = "SkeletonFile";
constexpr const char* kEffectFile = "EffectFile";
constexpr const char* kNoteOffset = "NoteOffset";
constexpr const char* kPushAlignment = "PushAlignment";
constexpr const char* kPushUp = "PushUp";
constexpr const char* kTextAlignment = "TextAlignment";
constexpr const char* kFloatSpeed = "FloatSpeed";
}  // namespace prop

// Texts are held in GBK and written in UTF-8, so a file read and written back keeps its
// bytes whatever the characters.
void pushText(CUIDataOutput& out, const char* name, const std::string& value) { out.PushValue_StringUtf8(name, value); }

template <class T>
const T* sameType(const CUIBaseData& from) {
    return dynamic_cast<const T*>(&from);
}

}  // namespace

// ---------------------------------------------------------------------------
// Common properties

CUIBaseData::CUIBaseData() : m_nTag(ApplyTag()) {}

int CUIBaseData::ApplyTag() { return ++g_lastDataTag; }

const char* CUIBaseData::GetTypeName() const { return cc::EnumName(UINodeTypeName, GetType()); }

void CUIBaseData::OutputData(CUIDataOutput& out) const {
    out.PushValue_String(prop::kAnchorType, cc::EnumName(UIAnchorTypeName, m_nAnchorType));
    out.PushValue_String(prop::kDockType, cc::EnumName(UIDockTypeName, m_nDockType));
    out.PushValue_Bool(prop::kVisible, m_bVisible);
    out.PushValue_Bool(prop::kEnable, m_bEnable);
    out.PushValue_Pos(prop::kAbsolutePos, m_absolutePos);
    out.PushValue_Size(prop::kAbsoluteSize, m_absoluteSize);
    out.PushValue_Pos(prop::kRelativePos, m_relativePos);
    out.PushValue_Size(prop::kRelativeSize, m_relativeSize);
}

bool CUIBaseData::InputData(const CUIDataInput& in) {
    const std::string& name = in.GetName();
    if (name == prop::kAnchorType) {
        m_nAnchorType = cc::EnumFromName(UIAnchorTypeName, in.GetValue_StringUtf8(), UIAnchorType_LeftBottom);
    } else if (name == prop::kDockType) {
        m_nDockType = cc::EnumFromName(UIDockTypeName, in.GetValue_StringUtf8(), UIDockType_LeftBottom);
    } else if (name == prop::kVisible) {
        m_bVisible = in.GetValue_Bool();
    } else if (name == prop::kEnable) {
        m_bEnable = in.GetValue_Bool();
    } else if (name == prop::kAbsolutePos) {
        in.GetValue_Pos(m_absolutePos);
    } else if (name == prop::kAbsoluteSize) {
        in.GetValue_Size(m_absoluteSize);
    } else if (name == prop::kRelativePos) {
        in.GetValue_Pos(m_relativePos);
    } else if (name == prop::kRelativeSize) {
        in.GetValue_Size(m_relativeSize);
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Texture

void CUIData_Texture::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kImage, m_strImage);
}

bool CUIData_Texture::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    if (in.GetName() != prop::kImage) return false;
    m_strImage = in.GetValue_String();
    return true;
}

void CUIData_Texture::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_Texture>(from)) m_strImage = other->m_strImage;
}

// ---------------------------------------------------------------------------
// Sprite button

void CUIData_SpriteButton::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kNormalImage, m_strNormalImage);
    pushText(out, prop::kSelectImage, m_strSelectImage);
    pushText(out, prop::kDisableImage, m_strDisableImage);
}

bool CUIData_SpriteButton::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    const std::string& name = in.GetName();
    if (name == prop::kNormalImage) {
        m_strNormalImage = in.GetValue_String();
    } else if (name == prop::kSelectImage) {
        m_strSelectImage = in.GetValue_String();
    } else if (name == prop::kDisableImage) {
        m_strDisableImage = in.GetValue_String();
    } else {
        return false;
    }
    return true;
}

void CUIData_SpriteButton::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_SpriteButton>(from)) {
        m_strNormalImage = other->m_strNormalImage;
        m_strSelectImage = other->m_strSelectImage;
        m_strDisableImage = other->m_strDisableImage;
    }
}

// ---------------------------------------------------------------------------
// Text

void CUIData_Text::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    out.PushValue_String(prop::kText, m_strText);
    pushText(out, prop::kFont, m_strFont);
    out.PushValue_Float(prop::kFontSize, m_fFontSize);
    out.PushValue_Bool(prop::kReadOnly, m_bReadOnly);
    out.PushValue_String(prop::kTextDockType, cc::EnumName(TextDockTypeName, m_nTextDockType));
    out.PushValue_Color(prop::kTextColor, m_textColor);
    if (m_rim.width > kEffectMinWidth) out.PushValue_Outline(prop::kTextRim, m_rim);
    if (m_shadow.width > kEffectMinWidth) out.PushValue_Shadow(prop::kTextShadow, m_shadow);
}

bool CUIData_Text::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    const std::string& name = in.GetName();
    if (name == prop::kText) {
        m_strText = in.GetValue_StringUtf8();
    } else if (name == prop::kFont) {
        m_strFont = in.GetValue_String();
    } else if (name == prop::kFontSize) {
        m_fFontSize = in.GetValue_Float();
    } else if (name == prop::kReadOnly) {
        m_bReadOnly = in.GetValue_Bool();
    } else if (name == prop::kTextDockType) {
        m_nTextDockType = cc::EnumFromName(TextDockTypeName, in.GetValue_StringUtf8(), TextDock_Center);
    } else if (name == prop::kTextColor) {
        in.GetValue_Color(m_textColor);
    } else if (name == prop::kTextRim) {
        in.GetValue_Outline(m_rim);
    } else if (name == prop::kTextShadow) {
        in.GetValue_Shadow(m_shadow);
    } else {
        return false;
    }
    return true;
}

void CUIData_Text::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_Text>(from)) {
        m_strText = other->m_strText;
        m_strFont = other->m_strFont;
        m_fFontSize = other->m_fFontSize;
        m_bReadOnly = other->m_bReadOnly;
        m_nTextDockType = other->m_nTextDockType;
        m_textColor = other->m_textColor;
        m_rim = other->m_rim;
        m_shadow = other->m_shadow;
    }
}

// ---------------------------------------------------------------------------
// List

void CUIData_List::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    out.PushValue_Float(prop::kItemDist, m_fItemDist);
    out.PushValue_Float(prop::kMatrixItemDist, m_fMatrixItemDist);
    out.PushValue_String(prop::kItemDockType, cc::EnumName(UIItemDockTypeName, m_nItemDockType));
    out.PushValue_String(prop::kListType, cc::EnumName(UIListTypeName, m_nListType));
    pushText(out, prop::kUIFile, m_strUIFile);
    pushText(out, prop::kSideBarFile, m_strSideBarFile);
    pushText(out, prop::kSideBarBaseFile, m_strSideBarBaseFile);
    out.PushValue_Float(prop::kSideBarWidth, m_fSideBarWidth);
}

bool CUIData_List::InputData(const CUIDataInput& in) {
    // The texture's "Image" is not a list property.
    if (CUIBaseData::InputData(in)) return true;
    const std::string& name = in.GetName();
    if (name == prop::kListType) {
        m_nListType = cc::EnumFromName(UIListTypeName, in.GetValue_StringUtf8(), UIListType_InColumns);
    } else if (name == prop::kItemDist) {
        m_fItemDist = in.GetValue_Float();
    } else if (name == prop::kMatrixItemDist) {
        m_fMatrixItemDist = in.GetValue_Float();
    } else if (name == prop::kItemDockType) {
        m_nItemDockType = cc::EnumFromName(UIItemDockTypeName, in.GetValue_StringUtf8(), UIItemDock_Center);
    } else if (name == prop::kUIFile) {
        m_strUIFile = in.GetValue_String();
    } else if (name == prop::kSideBarFile) {
        m_strSideBarFile = in.GetValue_String();
    } else if (name == prop::kSideBarBaseFile) {
        m_strSideBarBaseFile = in.GetValue_String();
    } else if (name == prop::kSideBarWidth) {
        m_fSideBarWidth = in.GetValue_Float();
    } else {
        return false;
    }
    return true;
}

void CUIData_List::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_List>(from)) {
        m_nListType = other->m_nListType;
        m_fItemDist = other->m_fItemDist;
        m_fMatrixItemDist = other->m_fMatrixItemDist;
        m_nItemDockType = other->m_nItemDockType;
        m_strUIFile = other->m_strUIFile;
        m_strSideBarFile = other->m_strSideBarFile;
        m_strSideBarBaseFile = other->m_strSideBarBaseFile;
        m_fSideBarWidth = other->m_fSideBarWidth;
    }
}

// ---------------------------------------------------------------------------
// Skeleton, effect, action button

void CUIData_Skeleton::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kSkeletonFile, m_strSkeletonFile);
}

bool CUIData_Skeleton::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    if (in.GetName() != prop::kSkeletonFile) return false;
    m_strSkeletonFile = in.GetValue_String();
    return true;
}

void CUIData_Skeleton::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_Skeleton>(from)) m_strSkeletonFile = other->m_strSkeletonFile;
}

void CUIData_Effect::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kEffectFile, m_strEffectFile);
}

bool CUIData_Effect::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    if (in.GetName() != prop::kEffectFile) return false;
    m_strEffectFile = in.GetValue_String();
    return true;
}

void CUIData_Effect::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_Effect>(from)) m_strEffectFile = other->m_strEffectFile;
}

void CUIData_ActionBtn::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kImage, m_strImage);
}

bool CUIData_ActionBtn::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    if (in.GetName() != prop::kImage) return false;
    m_strImage = in.GetValue_String();
    return true;
}

void CUIData_ActionBtn::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_ActionBtn>(from)) m_strImage = other->m_strImage;
}

// ---------------------------------------------------------------------------
// Note pad

void CUIData_NotePad::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kFont, m_strFont);
    out.PushValue_Float(prop::kFontSize, m_fFontSize);
    out.PushValue_Float(prop::kNoteOffset, m_fNoteOffset);
    out.PushValue_String(prop::kPushAlignment, cc::EnumName(PushAlignmentName, m_nPushAlignment));
    out.PushValue_String(prop::kTextAlignment, cc::EnumName(TextAlignmentName, m_nTextAlignment));
    out.PushValue_Color(prop::kTextColor, m_textColor);
    pushText(out, prop::kSideBarFile, m_strSideBarFile);
    pushText(out, prop::kSideBarBaseFile, m_strSideBarBaseFile);
    out.PushValue_Float(prop::kSideBarWidth, m_fSideBarWidth);
    out.PushValue_String(prop::kItemDockType, cc::EnumName(UIItemDockTypeName, m_nItemDockType));
}

bool CUIData_NotePad::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    const std::string& name = in.GetName();
    if (name == prop::kFont) {
        m_strFont = in.GetValue_String();
    } else if (name == prop::kFontSize) {
        m_fFontSize = in.GetValue_Float();
    } else if (name == prop::kNoteOffset) {
        m_fNoteOffset = in.GetValue_Float();
    } else if (name == prop::kPushAlignment) {
        m_nPushAlignment = cc::EnumFromName(PushAlignmentName, in.GetValue_StringUtf8(), PushAlignment_Down);
    } else if (name == prop::kPushUp) {
        m_nPushAlignment = in.GetValue_Bool() ? PushAlignment_Up : PushAlignment_Down;
    } else if (name == prop::kTextAlignment) {
        m_nTextAlignment = cc::EnumFromName(TextAlignmentName, in.GetValue_StringUtf8(), TextAlignment_Center);
    } else if (name == prop::kTextColor) {
        in.GetValue_Color(m_textColor);
    } else if (name == prop::kSideBarFile) {
        m_strSideBarFile = in.GetValue_String();
    } else if (name == prop::kSideBarBaseFile) {
        m_strSideBarBaseFile = in.GetValue_String();
    } else if (name == prop::kSideBarWidth) {
        m_fSideBarWidth = in.GetValue_Float();
    } else if (name == prop::kItemDockType) {
        // The note pad's own default is Left.
        m_nItemDockType = cc::EnumFromName(UIItemDockTypeName, in.GetValue_StringUtf8(), UIItemDock_Left);
    } else {
        return false;
    }
    return true;
}

void CUIData_NotePad::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_NotePad>(from)) {
        m_strFont = other->m_strFont;
        m_fFontSize = other->m_fFontSize;
        m_fNoteOffset = other->m_fNoteOffset;
        m_nPushAlignment = other->m_nPushAlignment;
        m_nTextAlignment = other->m_nTextAlignment;
        m_textColor = other->m_textColor;
        m_strSideBarFile = other->m_strSideBarFile;
        m_strSideBarBaseFile = other->m_strSideBarBaseFile;
        m_fSideBarWidth = other->m_fSideBarWidth;
        m_nItemDockType = other->m_nItemDockType;
        m_fDefaultLineWidth = other->m_fDefaultLineWidth;
        m_lineColor = other->m_lineColor;
        m_shadowColor = other->m_shadowColor;
    }
}

// ---------------------------------------------------------------------------
// Float pad

void CUIData_FloatPad::OutputData(CUIDataOutput& out) const {
    CUIBaseData::OutputData(out);
    pushText(out, prop::kFont, m_strFont);
    out.PushValue_Float(prop::kFontSize, m_fFontSize);
    out.PushValue_Float(prop::kNoteOffset, m_fNoteOffset);
    out.PushValue_Float(prop::kFloatSpeed, m_fFloatSpeed);
}

bool CUIData_FloatPad::InputData(const CUIDataInput& in) {
    if (CUIBaseData::InputData(in)) return true;
    const std::string& name = in.GetName();
    if (name == prop::kFont) {
        m_strFont = in.GetValue_String();
    } else if (name == prop::kFontSize) {
        m_fFontSize = in.GetValue_Float();
    } else if (name == prop::kNoteOffset) {
        m_fNoteOffset = in.GetValue_Float();
    } else if (name == prop::kFloatSpeed) {
        m_fFloatSpeed = in.GetValue_Float();
    } else {
        return false;
    }
    return true;
}

void CUIData_FloatPad::CopyTypeFields(const CUIBaseData& from) {
    if (const auto* other = sameType<CUIData_FloatPad>(from)) {
        m_strFont = other->m_strFont;
        m_fFontSize = other->m_fFontSize;
        m_fNoteOffset = other->m_fNoteOffset;
        m_fFloatSpeed = other->m_fFloatSpeed;
        m_fDefaultLineWidth = other->m_fDefaultLineWidth;
    }
}

// ---------------------------------------------------------------------------

namespace cc {

CUIBaseData* NewUIData(int type) {
    switch (type) {
        case UINodeType_Custom: return new CUIData_Custom();
        case UINodeType_Texture: return new CUIData_Texture();
        case UINodeType_SpriteButton: return new CUIData_SpriteButton();
        case UINodeType_Text: return new CUIData_Text();
        case UINodeType_List: return new CUIData_List();
        case UINodeType_Skeleton: return new CUIData_Skeleton();
        case UINodeType_Effect: return new CUIData_Effect();
        case UINodeType_ActionBtn: return new CUIData_ActionBtn();
        case UINodeType_NotePad: return new CUIData_NotePad();
        case UINodeType_FloatPad: return new CUIData_FloatPad();
        default: return nullptr;
    }
}

}  // namespace cc
