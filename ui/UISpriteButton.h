// CUISpriteButton: a button of three pictures (normal, selected, disabled) in a one-item
// engine menu, which calls the script functions bound to "Activate", "Select" and
// "Unselect". Inside a list the list's menu forwards presses to it instead.
#pragma once

#include <string>

#include "ui/UITouchNode.h"

namespace eng {
class Menu;
class MenuItemSprite;
class Sprite;
}

class CUISpriteButton : public CUILayerTouchNode {
public:
    static CUISpriteButton* create();

    int GetType() const override { return UINodeType_SpriteButton; }
    void CreateNode() override;
    void InitNode() override;
    // InitNode again, and the "Activate" function is dropped (a pooled item is reused).
    void ResetNode() override;
    void UpdateUISize() override;
    void UpdatePriority() override;
    bool IsRespond() const override { return IsEnable(); }
    void OnSelected() override;
    void OnUnselected() override;
    void OnActivate() override;
    void LastFocus() override;
    void SetScriptFunction(const std::string& event, const std::string& function) override;
    void FreeRes() override;
    void ReCreateRes() override;
    void Enable() override;
    void Disable() override;
    bool IsEnable() const override;
    void CopyNodeData(CUIBaseData* data) const override;

    // Each does nothing for the name it already shows; a name that finds nothing leaves
    // an empty picture (and an empty name).
    void SetNormalImage(const char* name);
    void SetSelectImage(const char* name);
    void SetDisableImage(const char* name);
    const std::string& GetNormalImageName() const { return m_strNormal; }
    const std::string& GetSelectImageName() const { return m_strSelect; }
    const std::string& GetDisableImageName() const { return m_strDisable; }
    const std::string& GetScriptFunction(const std::string& event) const;

    eng::MenuItemSprite* GetMenuItem() const { return m_pItem; }
    eng::Menu* GetMenu() const { return m_pMenu; }

protected:
    eng::Layer* TouchLayer() const override;

private:
    enum Slot { kNormal, kSelect, kDisable };
    void SetImage(Slot slot, const char* name);
    void CallScript(const std::string& function) const;

    eng::Menu* m_pMenu = nullptr;           // the visual child
    eng::MenuItemSprite* m_pItem = nullptr;  // the menu's child
    std::string m_strNormal;
    std::string m_strSelect;
    std::string m_strDisable;
    std::string m_strActivate;
    std::string m_strSelectFunction;
    std::string m_strUnselectFunction;
};
