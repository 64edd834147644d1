/*
 * Runs a picture button that follows the finger and jumps back to its set position on release. Its
 * sprite is made on demand, and the picture's name is kept so that the picture can be dropped and
 * loaded again. A touch calls the DragBegin script, then DragMove per move; its end calls DragEnd,
 * preceded by Activate when the finger hardly travelled. A cancelled touch resets the button
 * without calling a script.
 */
#include "ui/UIActionBtn.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "res/FileName.h"
#include "ui/UIData.h"
#include "ui/UIInterface.h"
#include "ui/UIPicture.h"
#include "ui/UIScriptCalls.h"

CUIActionBtn* CUIActionBtn::create() {
    auto* node = new CUIActionBtn();
    node->autorelease();
    return node;
}

void CUIActionBtn::CreateNode() {
    if (m_pSprite) return;
    m_pSprite = eng::Sprite::create();
    m_pSprite->setName(GetUIName());
    SetUINode(m_pSprite);
}

void CUIActionBtn::InitNode() {
    if (auto* data = dynamic_cast<CUIData_ActionBtn*>(m_pData)) SetTexture(data->m_strImage.c_str());
    CUINode::InitNode();
}

void CUIActionBtn::UpdateUISize() { TransformNodeSize(m_pSprite); }

void CUIActionBtn::SetTexture(const char* name) {
    if (!m_pSprite) CreateNode();
    // A picture that cannot be shown leaves the stored name and the size unchanged.
    if (!cc::ShowPicture(m_pSprite, name)) return;
    m_strTexture = cc::fileBaseName(name);
    UpdateUISize();
}

// An unknown event name is ignored, and an empty function name switches that event's call off.
void CUIActionBtn::SetScriptFunction(const std::string& event, const std::string& function) {
    if (event == "DragBegin")
        m_strDragBegin = function;
    else if (event == "DragMove")
        m_strDragMove = function;
    else if (event == "DragEnd")
        m_strDragEnd = function;
    else if (event == "Activate")
        m_strActivate = function;
}

void CUIActionBtn::CallScript(const std::string& function) const {
    if (function.empty()) return;
    // The argument refers to a member that the script may replace through SetScriptFunction, so
    // the call works on a copy.
    const std::string name = function;
    cc::CallUIScriptFunction(name.c_str());
}

bool CUIActionBtn::touchBegan(eng::Touch& touch) {
    if (!IsEnable() || !m_bDragEnable || !CheckContainsTouchPoint(touch)) return false;
    if (CUIInterface* ui = GetUIInterface()) ui->SetTopNodeTag(getTag());
    m_lastPoint = touch.location();
    m_nMoved = 0;
    CallScript(m_strDragBegin);
    return true;
}

void CUIActionBtn::touchMoved(eng::Touch& touch) {
    const eng::Vec2 point = touch.location();
    eng::Vec2 d = point - m_lastPoint;
    // Adds up the path, not the distance from the start, so moving out and back still counts. The
    // sum is cut to a whole number at every move: 3 plus steps of 1.5 and 0.4 gives 4.
    m_nMoved = static_cast<int>(static_cast<float>(m_nMoved) + std::fabs(d.x) + std::fabs(d.y));
    if (eng::Director::shared()->contentScaleFactor() == 2.0f) {
        d = {d.x * 2.0f, d.y * 2.0f};
    } else {
        const eng::Vec2 scale = ConvertToWorldScale();
        // Touch travel is turned into the node's own units: 10 at a world scale of 0.5 moves it by
        // 20. A zero scale skips the division.
        if (scale.x != 0 && scale.y != 0) d = {d.x / scale.x, d.y / scale.y};
    }
    setPosition(getPosition() + d);
    m_lastPoint = point;
    CallScript(m_strDragMove);
}

void CUIActionBtn::EndDrag(eng::Vec2 point) {
    setPosition(GetAbsolutePos());
    m_lastPoint = point;
    // Takes back the top node tag that touchBegan set.
    if (CUIInterface* ui = GetUIInterface()) ui->SetTopNodeTag(-1);
}

void CUIActionBtn::touchEnded(eng::Touch& touch) {
    // The scripts may hide the window: the dispatcher keeps this node alive meanwhile, and
    // they still see the drag position of the last move.
    setPosition(GetAbsolutePos());
    // A tap calls both scripts, Activate first.
    if (m_nMoved < kActivateDistance) CallScript(m_strActivate);
    CallScript(m_strDragEnd);
    EndDrag(touch.location());
}

void CUIActionBtn::touchCancelled(eng::Touch& touch) { EndDrag(touch.location()); }

void CUIActionBtn::FreeRes() { cc::ClearPicture(m_pSprite); }

void CUIActionBtn::ReCreateRes() {
    // SetTexture assigns m_strTexture while still reading its argument, so it must not be given a
    // pointer into that same string.
    const std::string name = m_strTexture;
    SetTexture(name.c_str());
}

void CUIActionBtn::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    if (auto* button = dynamic_cast<CUIData_ActionBtn*>(data)) button->m_strImage = m_strTexture;
}

void CUIActionBtn::setColor(eng::Color3B color) {
    CUINode::setColor(color);
    if (m_pSprite) m_pSprite->setColor(color);
}

void CUIActionBtn::setOpacity(uint8_t opacity) {
    CUINode::setOpacity(opacity);
    if (m_pSprite) m_pSprite->setOpacity(opacity);
}
