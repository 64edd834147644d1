/*
 * Carries a pad's settings between its definition data and the live pad: InitNode applies them and
 * CopyNodeData reads them back, while size, note clearing and script bindings go straight to the
 * layer.
 */
#include "ui/UIFloatPad.h"

#include "ui/UIData.h"

CUIFloatPad* CUIFloatPad::create() {
    auto* node = new CUIFloatPad();
    node->autorelease();
    return node;
}

void CUIFloatPad::InitNode() {
    // Missing data, or data of another type, leaves the pad's current settings as they are.
    if (auto* data = dynamic_cast<CUIData_FloatPad*>(m_pData)) {
        SetFontName(data->m_strFont);
        SetFontSize(data->m_fFontSize);
        SetNoteOffset(data->m_fNoteOffset);
        SetFloatSpeed(data->m_fFloatSpeed);
        SetDefaultLineWidth(data->m_fDefaultLineWidth);
    }
    CUINode::InitNode();
}

void CUIFloatPad::UpdateUISize() { m_pLayer->setSelfSize(GetAbsoluteSize()); }

void CUIFloatPad::FreeRes() { m_pLayer->clearAllNotes(); }

void CUIFloatPad::SetScriptFunction(const std::string& event, const std::string& function) {
    if (event == "OnLeft")
        m_pLayer->setScriptFunctionOnLeft(function);
    else if (event == "OnRight")
        m_pLayer->setScriptFunctionOnRight(function);
}

void CUIFloatPad::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    auto* pad = dynamic_cast<CUIData_FloatPad*>(data);
    if (!pad) return;
    // The same five fields as in InitNode; one added there belongs here too, or an export loses
    // it.
    pad->m_strFont = GetFontName();
    pad->m_fFontSize = GetFontSize();
    pad->m_fNoteOffset = GetNoteOffset();
    pad->m_fFloatSpeed = GetFloatSpeed();
    pad->m_fDefaultLineWidth = GetDefaultLineWidth();
}
