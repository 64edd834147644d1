// The ten node types of the definition files. CUICustom is a plain container and CUISkeleton
// (UISkeleton.h) shows a skeleton. The other eight are, for now, containers that keep their
// definition data: they report their type, and export writes their own properties back from
// that data.
#pragma once

#include <string>

#include "ui/UIData.h"
#include "ui/UINode.h"
#include "ui/UISkeleton.h"

class CUICustom : public CUINode {
public:
    static CUICustom* create();
    int GetType() const override { return UINodeType_Custom; }
};

// A node of the type that keeps the definition data it was built from.
template <int kType>
class CUIDataKeepingNode : public CUINode {
public:
    int GetType() const override { return kType; }
    void CopyNodeData(CUIBaseData* data) const override {
        CUINode::CopyNodeData(data);
        if (data && m_pData) data->CopyTypeFields(*m_pData);
    }
};

#define CARDCORE_UI_WIDGET(Class, Type)                         \
    class Class : public CUIDataKeepingNode<Type> {             \
    public:                                                     \
        static Class* create();                                 \
    };

CARDCORE_UI_WIDGET(CUISpriteButton, UINodeType_SpriteButton)
CARDCORE_UI_WIDGET(CUIList, UINodeType_List)
CARDCORE_UI_WIDGET(CUIEffect, UINodeType_Effect)
CARDCORE_UI_WIDGET(CUIActionBtn, UINodeType_ActionBtn)
CARDCORE_UI_WIDGET(CUINotePad, UINodeType_NotePad)
CARDCORE_UI_WIDGET(CUIFloatPad, UINodeType_FloatPad)

#undef CARDCORE_UI_WIDGET

// The picture widget. Its progress (0-1) is kept; a value outside 0-1 is ignored.
class CUITexture : public CUIDataKeepingNode<UINodeType_Texture> {
public:
    static CUITexture* create();
    virtual void SetProgress(float progress);
    float GetProgress() const { return m_fProgress; }

private:
    float m_fProgress = 0;
};

// The text widget. Its text is kept ("" when none).
class CUIText : public CUIDataKeepingNode<UINodeType_Text> {
public:
    static CUIText* create();
    virtual void SetText(const std::string& text) { m_strText = text; }
    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strText;
};

namespace cc {
// A new node of the type (autoreleased), or null for a value outside the ten types.
CUINode* CreateUINodeOfType(int type);
}  // namespace cc
