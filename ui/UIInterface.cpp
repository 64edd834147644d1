/*
 * Holds a tree of UI nodes twice over: as engine children for drawing, and as tags in a node
 * table, a root set and each node's child tags. Adding, moving and removing a node must change
 * both sides together, which is the work of AttachUINode, DetachUINode and RemoveUINode. Settings
 * such as priority and colour go flat to every node of the table rather than down the tree.
 * Entering the scene initialises the nodes once and then restores freed resources; leaving it
 * frees some or all of them. Walks that call into nodes run over a retained copy of the table.
 */
#include "ui/UIInterface.h"

#include <cstdio>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/ui/MessageBox.h"
#include "ui/UIInterfaceData.h"
#include "ui/UINode.h"

namespace {

// The nodes of the table, retained for a walk during which the table may change.
eng::RefVector<CUINode> snapshot(const eng::RefMap<int, CUINode>& nodes) {
    eng::RefVector<CUINode> copy;
    for (const auto& entry : nodes) copy.pushBack(entry.second);
    return copy;
}

// current · nodeToParent of each engine node from just below `top` down to `at`, the
// farthest first, as a visit down that chain multiplies them.
void multiplyDownFrom(eng::DrawContext& context, const eng::Node* top, const eng::Node* at) {
    // For a chain top > A > B with `at` = B this multiplies A, then B. `top` must be an ancestor
    // of `at` or `at` itself, otherwise the walk up runs into a null parent; DrawTopNode checks
    // this before calling.
    if (at == top) return;
    multiplyDownFrom(context, top, at->getParent());
    context.multiply(at->nodeToParent());
}

}  // namespace

CUIInterface* CUIInterface::create() {
    auto* ui = new CUIInterface();
    ui->autorelease();
    return ui;
}

