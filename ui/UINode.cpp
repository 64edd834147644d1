#include "ui/UINode.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "ui/UIData.h"
#include "ui/UIInterface.h"
#include "ui/UIInterfaceData.h"
#include "ui/UIInterfaceManager.h"

namespace {

// Only counts up, so the first node gets tag 1 and the tag of a destroyed node is not handed out
// again.
int g_lastNodeTag = 0;

// Types other than centre fall back to the lower left corner.
eng::Vec2 anchorOfType(int anchorType) {
    return anchorType == UIAnchorType_Center ? eng::Vec2{0.5f, 0.5f} : eng::Vec2{0.0f, 0.0f};
}

}  // namespace

CUINode::CUINode() { setTag(++g_lastNodeTag); }

CUINode::~CUINode() { eng::safeRelease(m_pData); }

int CUINode::LastNodeTag() { return g_lastNodeTag; }

// ---------------------------------------------------------------------------
// Engine node overrides

void CUINode::setVisible(bool visible) {
    eng::Node::setVisible(visible);
    // Follows the engine call because IsCanTounch reads the new state through isVisible.
    UpdateTouch();
}

void CUINode::onEnter() {
    eng::Node::onEnter();
    CUIInterfaceManager::sharedManager()->RegisterUINode(this);
}

void CUINode::onExit() {
    // A node can leave the scene after the manager is purged; existingManager avoids building a
    // new one just to unregister.
    CUIInterfaceManager* manager = CUIInterfaceManager::existingManager();
    // RegisterUINode refuses a taken tag, so the entry may belong to another node and is dropped
    // only if it points to this one.
    if (manager && manager->GetRegisterUINodeByTag(getTag()) == this) manager->UnregisterUINode(getTag());
    eng::Node::onExit();
}

void CUINode::cleanup() {
    // The call is virtual, so a widget with its own touch handler can take it off the dispatcher
    // here.
    UnregisterTouch();
    eng::Node::cleanup();
}

// ---------------------------------------------------------------------------
// Widget operations

void CUINode::InitData(CUIBaseData* data) {
    if (!data) return;
    if (data != m_pData) {
        // Retained before the old data is released, in case the old data was what kept the new one
        // alive. Passing the same data again skips this and only reapplies its values.
        data->retain();
        eng::safeRelease(m_pData);
        m_pData = data;
    }
    m_bEnable = data->m_bEnable;
    m_nAnchorType = data->m_nAnchorType;
    m_nDockType = data->m_nDockType;
    m_strName = data->m_strName;
    setName(m_strName);
    m_absolutePos = data->m_absolutePos;
    m_absoluteSize = data->m_absoluteSize;
    m_relativePos = data->m_relativePos;
    m_relativeSize = data->m_relativeSize;
    SetAnchorPointByType(m_nAnchorType);
    setPosition(m_absolutePos);
    setContentSize(m_absoluteSize);
    // Comes last because it runs UpdateTouch, which needs m_bEnable already taken from the data.
    setVisible(data->m_bVisible);
}

void CUINode::InitNode() {
    m_bInited = true;
    UpdateUISize();
}

// Children are tried from last to first, so a later sibling wins over an earlier one, and a
// child's hit wins over the node's own. A point outside this node's rectangle ends the search,
// even if a child sticks out there. With flags respected, a node that does not respond can still
// return a child's tag but not its own.
int CUINode::RectContainsPoint(eng::Vec2 worldPoint, bool respectFlags) {
    if (respectFlags && (!isVisible() || !IsEnable())) return -1;
    // GetLayoutRect is in the parent's space, so the point is converted to that space and not to
    // the node's own.
    const eng::Vec2 local = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    if (!GetLayoutRect().containsPoint(local)) return -1;
    const int candidate = (!respectFlags || (IsRespond() && IsEnable())) ? getTag() : -1;
    for (auto it = m_vChildTags.rbegin(); it != m_vChildTags.rend(); ++it) {
        CUINode* child = FindUIChild(*it);
        if (!child) continue;
        const int hit = child->RectContainsPoint(worldPoint, respectFlags);
        if (hit != -1) return hit;
    }
    return candidate;
}

