// CUIInterfaceManager: builds interfaces from cached definitions and keeps them by name, the
// registry of UI nodes in the running scene, and the pool of list item interfaces (an item
// held by the pool alone, reference count 1, is free to be handed out again).
#pragma once

#include <map>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"

class CUIInterface;
class CUIInterfaceData;
class CUINode;

class CUIInterfaceManager : public eng::Object {
public:
    static CUIInterfaceManager* sharedManager();
    static void purgeManager();
    // The manager when it exists; never creates it.
    static CUIInterfaceManager* existingManager();

    // The interface of the file's base name, loaded and built on first use.
    CUIInterface* LoadUIInterface(const std::string& file);
    CUIInterface* GetUIInterface(const std::string& name) const;
    // The existing interface of that name, or a new empty one under it.
    CUIInterface* CreateUIInterface(const std::string& name);
    void RemoveAllUI();

    // Names the interface after the data and builds its root nodes and their subtrees.
    void InitUIInterfaceWithData(CUIInterface* ui, CUIInterfaceData* data);
    // Builds the interface again from other data, in place: its nodes go, the data's are
    // built (scripts keep the interface, not its old nodes). The interface keeps its name.
    void RebuildUIInterface(CUIInterface* ui, CUIInterfaceData* data);
    // Builds the node of one data entry under `parentTag`, then its children; the node.
    CUINode* InitUINodeWithData(CUIInterface* ui, CUIInterfaceData* data, int dataTag, int parentTag);
    // A new node of the type (autoreleased), or null.
    CUINode* CreateUINodeWithUIData(int type);

    // The registry of nodes in the running scene (not retained: a node leaves it as it
    // leaves the scene).
    bool RegisterUINode(CUINode* node);
    void UnregisterUINode(int tag);
    CUINode* GetRegisterUINodeByTag(int tag) const;
    std::size_t GetRegisterUINodeNum() const { return m_mapRegistry.size(); }

    // --- item pool ---
    // A free pooled item of the file's definition, reset, or a new one added to the pool.
    // The pool's count is the item's only one: the caller retains it (a list adds it).
    CUIInterface* CreateMenuChildNode(const std::string& file);
    void AddMenuChildNode(CUIInterface* item);
    // The first item of that definition that only the pool holds, or null.
    CUIInterface* GetFreeMenuChildNode(const std::string& name) const;
    void RemoveUnusedMenuChildNode();
    // The pool lets go of every item of that definition (one read afresh): items in lists
    // stay there until removed, and the next item asked for is built anew.
    void RemoveMenuChildNodes(const std::string& name);
    void RemoveAllMenuChildNode();
    void ReleaseMenuChildNode();
    std::size_t GetMenuChildNodeNum(const std::string& name) const;

private:
    CUIInterfaceManager() = default;

    eng::RefMap<std::string, CUIInterface> m_mapInterfaces;
    std::map<int, CUINode*> m_mapRegistry;
    std::map<std::string, eng::RefVector<CUIInterface>> m_mapItemPool;
};
