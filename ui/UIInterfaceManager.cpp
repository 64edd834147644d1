/*
 * Builds live interfaces from cached definition data and keeps them in two stores. Named
 * interfaces exist once each and stay until RemoveAllUI; list items are pooled by definition name
 * and reused once nobody but the pool holds them. Both are filled by InitUIInterfaceWithData,
 * which creates the node tree recursively and then the name map. A separate registry finds nodes
 * by tag across interfaces.
 */
#include "ui/UIInterfaceManager.h"

#include "engine/res/FileUtils.h"
#include "ui/UIDataCache.h"
#include "ui/UIInterface.h"
#include "ui/UINode.h"
#include "ui/UIWidgets.h"

namespace {
CUIInterfaceManager* g_interfaceManager = nullptr;
}

CUIInterfaceManager* CUIInterfaceManager::sharedManager() {
    if (!g_interfaceManager) g_interfaceManager = new CUIInterfaceManager();
    return g_interfaceManager;
}

CUIInterfaceManager* CUIInterfaceManager::existingManager() { return g_interfaceManager; }

void CUIInterfaceManager::purgeManager() {
    if (!g_interfaceManager) return;
    CUIInterfaceManager* manager = g_interfaceManager;
    // Nodes may leave the registry while the interfaces go: keep the manager reachable.
    manager->ReleaseMenuChildNode();
    manager->RemoveAllUI();
    // Cleared before the release, so existingManager returns null while the manager itself is
    // going.
    g_interfaceManager = nullptr;
    manager->release();
}

// ---------------------------------------------------------------------------
// Interfaces

CUIInterface* CUIInterfaceManager::LoadUIInterface(const std::string& file) {
    const std::string name = cc::UIFileBaseName(file);
    // The base name is the key, so a second load returns the live interface without reading the
    // file, and files with equal base names in different folders share one interface.
    if (CUIInterface* existing = GetUIInterface(name)) return existing;
    const std::string path = eng::FileUtils::shared()->fullPathFromRelativePath(file);
    CUIInterfaceData* data = CUIDataCache::sharedDataCache()->ReadUIInterfaceData(path);
    if (!data) return nullptr;
    CUIInterface* ui = CreateUIInterface(name);
    ui->SetPlatformSize(data->GetPlatformSize());
    InitUIInterfaceWithData(ui, data);
    return ui;
}

CUIInterface* CUIInterfaceManager::GetUIInterface(const std::string& name) const { return m_mapInterfaces.at(name); }

CUIInterface* CUIInterfaceManager::CreateUIInterface(const std::string& name) {
    if (CUIInterface* existing = GetUIInterface(name)) return existing;
    CUIInterface* ui = CUIInterface::create();
    ui->SetName(name);
    m_mapInterfaces.insert(name, ui);
    return ui;
}

void CUIInterfaceManager::RemoveAllUI() { m_mapInterfaces.clear(); }

void CUIInterfaceManager::RebuildUIInterface(CUIInterface* ui, CUIInterfaceData* data) {
    if (!ui || !data) return;
    // InitUIInterfaceWithData overwrites the name with that of the data; the old one is put back
    // afterwards because the interface is still stored under it.
    const std::string name = ui->GetName();
    ui->RemoveAllUINode();
    ui->SetPlatformSize(data->GetPlatformSize());
    InitUIInterfaceWithData(ui, data);
    ui->SetName(name);
}

void CUIInterfaceManager::InitUIInterfaceWithData(CUIInterface* ui, CUIInterfaceData* data) {
    if (!ui || !data) return;
    ui->SetName(data->GetName());
    for (int tag : data->GetRootTags()) InitUINodeWithData(ui, data, tag, -1);
    // Needs the complete node table, hence after the last root.
    ui->InitNodeNameMap();
}

