#include "ui/UIWidgets.h"

namespace {

template <class T>
T* createNode() {
    T* node = new T();
    node->autorelease();
    return node;
}

}  // namespace

CUICustom* CUICustom::create() { return createNode<CUICustom>(); }
CUITexture* CUITexture::create() { return createNode<CUITexture>(); }
CUISpriteButton* CUISpriteButton::create() { return createNode<CUISpriteButton>(); }
CUIText* CUIText::create() { return createNode<CUIText>(); }
CUIList* CUIList::create() { return createNode<CUIList>(); }
CUIEffect* CUIEffect::create() { return createNode<CUIEffect>(); }
CUIActionBtn* CUIActionBtn::create() { return createNode<CUIActionBtn>(); }
CUINotePad* CUINotePad::create() { return createNode<CUINotePad>(); }
CUIFloatPad* CUIFloatPad::create() { return createNode<CUIFloatPad>(); }

void CUITexture::SetProgress(float progress) {
    if (!(progress >= 0 && progress <= 1)) return;  // NaN too
    m_fProgress = progress;
}

namespace cc {

CUINode* CreateUINodeOfType(int type) {
    switch (type) {
        case UINodeType_Custom: return CUICustom::create();
        case UINodeType_Texture: return CUITexture::create();
        case UINodeType_SpriteButton: return CUISpriteButton::create();
        case UINodeType_Text: return CUIText::create();
        case UINodeType_List: return CUIList::create();
        case UINodeType_Skeleton: return CUISkeleton::create();
        case UINodeType_Effect: return CUIEffect::create();
        case UINodeType_ActionBtn: return CUIActionBtn::create();
        case UINodeType_NotePad: return CUINotePad::create();
        case UINodeType_FloatPad: return CUIFloatPad::create();
        default: return nullptr;
    }
}

}  // namespace cc
