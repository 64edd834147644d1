/*
 * Joins a scrolling menu and a scroll indicator into one widget. CreateNode builds both together,
 * so a test of m_pMenu covers the bar as well; setters that need the menu build it on demand,
 * while queries and removals without one give empty results or do nothing. Layout settings live in
 * the list's fields and reach the children through UpdateUISize. Items go from the manager's pool
 * to the menu, and the menu's scrolling comes back through UpdateSideBar.
 */
#include "ui/UIList.h"

#include "engine/render/DrawContext.h"
#include "ui/SideBar.h"
#include "ui/UIData.h"
#include "ui/UIInterface.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIMenu.h"
#include "ui/UIScrolling.h"

CUIList* CUIList::create() {
    auto* node = new CUIList();
    node->autorelease();
    return node;
}

CUIList::~CUIList() = default;

void CUIList::CreateNode() {
    if (m_pMenu) return;
    m_pMenu = CUIMenu::UIMenu();
    m_pMenu->setName(GetUIName());
    // The node switches the menu's touch handling as it becomes touchable or not.
    m_pMenu->setTouchEnabled(false);
    SetUINode(m_pMenu);
    m_pSideBar = CCSideBar::create("", "", m_fSideBarWidth, GetAbsoluteSize().height);
    addChild(m_pSideBar);
}

void CUIList::InitNode() {
    if (!m_pMenu) CreateNode();
    if (auto* data = dynamic_cast<CUIData_List*>(m_pData)) {
        // The files go through the setters because those also hand the texture to the bar; an
        // empty name in the data leaves the current one.
        SetSideBarFile(data->m_strSideBarFile.c_str());
        SetSideBarBaseFile(data->m_strSideBarBaseFile.c_str());
        // Assigned directly: SetListType and the like would lay out every item again for each
        // value. The menu sees the new values at the next UpdateUISize.
        m_nListType = data->m_nListType;
        m_fItemDist = data->m_fItemDist;
        m_fMatrixItemDist = data->m_fMatrixItemDist;
        m_nItemDockType = data->m_nItemDockType;
        m_fSideBarWidth = data->m_fSideBarWidth;
    }
    CUINode::InitNode();
}

void CUIList::UpdateUISize() {
    if (!m_pMenu) return;
    const eng::Size size = GetAbsoluteSize();
    m_pSideBar->setAllSize(m_fSideBarWidth, size.height, true);
    // The bar stands flush with the right edge: a width of 300 and a bar of 10 put it at x 290.
    m_pSideBar->setPosition(size.width - m_fSideBarWidth, 0);
    m_pMenu->SetItemDockType(m_nItemDockType);
    m_pMenu->SetItemDist(m_fItemDist);
    m_pMenu->SetMatrixItemDist(m_fMatrixItemDist);
    m_pMenu->SetListType(m_nListType);
    m_pMenu->SetMenuSize(size);
    // Comes last, since placing the items reads the size, type, dock and gaps handed over above.
    m_pMenu->UpdateAllItemPos();
}

void CUIList::SetScriptFunction(const std::string& event, const std::string& function) {
    if (!m_pMenu) CreateNode();
    if (event == "OnLeft")
        m_pMenu->SetScriptFunctionOnLeft(function);
    else if (event == "OnRight")
        m_pMenu->SetScriptFunctionOnRight(function);
}

CUIInterface* CUIList::AddListItemWithUIFile(const std::string& file) {
    if (!m_pMenu) CreateNode();
    CUIInterface* item = CUIInterfaceManager::sharedManager()->CreateMenuChildNode(file);
    // The menu's reference is what marks the item as taken; if adding fails, the pool alone still
    // holds it and may hand it out again.
    if (!item || m_pMenu->AddUIItem(item) == -1) return nullptr;
    return item;
}

int CUIList::GetItemNum() const { return m_pMenu ? m_pMenu->GetUIItemNum() : 0; }

CUIInterface* CUIList::GetItem(int index) const { return m_pMenu ? m_pMenu->GetUIItem(index) : nullptr; }

void CUIList::RemoveItem(int index) {
    if (m_pMenu) m_pMenu->RemoveItemByIndex(index);
}

void CUIList::RemoveAllItem() {
    if (!m_pMenu) return;
    // Must precede the removal: the menu frees resources by walking its item list, which
    // RemoveAllItem empties.
    m_pMenu->FreeRes();
    m_pMenu->RemoveAllItem();
}

bool CUIList::GetItemIndexInRegion(int& first, int& count) const {
    if (!m_pMenu) {
        first = -1;
        count = 0;
        return false;
    }
    return m_pMenu->GetItemIndexInRegion(first, count);
}

