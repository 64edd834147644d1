// CUIActionBtn: a picture that can be dragged and snaps back. While dragged it is drawn
// above the rest of its interface; the script hears "DragBegin", every "DragMove" and
// "DragEnd", and "Activate" before "DragEnd" when the finger moved less than 20 points.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "ui/UITouchNode.h"

namespace eng {
class Sprite;
}

class CUIActionBtn : public CUITouchNode {
public:
    // A drag shorter than this (points, |dx| + |dy| summed) still activates the button.
    static constexpr int kActivateDistance = 20;

    static CUIActionBtn* create();

    int GetType() const override { return UINodeType_ActionBtn; }
    void CreateNode() override;
    void InitNode() override;
    void UpdateUISize() override;
    bool IsRespond() const override { return IsEnable(); }
    void SetScriptFunction(const std::string& event, const std::string& function) override;
    void FreeRes() override;
    void ReCreateRes() override;
    void CopyNodeData(CUIBaseData* data) const override;
    void setColor(eng::Color3B color) override;
    void setOpacity(uint8_t opacity) override;

    // Unknown names change nothing.
    void SetTexture(const char* name);
    const std::string& GetTextureName() const { return m_strTexture; }
    eng::Vec2 GetDragPos() const { return m_lastPoint; }
    void SetDragEnable(bool on) { m_bDragEnable = on; }
    bool IsDragEnable() const { return m_bDragEnable; }
    int GetMovedDistance() const { return m_nMoved; }
    eng::Sprite* GetSprite() const { return m_pSprite; }

    bool touchBegan(eng::Touch& touch) override;
    void touchMoved(eng::Touch& touch) override;
    void touchEnded(eng::Touch& touch) override;
    void touchCancelled(eng::Touch& touch) override;

private:
    void CallScript(const std::string& function) const;
    void EndDrag(eng::Vec2 point);

    eng::Sprite* m_pSprite = nullptr;  // the visual child
    std::string m_strTexture;
    eng::Vec2 m_lastPoint;
    int m_nMoved = 0;
    bool m_bDragEnable = true;
    std::string m_strDragBegin;
    std::string m_strDragMove;
    std::string m_strDragEnd;
    std::string m_strActivate;
};
