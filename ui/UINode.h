// CUINode: the base of every widget. A scene-graph node with a process-wide unique tag, linked
// to its UI parent and children by tags, laid out by an absolute rectangle in its parent's
// space, passing colour and opacity to its UI children and deciding its touch registration.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"
#include "ui/UIDefines.h"

namespace eng {
class Touch;
}

class CUIBaseData;
class CUIInterface;
class CUIInterfaceData;

class CUINode : public eng::Node, public eng::ColorOpacity {
public:
    // Tag of the inner visual node among the node's engine children.
    static constexpr int kVisualTag = -129;
    // Priority of the touch handler of widgets that handle touches themselves: one ahead
    // of the engine's menus.
    static constexpr int kWidgetTouchPriority = -129;

    // Takes the next process-wide node tag.
    CUINode();
    ~CUINode() override;

    // The last node tag handed out (0 before the first node).
    static int LastNodeTag();

    // --- engine node overrides ---
    void setVisible(bool visible) override;
    eng::Size getContentSize() const override { return m_absoluteSize; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // --- widget operations ---
    virtual void Tick() {}
    // Takes visible, enable, anchor and dock types, name and both rectangles from the data
    // (retained), applies the anchor type and moves and sizes the engine node.
    virtual void InitData(CUIBaseData* data);
    virtual void CreateNode() {}
    virtual void InitNode();
    virtual void ResetNode() { InitNode(); }
    virtual int GetType() const { return -1; }
    virtual void UpdateUISize() {}
    virtual void UpdatePriority() {}
    // The tag of the node (or UI descendant) hit by a world point, or -1.
    virtual int RectContainsPoint(eng::Vec2 worldPoint, bool respectFlags);
    virtual bool IsRespond() const { return false; }
    virtual void OnSelected() {}
    virtual void OnUnselected() {}
    virtual void OnActivate() {}
    virtual void SetFocus() {}
    virtual void LastFocus() {}
    virtual void SetScriptFunction(const std::string& event, const std::string& function) {
        (void)event;
        (void)function;
    }
    virtual void FreeRes() {}
    virtual void ReCreateRes() {}

    // Colour protocol: stored, then passed on to the UI children in child order.
    void setOpacity(uint8_t opacity) override;
    void setColor(eng::Color3B color) override;
    void setOpacityModifyRGB(bool on) override;

    virtual void UpdateUIExclusiveFlag() {}
    // Not touch-forbidden, visible, running in the scene and enabled.
    virtual bool IsCanTounch() const;
    // Set or clear the registered flag; true when it changed. Widgets add or remove their
    // touch handling on a change.
    virtual bool RegisterTouch();
    virtual bool UnregisterTouch();
    virtual void Enable();
    virtual void Disable();
    virtual bool IsEnable() const { return m_bEnable; }
    virtual void UpdateSideBar(float position, float range) {
        (void)position;
        (void)range;
    }
    // Writes the node's current state (and, in widgets, their own fields) into the data.
    virtual void CopyNodeData(CUIBaseData* data) const;

    // --- tree ---
    // Leaves the old interface's node table and joins the new one's.
    void SetUIInterface(CUIInterface* ui);
    CUIInterface* GetUIInterface() const { return m_pInterface; }
    int GetParentTag() const { return m_nParentTag; }
    void SetParentTag(int tag) { m_nParentTag = tag; }
    const std::vector<int>& GetChildTags() const { return m_vChildTags; }
    void AddUINodeChild(CUINode* child);
    // Removes the engine child (with cleanup) and drops the tag.
    void RemoveUINodeChild(int tag);
    // Forgets the child tags; the engine children stay.
    void DetachAllUINodeChild() { m_vChildTags.clear(); }
    int GetUINodeChildCount() const { return static_cast<int>(m_vChildTags.size()); }
    // Only tags in the child list.
    CUINode* GetUINodeChildByTag(int tag) const;
    CUINode* GetUINodeChildByIndex(int index) const;
    // Drops a tag from the child list without touching the engine children.
    void ForgetUINodeChild(int tag);

    // --- layout ---
    // The owning interface's exclusive level, 0 without one.
    int GetUIExclusiveLevel() const;
    // The absolute size of the UI parent, or the interface's platform size for a root.
    eng::Size GetParentUISize() const;
    // Scales a visual of non-zero size to the node's size, anchored at its lower left.
    void TransformNodeSize(eng::Node* visual) const;
    void UpdateRelativePos();
    void SetAbsolutePos(eng::Vec2 pos);
    eng::Vec2 GetAbsolutePos() const { return m_absolutePos; }
    void SetDockType(int dockType);
    int GetDockType() const { return m_nDockType; }
    // Sets the engine anchor point of the type.
    void SetAnchorPointByType(int anchorType);
    // Keeps the node where it shows; the resulting engine position becomes the absolute
    // position. Recursive: the UI children too.
    void SetAnchorType(int anchorType, bool recursive);
    int GetAnchorType() const { return m_nAnchorType; }
    void UpdateRelativeSize();
    void SetAbsoluteSize(eng::Size size);
    eng::Size GetAbsoluteSize() const { return m_absoluteSize; }
    eng::Vec2 GetRelativePos() const { return m_relativePos; }
    eng::Size GetRelativeSize() const { return m_relativeSize; }
    // The layout rectangle in the parent's space (shifted by half its size when centred).
    eng::Rect GetLayoutRect() const;

    // --- export, touch, misc ---
    // Adds data of this node and of its UI descendants to `data`.
    void ExportUINodeData(CUIInterfaceData* data) const;
    // Whether a touch lies on the node's own rectangle.
    bool CheckContainsTouchPoint(const eng::Touch& touch) const;
    // Registers touch handling when IsCanTounch, else unregisters it.
    void UpdateTouch();
    void SetForbidTouch(bool forbid);
    bool IsForbidTouch() const { return m_bForbidTouch; }
    bool IsTouchRegistered() const { return m_bTouchRegistered; }
    void SetPriority(int priority);
    int GetPriority() const { return m_nPriority; }
    // The product of the node's and its ancestors' scales.
    eng::Vec2 ConvertToWorldScale() const;
    // The type name of the definition data, "" without data.
    const char* GetTypeName() const;
    // Adds the visual as the engine child with z -1 and the visual tag.
    void SetUINode(eng::Node* visual);

    const std::string& GetUIName() const { return m_strName; }
    void SetUIName(const std::string& name) { m_strName = name; }
    CUIBaseData* GetUIData() const { return m_pData; }
    bool IsInited() const { return m_bInited; }
    bool IsResFreed() const { return m_bResFreed; }
    void SetResFreed(bool freed) { m_bResFreed = freed; }

protected:
    friend class CUIInterface;

    // The UI child of a tag, wherever it is among the engine children.
    CUINode* FindUIChild(int tag) const;
    // Before InitNode a widget has no state of its own yet: its type's fields are copied
    // from its definition data. True when it did that (the widget then writes nothing).
    bool CopyTypeFieldsBeforeInit(CUIBaseData* data) const;

    CUIBaseData* m_pData = nullptr;
    CUIInterface* m_pInterface = nullptr;
    int m_nParentTag = -1;
    std::vector<int> m_vChildTags;
    bool m_bTouchRegistered = false;
    bool m_bForbidTouch = false;
    bool m_bInited = false;
    bool m_bResFreed = false;
    std::string m_strName;
    int m_nDockType = UIDockType_LeftBottom;
    int m_nAnchorType = UIAnchorType_LeftBottom;
    eng::Vec2 m_absolutePos;
    eng::Size m_absoluteSize;
    eng::Vec2 m_relativePos;
    eng::Size m_relativeSize;
    int m_nPriority = 0;
    bool m_bEnable = true;
};
