/*
 * Turns a one-item menu into a picture button that runs scripts. CreateNode builds the menu and
 * wires its callbacks to the bound function names; InitNode then fills the three image slots and
 * the enabled state from the data. Image changes by name go through SetImage, which remembers the
 * name shown in each slot. FreeRes empties the slots and ReCreateRes fills them again through
 * InitNode. Forwarded presses come in by OnSelected, OnUnselected and OnActivate and reach the
 * same menu item.
 */
#include "ui/UISpriteButton.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "res/FileName.h"
#include "ui/UIData.h"
#include "ui/UIPicture.h"
#include "ui/UIScriptCalls.h"

CUISpriteButton* CUISpriteButton::create() {
    auto* node = new CUISpriteButton();
    node->autorelease();
    return node;
}

void CUISpriteButton::CreateNode() {
    if (m_pMenu) return;
    // The empty sprite gives the item a normal image to hold until SetImage puts a real one there.
    m_pItem = eng::MenuItemSprite::create(eng::Sprite::create());
    m_pItem->setAnchorPoint({0, 0});
    m_pItem->setPosition(0, 0);
    // The callbacks run scripts that may remove the button: nothing of it is used after.
    m_pItem->setActivateCallback([this](eng::MenuItemSprite*) { CallScript(m_strActivate); });
    m_pItem->setSelectCallback([this](eng::MenuItemSprite*) { CallScript(m_strSelectFunction); });
    m_pItem->setUnselectCallback([this](eng::MenuItemSprite*) { CallScript(m_strUnselectFunction); });
    m_pMenu = eng::Menu::create({m_pItem});
    // The node switches the menu's touch handling as it becomes touchable or not.
    m_pMenu->setTouchEnabled(false);
    m_pMenu->setAnchorPoint({0, 0});
    m_pMenu->setPosition(0, 0);
    SetUINode(m_pMenu);
}

void CUISpriteButton::CallScript(const std::string& function) const {
    if (function.empty()) return;
    // The copy outlives the button: if the script removes it, the member that the parameter refers
    // to is gone while the call is still running.
    const std::string name = function;
    cc::CallUIScriptFunction(name.c_str());
}

void CUISpriteButton::InitNode() {
    if (!m_pMenu) CreateNode();
    if (auto* data = dynamic_cast<CUIData_SpriteButton*>(m_pData)) {
        SetNormalImage(data->m_strNormalImage.c_str());
        SetSelectImage(data->m_strSelectImage.c_str());
        SetDisableImage(data->m_strDisableImage.c_str());
        // The item and the base flag are set together, because IsEnable reads the item once there
        // is one and the flag is only the base class's record.
        m_pItem->setEnabled(data->m_bEnable);
        m_bEnable = data->m_bEnable;
    }
    m_pItem->setAnchorPoint({0, 0});
    m_pItem->setContentSize(GetAbsoluteSize());
    CUINode::InitNode();
}

void CUISpriteButton::ResetNode() {
    InitNode();
    m_strActivate.clear();
}

void CUISpriteButton::UpdateUISize() {
    if (!m_pItem) return;
    for (eng::Node* image : {m_pItem->normalImage(), m_pItem->selectedImage(), m_pItem->disabledImage()})
        TransformNodeSize(image);
    m_pItem->setContentSize(GetAbsoluteSize());
}

void CUISpriteButton::SetImage(Slot slot, const char* name) {
    if (!m_pItem) CreateNode();
    std::string& stored = slot == kNormal ? m_strNormal : slot == kSelect ? m_strSelect : m_strDisable;
    // Names are compared as fileBaseName gives them, so two names it reduces to the same text
    // count as one picture and the second call does nothing. A null name counts as empty.
    const std::string wanted = name ? cc::fileBaseName(name) : std::string();
    if (wanted == stored) return;
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setName(GetUIName());
    if (cc::ShowPicture(sprite, name)) {
        stored = wanted;
        TransformNodeSize(sprite);
    } else {
        // Forgetting the name lets a later call with the same one try again instead of stopping at
        // the comparison above.
        stored.clear();
    }
    // The new sprite goes in even when no picture was found, so the slot does not go on showing
    // the old one.
    switch (slot) {
        case kNormal: m_pItem->setNormalImage(sprite); break;
        case kSelect: m_pItem->setSelectedImage(sprite); break;
        case kDisable: m_pItem->setDisabledImage(sprite); break;
    }
    m_pItem->setContentSize(GetAbsoluteSize());
}

void CUISpriteButton::SetNormalImage(const char* name) { SetImage(kNormal, name); }
void CUISpriteButton::SetSelectImage(const char* name) { SetImage(kSelect, name); }
void CUISpriteButton::SetDisableImage(const char* name) { SetImage(kDisable, name); }

void CUISpriteButton::UpdatePriority() {
    if (m_pMenu) m_pMenu->setHandlerPriority(GetPriority());
}

void CUISpriteButton::OnSelected() {
    if (m_pItem) m_pItem->selected();
}

void CUISpriteButton::OnUnselected() {
    if (m_pItem) m_pItem->unselected();
}

void CUISpriteButton::OnActivate() {
    if (m_pItem) m_pItem->activate();
}

void CUISpriteButton::LastFocus() { OnUnselected(); }

// Event names must match exactly; an unknown one changes nothing. An empty function unbinds the
// event, since CallScript skips empty names.
void CUISpriteButton::SetScriptFunction(const std::string& event, const std::string& function) {
    if (event == "Activate")
        m_strActivate = function;
    else if (event == "Select")
        m_strSelectFunction = function;
    else if (event == "Unselect")
        m_strUnselectFunction = function;
}

const std::string& CUISpriteButton::GetScriptFunction(const std::string& event) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    if (event == "Activate") return m_strActivate;
    if (event == "Select") return m_strSelectFunction;
    if (event == "Unselect") return m_strUnselectFunction;
    return kNone;
}

void CUISpriteButton::FreeRes() {
    if (!m_pItem) return;
    for (Slot slot : {kNormal, kSelect, kDisable}) {
        eng::Sprite* empty = eng::Sprite::create();
        if (slot == kNormal) m_pItem->setNormalImage(empty);
        if (slot == kSelect) m_pItem->setSelectedImage(empty);
        if (slot == kDisable) m_pItem->setDisabledImage(empty);
    }
    // The names must go with the pictures: otherwise SetImage, called by InitNode from
    // ReCreateRes, would find the name unchanged and leave the slot blank.
    m_strNormal.clear();
    m_strSelect.clear();
    m_strDisable.clear();
    m_pItem->setContentSize(GetAbsoluteSize());
}

void CUISpriteButton::ReCreateRes() { InitNode(); }

eng::Layer* CUISpriteButton::TouchLayer() const { return m_pMenu; }

void CUISpriteButton::Enable() {
    if (m_pItem) m_pItem->setEnabled(true);
    CUINode::Enable();
}

void CUISpriteButton::Disable() {
    if (m_pItem) m_pItem->setEnabled(false);
    CUINode::Disable();
}

bool CUISpriteButton::IsEnable() const { return m_pItem ? m_pItem->isEnabled() : CUINode::IsEnable(); }

void CUISpriteButton::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    // A true result ends the copy here, so the button's current names do not overwrite the data's.
    if (CopyTypeFieldsBeforeInit(data)) return;
    if (auto* button = dynamic_cast<CUIData_SpriteButton*>(data)) {
        button->m_strNormalImage = m_strNormal;
        button->m_strSelectImage = m_strSelect;
        button->m_strDisableImage = m_strDisable;
    }
}

