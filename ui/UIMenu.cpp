/*
 * Places items one after another along a growing extent and scrolls them by moving the menu
 * itself, so the menu's y is the scroll and m_homePos is where it comes back to. A touch passes
 * from touchBegan, which notes the pressed node and stops the glide, through touchMoved, which
 * settles on one axis and drags, to touchEnded, which activates the node, starts a glide or turns
 * a page. UpdateSelfPos advances the glide or the bounce back into range. The item list and the
 * child list must change together, and a change of size or layout settings needs UpdateAllItemPos
 * afterwards.
 */
#include "ui/UIMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/MessageBox.h"
#include "ui/UIInterface.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UINode.h"
#include "ui/UIScriptCalls.h"
#include "ui/UIScrolling.h"

namespace {

constexpr float kMinSpeed = 0.00001f;
constexpr float kPi = 3.14159265358979f;
// Gesture angles (degrees from the +x axis): below this a move goes right, above
// 180 - this it goes left, in between it is vertical.
constexpr float kHorizontalAngle = 30.0f;

// Shared by all menus, so a tag is not repeated between them. The first one given is 1, which
// leaves -1 free to mean "none".
int g_lastItemTag = 0;

// The pressed node is kept as a tag and looked up at each use: a node that has left the scene
// gives null instead of a dangling pointer.
CUINode* registeredNode(int tag) {
    CUIInterfaceManager* manager = CUIInterfaceManager::existingManager();
    return manager ? manager->GetRegisterUINodeByTag(tag) : nullptr;
}

bool visibleChain(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

CUIMenu* CUIMenu::UIMenu() {
    auto* menu = new CUIMenu();
    menu->Init();
    menu->autorelease();
    return menu;
}

CUIMenu* CUIMenu::UIMenuWithUIItem(CUIInterface* item) {
    CUIMenu* menu = UIMenu();
    if (item) menu->AddUIItem(item);
    return menu;
}

bool CUIMenu::Init() {
    m_fExtent = 0;
    m_fMatrixCursor = 0;
    m_vItems.clear();
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    m_homePos = {0, 0};
    return true;
}

void CUIMenu::addChild(eng::Node* child, int z, int tag) {
    // The culling branch of visit casts children to CUIInterface unchecked and relies on this
    // test.
    if (!dynamic_cast<CUIInterface*>(child)) {
        eng::messageBox("CUIMenu takes only CUIInterface children", "Assert error");
        return;
    }
    eng::Menu::addChild(child, z, tag);
}

// ---------------------------------------------------------------------------
// Items

int CUIMenu::AddUIItem(CUIInterface* item) {
    // An item that already has a parent is in use elsewhere and is refused.
    if (!item || item->getParent()) return -1;
    const int tag = ++g_lastItemTag;
    item->SetForbidTouch(true);
    addChild(item, 0, tag);
    if (item->getParent() != this) return -1;
    m_vItems.push_back({tag, item});
    // Only the new item needs placing: the extent and the row cursor still stand where the
    // previous item ended.
    UpdateItemPos(item);
    return tag;
}

CUIInterface* CUIMenu::GetUIItem(int index) const {
    if (index < 0 || index >= GetUIItemNum()) return nullptr;
    return m_vItems[static_cast<std::size_t>(index)].item;
}

int CUIMenu::GetUIItemTag(int index) const {
    if (index < 0 || index >= GetUIItemNum()) return -1;
    return m_vItems[static_cast<std::size_t>(index)].tag;
}

void CUIMenu::RemoveItem(int itemTag) {
    auto it = std::find_if(m_vItems.begin(), m_vItems.end(), [itemTag](const sItem& i) { return i.tag == itemTag; });
    if (it == m_vItems.end()) return;
    // Taken out before the erase, which invalidates the iterator.
    CUIInterface* item = it->item;
    m_vItems.erase(it);
    removeChild(item, true);
    UpdateAllItemPos();
}

// A bad index gives tag -1, which no item carries, so nothing is removed.
void CUIMenu::RemoveItemByIndex(int index) { RemoveItem(GetUIItemTag(index)); }

void CUIMenu::RemoveAllItem() {
    m_vItems.clear();
    removeAllChildren(true);
    m_fExtent = 0;
    m_fMatrixCursor = 0;
    UpdateSideBar();
}

// Places one item after those already counted in m_fExtent and m_fMatrixCursor, then advances
// them. Calling it twice for an item would therefore leave a hole; UpdateAllItemPos resets both
// first.
void CUIMenu::UpdateItemPos(CUIInterface* item) {
    if (!item) return;
    const eng::Size size = item->getContentSize();
    const float W = m_menuSize.width, H = m_menuSize.height;
    const float g = m_fItemDist, m = m_fMatrixItemDist;
    eng::Vec2 pos;
    switch (m_nListType) {
        case UIListType_InRows: {
            switch (m_nItemDockType) {
                case UIItemDock_Right: pos.y = H - size.height; break;
                case UIItemDock_Left: pos.y = 0; break;
                default: pos.y = (H - size.height) / 2; break;
            }
            // Rows fill from the right edge leftwards. With W 300, widths of 100 and a gap of 10,
            // x is 190, then 80. Docking works across the row here: Right is the top, Left the
            // bottom.
            pos.x = W - m_fExtent - size.width - g;
            m_fExtent += size.width + g;
            break;
        }
        case UIListType_InMatrix: {
            // A row has room for the item when its gap and width still fit in the width.
            if (m_fExtent == 0 || m_fMatrixCursor + m + size.width > W) {
                // Opens a new row, whose height comes from its first item alone. With W 300, a gap
                // of 10 and widths of 90, items stand at x 10, 110 and 210; the third ends exactly
                // at 300 and still fits, the fourth wraps.
                m_fMatrixCursor = m;
                m_fExtent += size.height + g;
            } else {
                m_fMatrixCursor += m;
            }
            pos = {m_fMatrixCursor, H - m_fExtent};
            m_fMatrixCursor += size.width;
            break;
        }
        default: {
            switch (m_nItemDockType) {
                case UIItemDock_Right: pos.x = W - size.width; break;
                case UIItemDock_Left: pos.x = 0; break;
                default: pos.x = (W - size.width) / 2; break;
            }
            // Columns grow downwards with the gap above each item. With H 400, heights of 100 and
            // a gap of 10, y is 290, then 180; later items go below 0 and come into view as the
            // menu moves up.
            m_fExtent += size.height + g;
            pos.y = H - m_fExtent;
            break;
        }
    }
    item->setAnchorPoint({0, 0});
    item->setPosition(pos);
    item->setOpacity(255);
    if (m_nListType != UIListType_InRows) UpdateSideBar();
}

void CUIMenu::UpdateAllItemPos() {
    m_fExtent = 0;
    m_fMatrixCursor = 0;
    for (const sItem& entry : m_vItems) UpdateItemPos(entry.item);
    UpdateSideBar();
}

int CUIMenu::GetItemForTouch(const eng::Touch& touch) const {
    for (const sItem& entry : m_vItems) {
        // Gives the tag of a node inside the item, to be looked up in the registry, not the item's
        // own tag from AddUIItem.
        const int tag = entry.item->RectContainsPoint(touch.location());
        if (tag != -1) return tag;
    }
    return -1;
}

namespace {

// Whether an item's rectangle meets the visible window (menu x, y being the scroll).
bool itemShows(const CUIInterface* item, eng::Rect window) {
    const eng::Vec2 p = item->getPosition();
    const eng::Size s = item->getContentSize();
    // Strict comparisons: an item that merely touches the window's edge does not show.
    return p.x < window.origin.x + window.size.width && p.x + s.width > window.origin.x &&
           p.y < window.origin.y + window.size.height && p.y + s.height > window.origin.y;
}

}  // namespace

bool CUIMenu::GetItemIndexInRegion(int& first, int& count) const {
    first = -1;
    count = 0;
    // The window in item space: the menu is moved by its scroll, so its rectangle sits at
    // minus the menu's position.
    const eng::Rect window({-getPosition().x, -getPosition().y}, m_menuSize);
    for (std::size_t i = 0; i < m_vItems.size(); ++i) {
        if (itemShows(m_vItems[i].item, window)) {
            if (first < 0) first = static_cast<int>(i);
            ++count;
        } else if (first >= 0) {
            // Visible items are taken to be one unbroken run, so the first hidden one after it
            // ends the search. Items 3, 4 and 5 in view give first 3, count 3.
            break;
        }
    }
    return count > 0;
}

bool CUIMenu::HasListFilled() const { return m_fExtent > m_menuSize.height; }

// ---------------------------------------------------------------------------
// Scrolling

float CUIMenu::GetMenuTopPosY() const { return std::max(0.0f, m_fExtent - m_menuSize.height + m_fItemDist); }

void CUIMenu::SetMenuPos(float x, float y) { setPosition(x, y); }

void CUIMenu::RecoverPosX() {
    // Home y returns to 0, so the page shown after a turn starts unscrolled; x returns to where
    // the sideways drag began.
    m_homePos = {m_homePos.x, 0};
    setPosition(m_homePos);
    UpdateSideBar();
}

void CUIMenu::RecoverPosY() {
    // Brings the scroll into range. Setting the whole home position also undoes a sideways drag
    // that turned no page.
    m_homePos.y = std::clamp(m_homePos.y, GetMenuBottomPosY(), GetMenuTopPosY());
    setPosition(m_homePos);
    UpdateSideBar();
}

void CUIMenu::StopInertiaMove() {
    // Cleared even when no glide runs, so that speed left from a drag cannot start one later.
    m_fSpeed = 0;
    if (!m_bInertia) return;
    m_bInertia = false;
    unscheduleUpdate();
}

void CUIMenu::StartInertiaMove() {
    // m_bInertia mirrors whether the update is scheduled and keeps it from being scheduled twice.
    if (m_bInertia) return;
    m_bInertia = true;
    scheduleUpdate();
}

bool CUIMenu::IsOutOfBounds() const {
    const float y = getPosition().y;
    return y < GetMenuBottomPosY() || y > GetMenuTopPosY();
}

void CUIMenu::SetGestureType(eng::Vec2 current, eng::Vec2 previous) {
    const eng::Vec2 move = current - previous;
    if (!m_bHorizontalGesture) {
        m_nGestureType = kVertical;
    } else {
        // The absolute y makes up and down alike and keeps the angle within 0 to 180. A move of
        // (10, 5) gives about 27 degrees, right; (-10, 5) about 153, left; (10, 10) gives 45,
        // vertical.
        const float angle = std::atan2(std::fabs(move.y), move.x) * 180.0f / kPi;
        if (angle < kHorizontalAngle)
            m_nGestureType = kMovingRight;
        else if (angle > 180.0f - kHorizontalAngle)
            m_nGestureType = kMovingLeft;
        else
            m_nGestureType = kVertical;
    }
    m_bGestureDecided = true;
}

void CUIMenu::OnLeft() {
    // The script runs before the menu moves back, so items it replaces are in place when the
    // position is restored.
    if (!m_strOnLeft.empty()) cc::CallUIScriptFunction(m_strOnLeft.c_str());
    RecoverPosX();
}

void CUIMenu::OnRight() {
    if (!m_strOnRight.empty()) cc::CallUIScriptFunction(m_strOnRight.c_str());
    RecoverPosX();
}

void CUIMenu::UpdateSelfPos(float dt) {
    if (m_nGestureType != kVertical) {
        StopInertiaMove();
        return;
    }
    const float bottom = GetMenuBottomPosY(), top = GetMenuTopPosY();
    float y = getPosition().y;
    bool bouncing = false;
    if (y < bottom) {
        // Out of range, the bounce speed replaces whatever the drag left, and the direction points
        // back to the nearer limit.
        m_fSpeed = dt * kBounceSpeed;
        m_fDirection = 1;
        bouncing = true;
    } else if (y > top) {
        m_fSpeed = dt * kBounceSpeed;
        m_fDirection = -1;
        bouncing = true;
    } else if (m_fSpeed <= 0) {
        StopInertiaMove();
        return;
    } else {
        // Never below 0: a spent speed does not step backwards.
        m_fSpeed = std::max(0.0f, m_fSpeed - dt * s_fListMoveDecelerate);
    }
    y += m_fDirection * m_fSpeed;
    bool stop = false;
    if (bouncing) {
        // Back from below stops at the bottom, back from above at the top.
        stop = m_fDirection > 0 ? y >= bottom : y <= top;
        // A step past the limit lands on it: with the top at 270, y 280 and a step of 15 would
        // reach 265 and is set to 270.
        if (stop) y = m_fDirection > 0 ? bottom : top;
    } else if (y <= bottom || y >= top) {
        // A glide ends at the limit instead of overshooting; leaving the range takes a drag.
        y = std::clamp(y, bottom, top);
        stop = true;
    }
    setPosition(m_homePos.x, y);
    // Home follows the glide, or the next RecoverPosY would jump back to the old scroll.
    m_homePos.y = y;
    UpdateSideBar();
    if (stop) StopInertiaMove();
}

void CUIMenu::UpdateSideBar() {
    // A menu whose parent is not a CUINode, or that has none, simply reports to nobody.
    if (auto* list = dynamic_cast<CUINode*>(getParent())) list->UpdateSideBar(getPosition().y, m_fExtent);
}

// ---------------------------------------------------------------------------
// Resources

void CUIMenu::FreeRes() {
    for (const sItem& entry : m_vItems) entry.item->FreeAllUINodeRes();
}

void CUIMenu::ReCreateRes() {
    for (const sItem& entry : m_vItems) entry.item->ReCreateUINodeRes();
}

void CUIMenu::visit(eng::DrawContext& context) {
    if (!m_bCullToView) {
        eng::Menu::visit(context);
        return;
    }
    if (!isVisible()) return;
    // Clipped to the list's rectangle, an item outside it would draw nothing: it is not
    // visited at all, so a long list costs what its visible part costs.
    const eng::Rect window({-getPosition().x, -getPosition().y}, m_menuSize);
    // The base visit is bypassed on this path, so the menu's own transform has to be applied here.
    context.push();
    context.multiply(nodeToParent());
    for (eng::Node* child : children()) {
        auto* item = static_cast<CUIInterface*>(child);
        if (itemShows(item, window)) item->visit(context);
    }
    context.pop();
}

void CUIMenu::SetMenuSize(eng::Size size) {
    // Stores the size only; items keep their places until UpdateAllItemPos.
    m_menuSize = size;
    setContentSize(size);
}

// ---------------------------------------------------------------------------
// Touches

eng::Vec2 CUIMenu::ParentPoint(eng::Vec2 world) const {
    // Touches are measured in the parent's space because the menu moves under the finger: in its
    // own space the drag would cancel itself out.
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void CUIMenu::registerWithTouchDispatcher() {
    eng::Director::shared()->touchDispatcher()->addTargeted(this, kTouchPriority, true);
}

void CUIMenu::ReleasePressedNode(bool activate) {
    const int tag = m_nPressedTag;
    // Cleared before the callbacks, so a touch handler entered from them finds nothing pressed.
    m_nPressedTag = -1;
    CUINode* node = registeredNode(tag);
    if (!node) return;
    // OnActivate may remove the node from the scene; this reference keeps it alive until both
    // calls are done.
    node->retain();
    node->OnUnselected();
    if (activate) node->OnActivate();
    node->release();
}

bool CUIMenu::touchBegan(eng::Touch& touch) {
    if (!isRunning() || !visibleChain(this) || m_vItems.empty()) return false;
    m_nPressedTag = -1;
    m_fMaxHorizontalStep = 0;
    const eng::Vec2 local = ParentPoint(touch.location());
    // The rectangle starts at the parent's origin whatever the scroll, as the point is in the
    // parent's space.
    if (!eng::Rect({0, 0}, m_menuSize).containsPoint(local)) return false;
    const int tag = GetItemForTouch(touch);
    if (tag != -1) {
        m_nPressedTag = tag;
        m_touchStart = local;
        m_touchStartTime = touch.startTime();
        if (CUINode* node = registeredNode(tag)) node->OnSelected();
    }
    // Catching a moving list also zeroes its speed, so a touch that never moves starts no new
    // glide. A touch between items gets here too, and can scroll.
    StopInertiaMove();
    m_bGestureDecided = false;
    return true;
}

void CUIMenu::touchMoved(eng::Touch& touch) {
    const eng::Vec2 current = ParentPoint(touch.location());
    const eng::Vec2 previous = ParentPoint(touch.previousLocation());
    // Straying past the slop on either axis turns the press into a drag: the node is unselected
    // and will not be activated.
    if (m_nPressedTag != -1 &&
        (std::fabs(current.x - m_touchStart.x) > kPressSlop || std::fabs(current.y - m_touchStart.y) > kPressSlop))
        ReleasePressedNode(false);
    if (!m_bGestureDecided) {
        // A first "move" that goes nowhere decides nothing.
        if (current.x == previous.x && current.y == previous.y) return;
        // Decided once per touch; later moves keep this axis even if the finger turns.
        SetGestureType(current, previous);
    }
    if (m_nGestureType == kVertical) {
        float dy = current.y - previous.y;
        if (std::fabs(dy) > kMinSpeed) {
            m_fDirection = dy > 0 ? 1.0f : -1.0f;
            // The latest step's length, capped, becomes the glide's starting speed.
            m_fSpeed = std::min(std::fabs(dy), s_fListMoveMaxSpeed);
        }
        const float y = getPosition().y;
        if (y <= GetMenuBottomPosY() || y > GetMenuTopPosY()) dy *= kRubberBand;
        setPosition(getPosition().x, y + dy);
        m_homePos.y = y + dy;
        UpdateSideBar();
    } else {
        const float dx = current.x - previous.x;
        m_fMaxHorizontalStep = std::max(m_fMaxHorizontalStep, std::fabs(dx));
        // The place before this step, which lets touchEnded see whether the last step still went
        // the gesture's way. Home x is left alone as the origin for the page turn distance.
        m_lastPos = getPosition();
        setPosition(getPosition().x + dx, getPosition().y);
    }
}

void CUIMenu::touchEnded(eng::Touch& touch) {
    if (!isVisible()) return;
    // A script run from here may remove the list and this menu with it.
    retain();
    m_bGestureDecided = false;
    if (m_nPressedTag != -1) {
        const eng::Vec2 end = ParentPoint(touch.location());
        const bool inPlace =
            std::fabs(end.x - m_touchStart.x) <= kPressSlop && std::fabs(end.y - m_touchStart.y) <= kPressSlop;
        // A tap must not set the list gliding.
        if (inPlace) m_fSpeed = 0;
        ReleasePressedNode(inPlace);
    }
    // Tested after the activation, whose script may have taken the menu out of the scene.
    if (isRunning()) {
        if (m_fSpeed > kMinSpeed || IsOutOfBounds()) StartInertiaMove();
        if (m_nGestureType == kMovingLeft || m_nGestureType == kMovingRight) {
            const float s = eng::Director::shared()->contentScaleFactor();
            const float x = getPosition().x;
            // A page turns after enough distance or one fast enough step. With a distance of 50, a
            // scale of 2 and home x 0, x must pass 100, unless a single step reached
            // m_fTurnPageSpeed. Moving right calls OnLeft, moving left OnRight.
            if (m_nGestureType == kMovingRight && x > m_lastPos.x &&
                (x > m_homePos.x + m_fTurnPageDistance * s || m_fMaxHorizontalStep >= m_fTurnPageSpeed))
                OnLeft();
            else if (m_nGestureType == kMovingLeft && x < m_lastPos.x &&
                     (x < m_homePos.x - m_fTurnPageDistance * s || m_fMaxHorizontalStep >= m_fTurnPageSpeed))
                OnRight();
            else
                RecoverPosY();
        }
    }
    release();
}

void CUIMenu::touchCancelled(eng::Touch& touch) {
    (void)touch;
    m_bGestureDecided = false;
    // A cancelled touch unselects but never activates.
    ReleasePressedNode(false);
    if (isRunning() && (m_fSpeed > kMinSpeed || IsOutOfBounds())) StartInertiaMove();
}

void CUIMenu::onExit() {
    StopInertiaMove();
    // Forgotten without OnUnselected; a later touch must not release a node pressed before the
    // exit.
    m_nPressedTag = -1;
    m_bGestureDecided = false;
    eng::Menu::onExit();
}