// ---------------------------------------------------------------------------
// Colour protocol

void CUINode::setOpacity(uint8_t opacity) {
    eng::ColorOpacity::setOpacity(opacity);
    // Loops over a copy, since a child's override could change the list. The value is passed on as
    // it is, not multiplied: setting 128 here hands 128 to the child whatever it had before.
    for (int tag : std::vector<int>(m_vChildTags)) {
        if (CUINode* child = GetUINodeChildByTag(tag)) child->setOpacity(opacity);
    }
}

void CUINode::setColor(eng::Color3B color) {
    eng::ColorOpacity::setColor(color);
    for (int tag : std::vector<int>(m_vChildTags)) {
        if (CUINode* child = GetUINodeChildByTag(tag)) child->setColor(color);
    }
}

void CUINode::setOpacityModifyRGB(bool on) {
    eng::ColorOpacity::setOpacityModifyRGB(on);
    for (int tag : std::vector<int>(m_vChildTags)) {
        if (CUINode* child = GetUINodeChildByTag(tag)) child->setOpacityModifyRGB(on);
    }
}

// ---------------------------------------------------------------------------
// Touch state

bool CUINode::IsCanTounch() const { return !m_bForbidTouch && isVisible() && isRunning() && IsEnable(); }

bool CUINode::RegisterTouch() {
    if (m_bTouchRegistered) return false;
    m_bTouchRegistered = true;
    return true;
}

bool CUINode::UnregisterTouch() {
    if (!m_bTouchRegistered) return false;
    m_bTouchRegistered = false;
    return true;
}

void CUINode::Enable() {
    m_bEnable = true;
    UpdateTouch();
}

void CUINode::Disable() {
    m_bEnable = false;
    UpdateTouch();
}

// Can be called after any state change and as often as needed: the flag tests in RegisterTouch and
// UnregisterTouch turn repeats into no-ops.
void CUINode::UpdateTouch() {
    if (IsCanTounch())
        RegisterTouch();
    else
        UnregisterTouch();
}

void CUINode::SetForbidTouch(bool forbid) {
    if (forbid == m_bForbidTouch) return;
    m_bForbidTouch = forbid;
    UpdateTouch();
}

void CUINode::SetPriority(int priority) {
    m_nPriority = priority;
    UpdatePriority();
}

bool CUINode::CheckContainsTouchPoint(const eng::Touch& touch) const {
    // In the node's own space the rectangle starts at 0,0 whatever the anchor, so no shift for a
    // centred node is needed here.
    const eng::Vec2 local = convertToNodeSpace(touch.location());
    return eng::Rect(0, 0, m_absoluteSize.width, m_absoluteSize.height).containsPoint(local);
}

// ---------------------------------------------------------------------------
// Export

void CUINode::CopyNodeData(CUIBaseData* data) const {
    if (!data) return;
    data->m_strName = m_strName;
    data->m_nAnchorType = m_nAnchorType;
    data->m_nDockType = m_nDockType;
    data->m_bVisible = isVisible();
    data->m_bEnable = IsEnable();
    data->m_absolutePos = m_absolutePos;
    data->m_absoluteSize = m_absoluteSize;
    data->m_relativePos = m_relativePos;
    data->m_relativeSize = m_relativeSize;
    data->m_vChildTags = m_vChildTags;
}

bool CUINode::CopyTypeFieldsBeforeInit(CUIBaseData* data) const {
    if (m_bInited) return false;
    if (data && m_pData) data->CopyTypeFields(*m_pData);
    return true;
}

