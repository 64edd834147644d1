// CUIMenu: the scrolling container inside a list widget. Its children are whole item
// interfaces laid out in a column, a row or a grid; it scrolls vertically with inertia and
// a rubber-band edge, forwards presses and releases to the UI node under the finger, and
// can take a horizontal swipe as a page turn that calls a script function.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Menu.h"
#include "ui/UIDefines.h"

class CUIInterface;

class CUIMenu : public eng::Menu {
public:
    // Ahead of the widgets (-129) and the engine's menus (-128).
    static constexpr int kTouchPriority = -130;
    // A press moved further than this (points, in x or in y) is dropped.
    static constexpr float kPressSlop = 30.0f;
    // Spring-back speed after a drag past a bound: dt x this, points per frame.
    static constexpr float kBounceSpeed = 2000.0f;
    // Share of the finger's movement while past a bound.
    static constexpr float kRubberBand = 0.35f;
    // Gesture kinds of a touch.
    enum Gesture { kMovingLeft = 0, kMovingRight = 1, kVertical = 2 };

    static CUIMenu* UIMenu();
    static CUIMenu* UIMenuWithUIItem(CUIInterface* item);
    bool Init();

    // Only item interfaces are children; anything else is a programming error ("Assert
    // error" box) and is refused.
    void addChild(eng::Node* child, int z = 0, int tag = kNoTag) override;

    // --- items ---
    // Takes the next item tag, forbids touch on the item's nodes (the menu handles touches
    // for them), adds and places it. The item's tag, or -1 when it was refused.
    int AddUIItem(CUIInterface* item);
    int GetUIItemNum() const { return static_cast<int>(m_vItems.size()); }
    // Null outside 0 .. count - 1.
    CUIInterface* GetUIItem(int index) const;
    int GetUIItemTag(int index) const;
    void RemoveItem(int itemTag);
    void RemoveItemByIndex(int index);
    void RemoveAllItem();
    // Places one item after those placed so far (the extent grows).
    void UpdateItemPos(CUIInterface* item);
    void UpdateAllItemPos();
    // The tag of the UI node of an item under the touch, or -1.
    int GetItemForTouch(const eng::Touch& touch) const;
    // The items that show in the menu's rectangle: the first one's index and how many; false
    // (first -1, count 0) when none shows.
    bool GetItemIndexInRegion(int& first, int& count) const;
    bool HasListFilled() const;

    // --- scrolling ---
    float GetMenuTopPosY() const;
    float GetMenuBottomPosY() const { return 0.0f; }
    void SetMenuPos(float x, float y);
    // Back to the start of the list (y 0) at the home x.
    void RecoverPosX();
    // The home y clamped into the scroll bounds.
    void RecoverPosY();
    void StopInertiaMove();
    // Decides the gesture of a touch from its first move.
    void SetGestureType(eng::Vec2 current, eng::Vec2 previous);
    int GetGestureType() const { return m_nGestureType; }
    void OnLeft();
    void OnRight();
    // One frame of inertia or spring-back.
    void UpdateSelfPos(float dt);
    bool IsInertiaRunning() const { return m_bInertia; }
    float GetScrollSpeed() const { return m_fSpeed; }
    eng::Vec2 GetHomePos() const { return m_homePos; }

    // --- resources of the items ---
    void FreeRes();
    void ReCreateRes();

    // --- settings ---
    void SetMenuSize(eng::Size size);
    eng::Size GetMenuSize() const { return m_menuSize; }
    void SetItemDist(float gap) { m_fItemDist = gap; }
    float GetItemDist() const { return m_fItemDist; }
    void SetMatrixItemDist(float gap) { m_fMatrixItemDist = gap; }
    float GetMatrixItemDist() const { return m_fMatrixItemDist; }
    void SetItemDockType(int type) { m_nItemDockType = type; }
    int GetItemDockType() const { return m_nItemDockType; }
    void SetListType(int type) { m_nListType = type; }
    int GetListType() const { return m_nListType; }
    float GetExtent() const { return m_fExtent; }
    void SetScriptFunctionOnLeft(const std::string& function) { m_strOnLeft = function; }
    void SetScriptFunctionOnRight(const std::string& function) { m_strOnRight = function; }
    const std::string& GetScriptFunctionOnLeft() const { return m_strOnLeft; }
    const std::string& GetScriptFunctionOnRight() const { return m_strOnRight; }
    void SetTurnPageDistance(float distance) { m_fTurnPageDistance = distance; }
    float GetTurnPageDistance() const { return m_fTurnPageDistance; }
    void SetTurnPageSpeed(float speed) { m_fTurnPageSpeed = speed; }
    float GetTurnPageSpeed() const { return m_fTurnPageSpeed; }
    void SetGestureHorizontalEnable(bool on) { m_bHorizontalGesture = on; }
    bool IsGestureHorizontalEnable() const { return m_bHorizontalGesture; }

    // --- touches ---
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch& touch) override;
    void touchMoved(eng::Touch& touch) override;
    void touchEnded(eng::Touch& touch) override;
    void touchCancelled(eng::Touch& touch) override;

    void update(float dt) override { UpdateSelfPos(dt); }
    // With culling on (the list clips its items), only the items that show are visited.
    void visit(eng::DrawContext& context) override;
    void SetCullToView(bool on) { m_bCullToView = on; }
    void onExit() override;

private:
    struct sItem {
        int tag;
        CUIInterface* item;  // a child of the menu, which holds its count
    };

    CUIMenu() = default;
    // The point in the space of the menu's parent (the list).
    eng::Vec2 ParentPoint(eng::Vec2 world) const;
    bool IsOutOfBounds() const;
    void StartInertiaMove();
    void UpdateSideBar();
    // Unselects the pressed node (and activates it when asked); the press is dropped.
    void ReleasePressedNode(bool activate);

    std::string m_strOnLeft;
    std::string m_strOnRight;
    eng::Size m_menuSize;
    float m_fItemDist = 0;
    float m_fMatrixItemDist = 0;
    float m_fExtent = 0;
    float m_fMatrixCursor = 0;
    int m_nItemDockType = UIItemDock_Center;
    int m_nListType = UIListType_InColumns;
    int m_nPressedTag = -1;
    eng::Vec2 m_homePos;
    eng::Vec2 m_touchStart;
    double m_touchStartTime = 0;
    eng::Vec2 m_lastPos;
    float m_fSpeed = 0;
    float m_fDirection = 1;
    bool m_bGestureDecided = false;
    int m_nGestureType = kVertical;
    float m_fMaxHorizontalStep = 0;
    bool m_bHorizontalGesture = false;
    float m_fTurnPageDistance = 200;
    float m_fTurnPageSpeed = 35;
    bool m_bInertia = false;
    bool m_bCullToView = false;
    std::vector<sItem> m_vItems;
};
