/*
 * Lists the file properties of the node types as tables and creates node data from a type value. A
 * row ties a property name to a member and a value form, and the shared templates walk the rows to
 * write, read and copy, so a new property needs just a member and a row. Writing puts the common
 * rows before the type's own, and reading tries them in that order too. Objects take their tags
 * from one counter, and parents refer to children by tag.
 */
#include "ui/UIData.h"


using namespace cc;

namespace {

// Counting starts at 1, which keeps tags apart from the -1 that the serializer takes as "no
// parent".
int g_lastDataTag = 0;

}  // namespace

// Each table lists the properties in the order they are written. Texts are held in GBK and
// written in UTF-8 (TextProperty), so a file read and written back keeps its bytes whatever
// the characters; the label text alone stays UTF-8 in memory.

// ---------------------------------------------------------------------------
// Common properties

CUIBaseData::CUIBaseData() : m_nTag(ApplyTag()) {}

int CUIBaseData::ApplyTag() { return ++g_lastDataTag; }

// GetType is virtual, so the name is that of the actual class. The serializer writes it and, on
// reading, looks it up in the same name table to choose the class.
const char* CUIBaseData::GetTypeName() const { return EnumName(UINodeTypeName, GetType()); }

UIPropertyTable<CUIBaseData> CUIBaseData::CommonProperties() {
    using D = CUIBaseData;
    // Static, because the returned span only points at the rows. Their order matters for writing
    // alone; reading compares names exactly, so respelling a row leaves that property unread in
    // existing files.
    static const UIProperty<D> table[] = {
        EnumProperty("AnchorType", &D::m_nAnchorType, UIAnchorTypeName, UIAnchorType_LeftBottom),
        EnumProperty("DockType", &D::m_nDockType, UIDockTypeName, UIDockType_LeftBottom),
        BoolProperty("Visible", &D::m_bVisible),
        BoolProperty("Enable", &D::m_bEnable),
        PosProperty("AbsolutePos", &D::m_absolutePos),
        SizeProperty("AbsoluteSize", &D::m_absoluteSize),
        PosProperty("RelativePos", &D::m_relativePos),
        SizeProperty("RelativeSize", &D::m_relativeSize),
    };
    return table;
}

void CUIBaseData::OutputData(CUIDataOutput& out) const { WriteUIProperties(*this, CommonProperties(), out); }

// A subclass tries its own table only when this returns false, so a common name repeated there
// would never be reached in reading.
bool CUIBaseData::InputData(const CUIDataInput& in) { return ReadUIProperty(*this, CommonProperties(), in); }

// ---------------------------------------------------------------------------
// The node types

UIPropertyTable<CUIData_Texture> CUIData_Texture::Properties() {
    static const UIProperty<CUIData_Texture> table[] = {
        TextProperty("Image", &CUIData_Texture::m_strImage),
    };
    return table;
}

UIPropertyTable<CUIData_SpriteButton> CUIData_SpriteButton::Properties() {
    using D = CUIData_SpriteButton;
    static const UIProperty<D> table[] = {
        TextProperty("NormalImage", &D::m_strNormalImage),
        TextProperty("SelelctImage", &D::m_strSelectImage),
        TextProperty("DisableImage", &D::m_strDisableImage),
    };
    return table;
}

UIPropertyTable<CUIData_Text> CUIData_Text::Properties() {
    using D = CUIData_Text;
    // An outline or shadow too thin to draw is not written, so reading the file back leaves the
    // constructor's values in that member, whatever colour it held.
    static const UIProperty<D> table[] = {
        Utf8TextProperty("Text", &D::m_strText),
        TextProperty("Font", &D::m_strFont),
        FloatProperty("FontSize", &D::m_fFontSize),
        BoolProperty("ReadOnly", &D::m_bReadOnly),
        EnumProperty("TextDockType", &D::m_nTextDockType, TextDockTypeName, TextDock_Center),
        ColorProperty("TextColor", &D::m_textColor),
        OutlineProperty("TextRim", &D::m_rim),
        ShadowProperty("TextShadow", &D::m_shadow),
    };
    return table;
}