void CUINode::ExportUINodeData(CUIInterfaceData* data) const {
    if (!data) return;
    CUIBaseData* exported = cc::NewUIData(GetType());
    if (!exported) return;
    // The exported tree is linked by the live node tags: each data object takes its
    // node's tag, so the child lists copied from the nodes name entries of the table.
    exported->m_nTag = getTag();
    CopyNodeData(exported);
    data->AddUIData(exported, m_nParentTag);
    // Gives up the count from NewUIData; the table's own hold keeps the data.
    exported->release();
    for (int tag : m_vChildTags) {
        if (CUINode* child = GetUINodeChildByTag(tag)) child->ExportUINodeData(data);
    }
}

// ---------------------------------------------------------------------------
// Tree

void CUINode::SetUIInterface(CUIInterface* ui) {
    if (ui == m_pInterface) return;
    if (ui) {
        ui->RegisterUINode(this);
    } else {
        // Here ui is null and differs from m_pInterface, so m_pInterface cannot be null.
        m_pInterface->UnregisterUINode(getTag());
    }
}

void CUINode::AddUINodeChild(CUINode* child) {
    if (!child) return;
    addChild(child);
    // Listed only if the engine took the child, so the list does not name a node that hangs
    // elsewhere. Appending makes the newest child the first that RectContainsPoint tries.
    if (child->getParent() == this) m_vChildTags.push_back(child->getTag());
}

void CUINode::RemoveUINodeChild(int tag) {
    // Only listed tags pass, so the inner visual and other plain engine children cannot be removed
    // this way.
    if (!GetUINodeChildByTag(tag)) return;
    if (CUINode* child = FindUIChild(tag)) removeChild(child, true);
    // Does no harm if the removal has already dropped the tag: the erase then finds nothing.
    ForgetUINodeChild(tag);
}

void CUINode::ForgetUINodeChild(int tag) {
    m_vChildTags.erase(std::remove(m_vChildTags.begin(), m_vChildTags.end(), tag), m_vChildTags.end());
}

CUINode* CUINode::GetUINodeChildByTag(int tag) const {
    // Without this test a node that is still an engine child would be found even after
    // DetachAllUINodeChild or ForgetUINodeChild.
    if (std::find(m_vChildTags.begin(), m_vChildTags.end(), tag) == m_vChildTags.end()) return nullptr;
    return FindUIChild(tag);
}

CUINode* CUINode::GetUINodeChildByIndex(int index) const {
    if (index < 0 || index >= GetUINodeChildCount()) return nullptr;
    return GetUINodeChildByTag(m_vChildTags[static_cast<size_t>(index)]);
}