void CUIList::UpdateAllItemPos() {
    if (m_pMenu) m_pMenu->UpdateAllItemPos();
}

void CUIList::StopInertiaMove() {
    if (m_pMenu) m_pMenu->StopInertiaMove();
}

void CUIList::SetGestureHorizontalEnable(bool on) {
    if (!m_pMenu) CreateNode();
    m_pMenu->SetGestureHorizontalEnable(on);
}

void CUIList::RecoverPos() {
    if (m_pMenu) m_pMenu->RecoverPosY();
}

bool CUIList::HasListFilled() const { return m_pMenu && m_pMenu->HasListFilled(); }

bool CUIList::SetTurnPageThreshold(const std::string& kind, float value) {
    if (!m_pMenu) CreateNode();
    if (kind == "Distance")
        m_pMenu->SetTurnPageDistance(value);
    else if (kind == "Speed")
        m_pMenu->SetTurnPageSpeed(value);
    else
        return false;
    return true;
}

bool CUIList::GetTurnPageThreshold(const std::string& kind, float& value) const {
    value = 0;
    if (!m_pMenu) return false;
    if (kind == "Distance")
        value = m_pMenu->GetTurnPageDistance();
    else if (kind == "Speed")
        value = m_pMenu->GetTurnPageSpeed();
    else
        return false;
    return true;
}

void CUIList::SetSideBarFile(const char* name) {
    if (!name || !*name) return;
    if (!m_pMenu) CreateNode();
    // Kept besides the bar's texture so that CopyNodeData can write the name out.
    m_strSideBarFile = name;
    m_pSideBar->setBarTexture(name);
}

void CUIList::SetSideBarBaseFile(const char* name) {
    if (!name || !*name) return;
    if (!m_pMenu) CreateNode();
    m_strSideBarBaseFile = name;
    m_pSideBar->setBaseTexture(name);
}

void CUIList::SetItemDist(float gap) {
    m_fItemDist = gap;
    UpdateUISize();
}

void CUIList::SetListType(int type) {
    // A value outside the enum, such as -1, falls back to columns.
    m_nListType = type >= 0 && type < UIListType_Count ? type : int(UIListType_InColumns);
    UpdateUISize();
}

void CUIList::SetItemDockType(int type) {
    m_nItemDockType = type >= 0 && type < UIItemDock_Count ? type : int(UIItemDock_Center);
    UpdateUISize();
}

void CUIList::SetViewCut(bool on) {
    m_bClip = on;
    if (!m_pMenu) CreateNode();
    // Clipping in visit hides what lies outside; culling spares the menu from visiting those
    // items. Both follow the one flag.
    m_pMenu->SetCullToView(on);
}

void CUIList::FreeRes() {
    if (m_pMenu) m_pMenu->FreeRes();
}

void CUIList::ReCreateRes() {
    if (m_pMenu) m_pMenu->ReCreateRes();
}

void CUIList::UpdateSideBar(float position, float range) {
    // Tests the bar itself, since CreateNode attaches the menu before the bar exists.
    if (m_pSideBar) m_pSideBar->updateBar(position, range);
}

void CUIList::setOpacity(uint8_t opacity) {
    CUINode::setOpacity(opacity);
    if (m_pMenu) m_pMenu->setOpacity(opacity);
}

eng::Layer* CUIList::TouchLayer() const { return m_pMenu; }

void CUIList::onExit() {
    CUILayerTouchNode::onExit();
    if (m_bRemoveItemsOnExit) RemoveAllItem();
}

void CUIList::visit(eng::DrawContext& context) {
    if (!m_bClip || !isVisible()) {
        CUILayerTouchNode::visit(context);
        return;
    }
    // A named local, so the clip lasts until the children have been visited.
    cc::ScissorScope clip(context, *this, GetAbsoluteSize());
    CUILayerTouchNode::visit(context);
}

void CUIList::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    auto* list = dynamic_cast<CUIData_List*>(data);
    if (!list) return;
    list->m_nListType = m_nListType;
    list->m_fItemDist = m_fItemDist;
    list->m_fMatrixItemDist = m_fMatrixItemDist;
    list->m_nItemDockType = m_nItemDockType;
    list->m_strSideBarFile = m_strSideBarFile;
    list->m_strSideBarBaseFile = m_strSideBarBaseFile;
    list->m_fSideBarWidth = m_fSideBarWidth;
    // The list has no field for this file name, so it comes from the data it was built from;
    // without such data the target keeps its own.
    if (auto* own = dynamic_cast<CUIData_List*>(m_pData)) list->m_strUIFile = own->m_strUIFile;
}
