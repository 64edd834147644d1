// CUIInterface: the root of one interface (a window or a list item): its nodes by tag, roots
// and names, the exclusive level its widgets report, the nodes' resource life cycle as it
// enters and leaves the scene, and its top node drawn a second time above all.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

class CUINode;
class CUIInterfaceData;

class CUIInterface : public eng::Node, public eng::ColorOpacity {
public:
    // An empty interface, autoreleased.
    static CUIInterface* create();
    CUIInterface() = default;
    ~CUIInterface() override;

    // --- node table ---
    CUINode* GetUINodeByTag(int tag) const;
    int GetUINodeNum() const { return static_cast<int>(m_mapNodes.size()); }
    // Retains the node under its tag; false when the tag is taken or the node is null.
    bool RegisterUINode(CUINode* node);
    void UnregisterUINode(int tag);
    const eng::RefMap<int, CUINode>& GetUINodes() const { return m_mapNodes; }

    // --- tree ---
    void AddRootUINode(CUINode* node);
    // Adds the node under the UI node of `parentTag`, or as a root when there is none.
    void AddUINode(CUINode* node, int parentTag);
    // Moves a node under another parent (a root when that tag is unknown). False when the
    // tag is unknown or the new parent lies inside the node itself.
    bool InsertUINode(int tag, int newParentTag);
    // Removes a node; without `removeChildren` its UI children move to its parent first.
    void RemoveUINode(int tag, bool removeChildren);
    // Every node goes; nodes added later are initialised again when the interface is shown.
    void RemoveAllUINode();
    const std::set<int>& GetRootTags() const { return m_setRootTags; }
    bool IsRootUINode(int tag) const { return m_setRootTags.count(tag) != 0; }

    // --- names ---
    // Rebuilt from the node table: the first node with a name keeps it, a later one is
    // reported in a "Lua Error" box.
    void InitNodeNameMap();
    int GetNodeTagByName(const std::string& name) const;

    // --- node life cycle ---
    // Once per interface: InitNode on every node not yet initialised.
    void InitChildUINode();
    void ResetChildUINode();
    void FreeAllUINodeRes();
    // Skeleton and effect nodes only.
    void FreeSpecialUINodeRes();
    void ReCreateUINodeRes();

    // --- touch ---
    void SetExclusiveLevel(int level);
    int GetExclusiveLevel() const { return m_nExclusiveLevel; }
    void SetForbidTouch(bool forbid);
    void SetPriority(int priority);
    int GetPriority() const { return m_nPriority; }
    // The tag of the node hit by a world point among the root nodes, topmost first, or -1.
    int RectContainsPoint(eng::Vec2 worldPoint) const;

    // --- export ---
    // New definition data (autoreleased) describing the live nodes.
    CUIInterfaceData* ExportUIInterfaceData() const;

    // --- settings ---
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    eng::Size GetPlatformSize() const { return m_platformSize; }
    void SetPlatformSize(eng::Size size) { m_platformSize = size; }
    bool IsFreeAllOnExit() const { return m_bFreeAllOnExit; }
    void SetFreeAllOnExit(bool on) { m_bFreeAllOnExit = on; }
    int GetTopNodeTag() const { return m_nTopNodeTag; }
    void SetTopNodeTag(int tag) { m_nTopNodeTag = tag; }
    bool IsChildNodeInited() const { return m_bChildNodeInited; }

    // --- colour protocol: passed on to every node of the table ---
    void setOpacity(uint8_t opacity) override;
    void setColor(eng::Color3B color) override;
    void setOpacityModifyRGB(bool on) override;

    // --- engine node overrides ---
    // The content size of the first root node, (0, 0) without roots.
    eng::Size getContentSize() const override;
    void onEnter() override;
    void onExit() override;
    void visit(eng::DrawContext& context) override;

private:
    // Drops the node and its UI descendants from the tables.
    void UnregisterSubtree(CUINode* node);
    // Whether `tag` names `node` or one of its UI descendants.
    bool IsInSubtree(const CUINode* node, int tag) const;
    // Detaches a node from its UI parent's child list (or the roots) and the engine tree,
    // keeping it alive for the caller.
    void DetachUINode(CUINode* node);
    // Attaches a detached node under the parent of the tag, or as a root.
    void AttachUINode(CUINode* node, int parentTag);
    void DrawTopNode(eng::DrawContext& context);

    int m_nExclusiveLevel = 0;
    eng::RefMap<int, CUINode> m_mapNodes;
    std::set<int> m_setRootTags;
    std::map<std::string, int> m_mapNames;
    int m_nTopNodeTag = -1;
    bool m_bChildNodeInited = false;
    bool m_bFreeAllOnExit = false;
    int m_nPriority = 0;
    std::string m_strName;
    eng::Size m_platformSize;
};
