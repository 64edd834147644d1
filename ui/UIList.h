// CUIList: the list widget. A scrolling menu of item interfaces taken from the interface
// manager's pool, a scroll indicator beside it, optional clipping to the node's rectangle,
// and page turns that call the script functions bound to "OnLeft" and "OnRight".
#pragma once

#include <string>

#include "ui/UITouchNode.h"

class CCSideBar;
class CUIInterface;
class CUIMenu;

class CUIList : public CUILayerTouchNode {
public:
    static CUIList* create();
    ~CUIList() override;

    int GetType() const override { return UINodeType_List; }
    void CreateNode() override;
    void InitNode() override;
    // Sizes the indicator and the menu and places every item again.
    void UpdateUISize() override;
    bool IsRespond() const override { return IsEnable(); }
    void SetScriptFunction(const std::string& event, const std::string& function) override;
    void FreeRes() override;
    void ReCreateRes() override;
    void UpdateSideBar(float position, float range) override;
    void CopyNodeData(CUIBaseData* data) const override;
    void setOpacity(uint8_t opacity) override;
    // Gives the items back to the pool when the remove-items-on-exit flag is set.
    void onExit() override;
    // Clipped to the node's rectangle while the clip flag is on.
    void visit(eng::DrawContext& context) override;

    // --- items ---
    // An item of that definition file from the pool, appended (a file that does not load
    // gives an empty item, as it gives an empty window).
    CUIInterface* AddListItemWithUIFile(const std::string& file);
    int GetItemNum() const;
    // Null outside 0 .. count - 1.
    CUIInterface* GetItem(int index) const;
    void RemoveItem(int index);
    // Frees the items' resources and gives them back to the pool.
    void RemoveAllItem();
    bool GetItemIndexInRegion(int& first, int& count) const;
    void UpdateAllItemPos();
    void StopInertiaMove();
    void SetGestureHorizontalEnable(bool on);
    void RecoverPos();
    bool HasListFilled() const;
    // kind "Distance" or "Speed"; false (and 0) for another kind.
    bool SetTurnPageThreshold(const std::string& kind, float value);
    bool GetTurnPageThreshold(const std::string& kind, float& value) const;
    // Both ignore null and "".
    void SetSideBarFile(const char* name);
    void SetSideBarBaseFile(const char* name);

    // --- layout ---
    void SetItemDist(float gap);
    float GetItemDist() const { return m_fItemDist; }
    void SetListType(int type);
    int GetListType() const { return m_nListType; }
    void SetItemDockType(int type);
    int GetItemDockType() const { return m_nItemDockType; }
    void SetViewCut(bool on);
    bool IsViewCut() const { return m_bClip; }
    void SetRemoveItemsOnExit(bool on) { m_bRemoveItemsOnExit = on; }

    CUIMenu* GetMenu() const { return m_pMenu; }
    CCSideBar* GetSideBar() const { return m_pSideBar; }

protected:
    eng::Layer* TouchLayer() const override;

private:
    CUIMenu* m_pMenu = nullptr;       // the visual child
    CCSideBar* m_pSideBar = nullptr;  // a child
    int m_nListType = UIListType_InColumns;
    float m_fItemDist = 0;
    float m_fMatrixItemDist = 0;
    float m_fSideBarWidth = 10;
    int m_nItemDockType = UIItemDock_Center;
    std::string m_strSideBarFile;
    std::string m_strSideBarBaseFile;
    bool m_bRemoveItemsOnExit = true;
    bool m_bClip = false;
};