CUINode* CUINode::FindUIChild(int tag) const {
    for (eng::Node* child : children()) {
        if (child->getTag() == tag) {
            // A matching tag on a plain engine node does not end the search, as a widget with that
            // tag may follow.
            if (auto* node = dynamic_cast<CUINode*>(child)) return node;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Layout

int CUINode::GetUIExclusiveLevel() const { return m_pInterface ? m_pInterface->GetExclusiveLevel() : 0; }

eng::Size CUINode::GetParentUISize() const {
    if (!m_pInterface) return {};
    if (CUINode* parent = m_pInterface->GetUINodeByTag(m_nParentTag)) return parent->GetAbsoluteSize();
    return m_pInterface->GetPlatformSize();
}

void CUINode::TransformNodeSize(eng::Node* visual) const {
    if (!visual) return;
    const eng::Size size = visual->getContentSize();
    // A zero size would mean a division by zero below, so such a visual keeps its scale and
    // anchor.
    if (size.width == 0 || size.height == 0) return;
    // A node 200 wide with a visual 50 wide gives a scale of 4; width and height are scaled apart,
    // so the proportions may change.
    visual->setScaleX(m_absoluteSize.width / size.width);
    visual->setScaleY(m_absoluteSize.height / size.height);
    visual->setAnchorPoint({0, 0});
}

void CUINode::UpdateRelativePos() {
    const eng::Size parent = GetParentUISize();
    if (parent.width == 0 || parent.height == 0) {
        m_relativePos = {0, 0};
        return;
    }
    const float fx = m_absolutePos.x / parent.width;
    const float fy = m_absolutePos.y / parent.height;
    // The fractions count from the docked corner. In a parent of 800 by 600, position 200,120
    // gives fx 0.25 and fy 0.2: left top stores 0.25,0.8, right top 0.75,0.8, right bottom
    // 0.75,0.2 and left bottom 0.25,0.2.
    switch (m_nDockType) {
        case UIDockType_LeftTop: m_relativePos = {fx, 1 - fy}; break;
        case UIDockType_RightTop: m_relativePos = {1 - fx, 1 - fy}; break;
        case UIDockType_RightBottom: m_relativePos = {1 - fx, fy}; break;
        case UIDockType_LeftBottom:
        default: m_relativePos = {fx, fy}; break;
    }
}

void CUINode::SetAbsolutePos(eng::Vec2 pos) {
    m_absolutePos = pos;
    setPosition(pos);
    UpdateRelativePos();
}

// The node does not move; only the corner its relative position counts from changes.
void CUINode::SetDockType(int dockType) {
    m_nDockType = dockType;
    UpdateRelativePos();
}

void CUINode::SetAnchorPointByType(int anchorType) { setAnchorPoint(anchorOfType(anchorType)); }

void CUINode::SetAnchorType(int anchorType, bool recursive) {
    m_nAnchorType = anchorType;
    const eng::Vec2 anchor = anchorOfType(anchorType);
    const eng::Size size = getContentSize();
    // Where the new anchor shows now, in the parent's space, becomes the position.
    const eng::Vec2 kept = nodeToParent().apply({anchor.x * size.width, anchor.y * size.height});
    // The position was worked out with the old anchor, so the anchor may change only now. For an
    // unscaled, unrotated 100 by 40 node at 10,20 going from lower left to centre, the point 50,20
    // maps to 60,40, which becomes the new position.
    setAnchorPoint(anchor);
    setPosition(kept);
    m_absolutePos = kept;
    UpdateRelativePos();
    if (!recursive) return;
    for (int tag : std::vector<int>(m_vChildTags)) {
        if (CUINode* child = GetUINodeChildByTag(tag)) child->SetAnchorType(anchorType, true);
    }
}

void CUINode::UpdateRelativeSize() {
    const eng::Size parent = GetParentUISize();
    if (parent.width == 0 || parent.height == 0) {
        m_relativeSize = {0, 0};
        return;
    }
    m_relativeSize = {m_absoluteSize.width / parent.width, m_absoluteSize.height / parent.height};
}

void CUINode::SetAbsoluteSize(eng::Size size) {
    m_absoluteSize = size;
    setContentSize(size);
    UpdateRelativeSize();
    // Called last, so an override sees the new size in the member, the engine node and the
    // relative size.
    UpdateUISize();
}

eng::Rect CUINode::GetLayoutRect() const {
    eng::Rect rect(m_absolutePos, m_absoluteSize);
    if (m_nAnchorType == UIAnchorType_Center) {
        // A centred node at 60,40 with size 100 by 40 gets the origin 10,20.
        rect.origin = rect.origin - eng::Vec2{m_absoluteSize.width * 0.5f, m_absoluteSize.height * 0.5f};
    }
    return rect;
}

// ---------------------------------------------------------------------------
// Misc

eng::Vec2 CUINode::ConvertToWorldScale() const {
    eng::Vec2 scale{1, 1};
    // Starts at the node itself: scale 2 under a parent of 0.5 gives 1.
    for (const eng::Node* node = this; node; node = node->getParent()) {
        scale.x *= node->getScaleX();
        scale.y *= node->getScaleY();
    }
    return scale;
}

const char* CUINode::GetTypeName() const { return m_pData ? m_pData->GetTypeName() : ""; }

void CUINode::SetUINode(eng::Node* visual) {
    // The visual's tag does not enter m_vChildTags, so the colour loops and the hit test pass it
    // by.
    if (visual) addChild(visual, -1, kVisualTag);
}