CUIInterface::~CUIInterface() {
    for (const auto& entry : m_mapNodes) {
        // A node retained elsewhere can outlive the interface, so its back pointer is cleared, but
        // not when it already points to another interface.
        if (entry.second->m_pInterface == this) entry.second->m_pInterface = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Node table

CUINode* CUIInterface::GetUINodeByTag(int tag) const { return m_mapNodes.at(tag); }

bool CUIInterface::RegisterUINode(CUINode* node) {
    if (!node || m_mapNodes.at(node->getTag())) return false;
    // The order matters when a node changes interface: this table retains it before the old one
    // lets go, and m_pInterface already points here, so the old interface's UnregisterUINode does
    // not reset it.
    m_mapNodes.insert(node->getTag(), node);
    CUIInterface* old = node->m_pInterface;
    node->m_pInterface = this;
    if (old && old != this) old->UnregisterUINode(node->getTag());
    return true;
}

void CUIInterface::UnregisterUINode(int tag) {
    CUINode* node = m_mapNodes.at(tag);
    if (!node) return;
    // The back pointer is handled before the erase, which may drop the last reference to the node.
    if (node->m_pInterface == this) node->m_pInterface = nullptr;
    m_mapNodes.erase(tag);
}

// ---------------------------------------------------------------------------
// Tree

void CUIInterface::AddRootUINode(CUINode* node) {
    if (!node) return;
    m_setRootTags.insert(node->getTag());
    addChild(node);
}

void CUIInterface::AddUINode(CUINode* node, int parentTag) {
    if (!node) return;
    node->SetParentTag(parentTag);
    node->SetUIInterface(this);
    node->setAnchorPoint({0, 0});
    AttachUINode(node, parentTag);
}

void CUIInterface::AttachUINode(CUINode* node, int parentTag) {
    // A tag of -1, an unknown tag and the node's own tag all end in the root branch, which also
    // resets the stored parent tag to -1.
    CUINode* parent = parentTag == -1 ? nullptr : GetUINodeByTag(parentTag);
    if (parent && parent != node) {
        node->SetParentTag(parentTag);
        parent->AddUINodeChild(node);
    } else {
        node->SetParentTag(-1);
        AddRootUINode(node);
    }
    // Done after the attachment, because the relative position is measured from a corner of the
    // parent.
    node->UpdateRelativePos();
    node->UpdateRelativeSize();
}

void CUIInterface::DetachUINode(CUINode* node) {
    // A root has no UI parent to inform; for other nodes the erase returns 0 and the parent must
    // drop the tag from its child list.
    if (m_setRootTags.erase(node->getTag()) == 0) {
        if (CUINode* parent = GetUINodeByTag(node->GetParentTag())) parent->ForgetUINodeChild(node->getTag());
    }
    if (eng::Node* engineParent = node->getParent()) engineParent->removeChild(node, false);
}

// A depth-first walk over the child tags that counts the node itself as inside; tags without a
// node in the table are skipped.
bool CUIInterface::IsInSubtree(const CUINode* node, int tag) const {
    if (node->getTag() == tag) return true;
    for (int child : node->GetChildTags()) {
        if (const CUINode* childNode = GetUINodeByTag(child)) {
            if (IsInSubtree(childNode, tag)) return true;
        }
    }
    return false;
}

bool CUIInterface::InsertUINode(int tag, int newParentTag) {
    CUINode* node = GetUINodeByTag(tag);
    if (!node) return false;
    // A node cannot go inside itself: the engine tree would become a loop.
    if (GetUINodeByTag(newParentTag) && IsInSubtree(node, newParentTag)) return false;
    // The extra reference spans the gap between the old engine parent letting go and the new one
    // taking over. The tag does not change, so the table and the name map stay valid.
    node->retain();
    DetachUINode(node);
    AttachUINode(node, newParentTag);
    node->release();
    return true;
}

void CUIInterface::RemoveUINode(int tag, bool removeChildren) {
    CUINode* node = GetUINodeByTag(tag);
    if (!node) return;
    node->retain();
    if (!removeChildren) {
        // Children of a removed root become roots themselves. With node 5 under 2 and children 7
        // and 8, both move under 2 before 5 goes.
        const int newParent = IsRootUINode(tag) ? -1 : node->GetParentTag();
        // Walks a copy, since DetachUINode makes the node forget each child and so changes the
        // list.
        for (int childTag : std::vector<int>(node->GetChildTags())) {
            CUINode* child = GetUINodeByTag(childTag);
            if (!child) continue;
            child->retain();
            DetachUINode(child);
            AttachUINode(child, newParent);
            child->release();
        }
    }
    if (m_setRootTags.erase(tag) == 0) {
        if (CUINode* parent = GetUINodeByTag(node->GetParentTag())) parent->ForgetUINodeChild(tag);
    }
    // Runs while the child tags are still there to lead to the descendants; the reference taken
    // above keeps the node usable after the table has dropped it.
    UnregisterSubtree(node);
    if (eng::Node* engineParent = node->getParent()) engineParent->removeChild(node, true);
    node->release();
}

void CUIInterface::UnregisterSubtree(CUINode* node) {
    // Children go first, while the table can still resolve their tags.
    for (int childTag : node->GetChildTags()) {
        if (CUINode* child = GetUINodeByTag(childTag)) UnregisterSubtree(child);
    }
    const int tag = node->getTag();
    // Entries are matched by tag, not by the node's name, so a node renamed since InitNodeNameMap
    // is found too. Another node with the same name does not take the entry over until the map is
    // rebuilt.
    for (auto it = m_mapNames.begin(); it != m_mapNames.end();) {
        it = it->second == tag ? m_mapNames.erase(it) : std::next(it);
    }
    if (m_nTopNodeTag == tag) m_nTopNodeTag = -1;
    UnregisterUINode(tag);
}

void CUIInterface::RemoveAllUINode() {
    // RemoveUINode erases from m_setRootTags, so the loop needs its own copy of the tags.
    for (int tag : std::vector<int>(m_setRootTags.begin(), m_setRootTags.end())) RemoveUINode(tag, true);
    // Nodes of the table outside the root trees.
    for (auto& node : snapshot(m_mapNodes)) {
        if (node->m_pInterface == this) node->m_pInterface = nullptr;
    }
    m_mapNodes.clear();
    m_mapNames.clear();
    m_setRootTags.clear();
    m_nTopNodeTag = -1;
    // Nodes added from now on are new ones.
    m_bChildNodeInited = false;
}

// ---------------------------------------------------------------------------
// Names

void CUIInterface::InitNodeNameMap() {
    m_mapNames.clear();
    for (const auto& [tag, node] : m_mapNodes) {
        const std::string& name = node->GetUIName();
        if (name.empty()) continue;
        // emplace leaves an existing entry alone. The table is walked by ascending tag, so if tags
        // 3 and 9 share a name, 3 keeps it and 9 is reported.
        if (m_mapNames.emplace(name, tag).second) continue;
        char text[256];
        std::snprintf(text, sizeof text, "UI Name = %s, Node Name =%s, already exists", m_strName.c_str(),
                      name.c_str());
        eng::messageBox(text, "Lua Error");
    }
}

int CUIInterface::GetNodeTagByName(const std::string& name) const {
    auto it = m_mapNames.find(name);
    return it == m_mapNames.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------
// Node life cycle

void CUIInterface::InitChildUINode() {
    if (m_bChildNodeInited) return;
    // Set before the walk, so a call made from within some InitNode returns at once. Nodes added
    // after this are not initialised here until RemoveAllUINode clears the flag.
    m_bChildNodeInited = true;
    for (CUINode* node : snapshot(m_mapNodes)) {
        if (!node->IsInited()) node->InitNode();
    }
}

void CUIInterface::ResetChildUINode() {
    for (CUINode* node : snapshot(m_mapNodes)) node->ResetNode();
}

void CUIInterface::FreeAllUINodeRes() {
    for (CUINode* node : snapshot(m_mapNodes)) {
        // The freed flag keeps FreeRes from running twice on a node and tells ReCreateUINodeRes
        // which nodes to restore, whichever of the two free methods set it.
        if (node->IsResFreed()) continue;
        node->FreeRes();
        node->SetResFreed(true);
    }
}

void CUIInterface::FreeSpecialUINodeRes() {
    for (CUINode* node : snapshot(m_mapNodes)) {
        const int type = node->GetType();
        if (node->IsResFreed() || (type != UINodeType_Skeleton && type != UINodeType_Effect)) continue;
        node->FreeRes();
        node->SetResFreed(true);
    }
}

void CUIInterface::ReCreateUINodeRes() {
    for (CUINode* node : snapshot(m_mapNodes)) {
        if (!node->IsResFreed()) continue;
        node->ReCreateRes();
        node->SetResFreed(false);
    }
}

// ---------------------------------------------------------------------------
// Touch

void CUIInterface::SetExclusiveLevel(int level) {
    // Stored first, so a node that asks for GetExclusiveLevel during its update gets the new
    // level.
    m_nExclusiveLevel = level;
    for (CUINode* node : snapshot(m_mapNodes)) node->UpdateUIExclusiveFlag();
}

void CUIInterface::SetForbidTouch(bool forbid) {
    // The interface keeps no copy of this setting, so a node added later does not receive it from
    // here.
    for (CUINode* node : snapshot(m_mapNodes)) node->SetForbidTouch(forbid);
}

void CUIInterface::SetPriority(int priority) {
    m_nPriority = priority;
    for (CUINode* node : snapshot(m_mapNodes)) node->SetPriority(priority);
}

int CUIInterface::RectContainsPoint(eng::Vec2 worldPoint) const {
    const std::vector<eng::Node*>& nodes = children();
    // Walks the children from the last to the first, so of two overlapping roots the later one in
    // the list wins; children that are not root UI nodes are passed over.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* node = dynamic_cast<CUINode*>(*it);
        if (!node || !IsRootUINode(node->getTag())) continue;
        const int hit = node->RectContainsPoint(worldPoint, true);
        if (hit != -1) return hit;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Export

CUIInterfaceData* CUIInterface::ExportUIInterfaceData() const {
    auto* data = new CUIInterfaceData(m_strName);
    data->autorelease();
    data->SetPlatformSize(m_platformSize);
    // Roots are exported by ascending tag, the order of the set.
    for (int tag : m_setRootTags) {
        if (CUINode* node = GetUINodeByTag(tag)) node->ExportUINodeData(data);
    }
    return data;
}

// ---------------------------------------------------------------------------
// Colour protocol

void CUIInterface::setOpacity(uint8_t opacity) {
    eng::ColorOpacity::setOpacity(opacity);
    for (CUINode* node : snapshot(m_mapNodes)) node->setOpacity(opacity);
}

void CUIInterface::setColor(eng::Color3B color) {
    eng::ColorOpacity::setColor(color);
    for (CUINode* node : snapshot(m_mapNodes)) node->setColor(color);
}

void CUIInterface::setOpacityModifyRGB(bool on) {
    eng::ColorOpacity::setOpacityModifyRGB(on);
    for (CUINode* node : snapshot(m_mapNodes)) node->setOpacityModifyRGB(on);
}

// ---------------------------------------------------------------------------
// Engine node overrides

eng::Size CUIInterface::getContentSize() const {
    if (m_setRootTags.empty()) return {};
    // "First" means the lowest tag: with roots 4 and 9 it is the size of node 4.
    CUINode* first = GetUINodeByTag(*m_setRootTags.begin());
    return first ? first->getContentSize() : eng::Size{};
}

void CUIInterface::onEnter() {
    m_nTopNodeTag = -1;
    eng::Node::onEnter();
    // On the first entry nodes are initialised before any freed resource is recreated; on later
    // entries this returns at once and only the second call has work.
    InitChildUINode();
    ReCreateUINodeRes();
}

void CUIInterface::onExit() {
    m_nTopNodeTag = -1;
    eng::Node::onExit();
    if (m_bFreeAllOnExit)
        FreeAllUINodeRes();
    else
        FreeSpecialUINodeRes();
}

void CUIInterface::visit(eng::DrawContext& context) {
    eng::Node::visit(context);
    // DrawTopNode checks only the ancestors below this interface, so the interface's own
    // visibility is tested here.
    if (isVisible()) DrawTopNode(context);
}

void CUIInterface::DrawTopNode(eng::DrawContext& context) {
    CUINode* top = GetUINodeByTag(m_nTopNodeTag);
    if (!top) return;
    // The top node is drawn only where it is shown at all: every engine ancestor between
    // this interface and it is visible.
    const eng::Node* at = top->getParent();
    for (; at && at != this; at = at->getParent())
        if (!at->isVisible()) return;
    // The walk ended at null: the top node is not below this interface in the engine tree.
    if (at != this) return;
    context.push();
    context.multiply(nodeToParent());
    // Stops at the top node's parent and leaves the node's own transform to its visit. For
    // interface > A > B > top the order is interface, A, B, then the visit; directly under the
    // interface nothing is added here.
    multiplyDownFrom(context, this, top->getParent());
    top->visit(context);
    context.pop();
}