// Not the texture's "Image": that is no list property.
UIPropertyTable<CUIData_List> CUIData_List::Properties() {
    using D = CUIData_List;
    // CUIDataOfType takes the shared rows straight from CUIBaseData, not from its Base parameter,
    // so the texture's table is not walked for a list: InputData returns false for "Image", and
    // CopyTypeFields leaves m_strImage as it was.
    static const UIProperty<D> table[] = {
        FloatProperty("ItemDist", &D::m_fItemDist),
        FloatProperty("MatrixItemDist", &D::m_fMatrixItemDist),
        EnumProperty("ItemDockType", &D::m_nItemDockType, UIItemDockTypeName, UIItemDock_Center),
        EnumProperty("UIListType", &D::m_nListType, UIListTypeName, UIListType_InColumns),
        TextProperty("UIFile", &D::m_strUIFile),
        TextProperty("SideBarFile", &D::m_strSideBarFile),
        TextProperty("SideBarBaseFile", &D::m_strSideBarBaseFile),
        FloatProperty("SideBarWidth", &D::m_fSideBarWidth),
    };
    return table;
}

UIPropertyTable<CUIData_Skeleton> CUIData_Skeleton::Properties() {
    static const UIProperty<CUIData_Skeleton> table[] = {
        TextProperty("SkeletonFile", &CUIData_Skeleton::m_strSkeletonFile),
    };
    return table;
}

UIPropertyTable<CUIData_Effect> CUIData_Effect::Properties() {
    static const UIProperty<CUIData_Effect> table[] = {
        TextProperty("EffectFile", &CUIData_Effect::m_strEffectFile),
    };
    return table;
}

UIPropertyTable<CUIData_ActionBtn> CUIData_ActionBtn::Properties() {
    static const UIProperty<CUIData_ActionBtn> table[] = {
        TextProperty("Image", &CUIData_ActionBtn::m_strImage),
    };
    return table;
}

UIPropertyTable<CUIData_NotePad> CUIData_NotePad::Properties() {
    using D = CUIData_NotePad;
    // The HeldOnly rows serve CopyTypeFields alone: after a load those members still have their
    // constructor values.
    static const UIProperty<D> table[] = {
        TextProperty("Font", &D::m_strFont),
        FloatProperty("FontSize", &D::m_fFontSize),
        FloatProperty("NoteOffset", &D::m_fNoteOffset),
        EnumProperty("PushAlignment", &D::m_nPushAlignment, PushAlignmentName, PushAlignment_Down),
        EnumProperty("TextAlignment", &D::m_nTextAlignment, TextAlignmentName, TextAlignment_Center),
        ColorProperty("TextColor", &D::m_textColor),
        TextProperty("SideBarFile", &D::m_strSideBarFile),
        TextProperty("SideBarBaseFile", &D::m_strSideBarBaseFile),
        FloatProperty("SideBarWidth", &D::m_fSideBarWidth),
        // The note pad's own default is Left.
        EnumProperty("ItemDockType", &D::m_nItemDockType, UIItemDockTypeName, UIItemDock_Left),
        HeldOnly(&D::m_fDefaultLineWidth),
        HeldOnly(&D::m_lineColor),
        HeldOnly(&D::m_shadowColor),
    };
    return table;
}

bool CUIData_NotePad::InputData(const CUIDataInput& in) {
    if (CUIDataOfType::InputData(in)) return true;
    // The older form of "PushAlignment", read but never written.
    if (in.GetName() != "PushUp") return false;
    // Both forms set the same member, so if a node has both, the later one in the file wins. A
    // true "PushUp" gives PushAlignment_Up, and the next write stores it under "PushAlignment".
    m_nPushAlignment = in.GetValue_Bool() ? PushAlignment_Up : PushAlignment_Down;
    return true;
}

UIPropertyTable<CUIData_FloatPad> CUIData_FloatPad::Properties() {
    using D = CUIData_FloatPad;
    static const UIProperty<D> table[] = {
        TextProperty("Font", &D::m_strFont),
        FloatProperty("FontSize", &D::m_fFontSize),
        FloatProperty("NoteOffset", &D::m_fNoteOffset),
        FloatProperty("FloatSpeed", &D::m_fFloatSpeed),
        HeldOnly(&D::m_fDefaultLineWidth),
    };
    return table;
}

// ---------------------------------------------------------------------------

namespace cc {

CUIBaseData* NewUIData(int type) {
    // A class returned here must report the same value from GetType, since that value names the
    // node in the file and leads back to this switch on reading.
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
        // Also reached with -1, which the serializer passes for a type name it cannot find.
        default: return nullptr;
    }
}

}  // namespace cc