CUINode* CUIInterfaceManager::InitUINodeWithData(CUIInterface* ui, CUIInterfaceData* data, int dataTag,
                                                 int parentTag) {
    CUIBaseData* nodeData = data->GetUIDataByTag(dataTag);
    // Missing data or a type that yields no node ends this branch: its children are not created
    // either.
    if (!nodeData) return nullptr;
    CUINode* node = CreateUINodeWithUIData(nodeData->GetType());
    if (!node) return nullptr;
    // The node joins the interface and its parent before it receives its data and is created.
    ui->AddUINode(node, parentTag);
    node->InitData(nodeData);
    node->CreateNode();
    // Children are looked up by data tag but attached by the live tag of the new node.
    for (int child : nodeData->m_vChildTags) InitUINodeWithData(ui, data, child, node->getTag());
    return node;
}

CUINode* CUIInterfaceManager::CreateUINodeWithUIData(int type) { return cc::CreateUINodeOfType(type); }

// ---------------------------------------------------------------------------
// Registry

bool CUIInterfaceManager::RegisterUINode(CUINode* node) {
    if (!node) return false;
    // The first node under a tag stays; a second one is refused with false.
    return m_mapRegistry.emplace(node->getTag(), node).second;
}

void CUIInterfaceManager::UnregisterUINode(int tag) { m_mapRegistry.erase(tag); }

CUINode* CUIInterfaceManager::GetRegisterUINodeByTag(int tag) const {
    auto it = m_mapRegistry.find(tag);
    return it == m_mapRegistry.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// Item pool

CUIInterface* CUIInterfaceManager::CreateMenuChildNode(const std::string& file) {
    const std::string path = eng::FileUtils::shared()->fullPathFromRelativePath(file);
    CUIInterfaceData* data = CUIDataCache::sharedDataCache()->ReadUIInterfaceData(path);
    if (!data) return nullptr;
    if (CUIInterface* free = GetFreeMenuChildNode(data->GetName())) {
        free->ResetChildUINode();
        return free;
    }
    // Created with one reference; pushBack adds the pool's and release drops the first, leaving 1.
    // The item therefore counts as free until the caller retains it, and a second call before that
    // returns the same item. An autoreleased one would read 2 until its pending release.
    auto* item = new CUIInterface();
    item->SetPlatformSize(data->GetPlatformSize());
    InitUIInterfaceWithData(item, data);
    m_mapItemPool[data->GetName()].pushBack(item);
    item->release();
    return item;
}

void CUIInterfaceManager::AddMenuChildNode(CUIInterface* item) {
    if (item) m_mapItemPool[item->GetName()].pushBack(item);
}

CUIInterface* CUIInterfaceManager::GetFreeMenuChildNode(const std::string& name) const {
    auto it = m_mapItemPool.find(name);
    if (it == m_mapItemPool.end()) return nullptr;
    for (CUIInterface* item : it->second) {
        // A count of 1 is the pool's own reference, so no parent or other holder uses the item.
        if (item->retainCount() == 1) return item;
    }
    return nullptr;
}

void CUIInterfaceManager::RemoveUnusedMenuChildNode() {
    for (auto& [name, items] : m_mapItemPool) {
        // Runs from the back so that an erase does not shift the entries still to be checked:
        // three items are visited as 2, 1, 0, and an empty list not at all.
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i]->retainCount() == 1) items.erase(i);
        }
    }
}

void CUIInterfaceManager::RemoveMenuChildNodes(const std::string& name) { m_mapItemPool.erase(name); }

void CUIInterfaceManager::RemoveAllMenuChildNode() {
    for (auto& [name, items] : m_mapItemPool) items.clear();
}

void CUIInterfaceManager::ReleaseMenuChildNode() {
    // The pool member is already empty when the items are released at the end of the scope, so a
    // call back into the manager from there does not meet a half-destroyed pool.
    std::map<std::string, eng::RefVector<CUIInterface>> pool;
    pool.swap(m_mapItemPool);
}

std::size_t CUIInterfaceManager::GetMenuChildNodeNum(const std::string& name) const {
    auto it = m_mapItemPool.find(name);
    // Counts items in use as well as free ones.
    return it == m_mapItemPool.end() ? 0 : it->second.size();
}
