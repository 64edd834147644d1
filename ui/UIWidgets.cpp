/*
 * Turns a numeric node type into a new widget by passing it to the create function of the matching
 * class.
 */
#include "ui/UIWidgets.h"

namespace {

template <class T>
T* createNode() {
    // The creator's reference goes to the autorelease pool, so a caller that wants to keep the
    // node must retain it or add it to a parent.
    T* node = new T();
    node->autorelease();
    return node;
}

}  // namespace

CUICustom* CUICustom::create() { return createNode<CUICustom>(); }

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
