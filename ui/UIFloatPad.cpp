#include "ui/UIFloatPad.h"

#include "ui/FloatLayer.h"
#include "ui/UIData.h"

CUIFloatPad* CUIFloatPad::create() {
    auto* node = new CUIFloatPad();
    node->autorelease();
    return node;
}

CUIFloatPad::~CUIFloatPad() { eng::safeRelease(m_pLayer); }

void CUIFloatPad::CreateNode() {
    if (m_pLayer) return;
    m_pLayer = CCFloatLayer::create(GetAbsoluteSize());
    m_pLayer->retain();
    m_pLayer->setName(GetUIName());
    SetUINode(m_pLayer);
}

void CUIFloatPad::InitNode() {
    if (!m_pLayer) CreateNode();
    if (auto* data = dynamic_cast<CUIData_FloatPad*>(m_pData)) {
        m_pLayer->setFontName(data->m_strFont);
        m_pLayer->setFontSize(data->m_fFontSize);
        m_pLayer->setNoteOffset(data->m_fNoteOffset);
        m_pLayer->setFloatSpeed(data->m_fFloatSpeed);
        m_pLayer->textDefaults().defaultLineWidth = data->m_fDefaultLineWidth;
    }
    CUINode::InitNode();
}

void CUIFloatPad::UpdateUISize() {
    if (m_pLayer) m_pLayer->setSelfSize(GetAbsoluteSize());
}

void CUIFloatPad::FreeRes() {
    if (m_pLayer) m_pLayer->clearAllNotes();
}

bool CUIFloatPad::RegisterTouch() {
    if (!CUINode::RegisterTouch()) return false;
    if (m_pLayer) m_pLayer->setTouchEnabled(true);
    return true;
}

bool CUIFloatPad::UnregisterTouch() {
    if (!CUINode::UnregisterTouch()) return false;
    if (m_pLayer) m_pLayer->setTouchEnabled(false);
    return true;
}

void CUIFloatPad::onEnter() {
    CUINode::onEnter();
    UpdateTouch();
}

void CUIFloatPad::onExit() {
    CUINode::onExit();
    UpdateTouch();
}

void CUIFloatPad::SetScriptFunction(const std::string& event, const std::string& function) {
    if (!m_pLayer) CreateNode();
    if (event == "OnLeft")
        m_pLayer->setScriptFunctionOnLeft(function);
    else if (event == "OnRight")
        m_pLayer->setScriptFunctionOnRight(function);
}

bool CUIFloatPad::AddNewNote(const std::string& utf8) {
    if (!m_pLayer) CreateNode();
    return m_pLayer->addNote(utf8);
}

bool CUIFloatPad::IsAbleToAddNewNote() const { return !m_pLayer || m_pLayer->isAbleToAddNewNote(); }

int CUIFloatPad::GetNoteNum() const { return m_pLayer ? m_pLayer->getNoteCount() : 0; }

void CUIFloatPad::ClearAllNotes() {
    if (m_pLayer) m_pLayer->clearAllNotes();
}

void CUIFloatPad::SetFontName(const std::string& name) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setFontName(name);
}

std::string CUIFloatPad::GetFontName() const { return m_pLayer ? m_pLayer->getFontName() : std::string(); }

void CUIFloatPad::SetFontSize(float size) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setFontSize(size);
}

float CUIFloatPad::GetFontSize() const { return m_pLayer ? m_pLayer->getFontSize() : 0.0f; }

void CUIFloatPad::SetNoteOffset(float offset) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setNoteOffset(offset);
}

float CUIFloatPad::GetNoteOffset() const { return m_pLayer ? m_pLayer->getNoteOffset() : 0.0f; }

void CUIFloatPad::SetFloatSpeed(float speed) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setFloatSpeed(speed);
}

float CUIFloatPad::GetFloatSpeed() const { return m_pLayer ? m_pLayer->getFloatSpeed() : 0.0f; }

void CUIFloatPad::SetNoteInterval(float seconds) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setNoteInterval(seconds);
}

float CUIFloatPad::GetNoteInterval() const { return m_pLayer ? m_pLayer->getNoteInterval() : 0.0f; }

void CUIFloatPad::SetDefaultLineWidth(float width) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().defaultLineWidth = width;
}

float CUIFloatPad::GetDefaultLineWidth() const { return m_pLayer ? m_pLayer->textDefaults().defaultLineWidth : 0.0f; }

void CUIFloatPad::SetDefaultTextColor(eng::Color3B color) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().text = color;
}

eng::Color3B CUIFloatPad::GetDefaultTextColor() const {
    return m_pLayer ? m_pLayer->textDefaults().text : sRichTextDefaults{}.text;
}

void CUIFloatPad::SetDefaultShadowColor(eng::Color3B color) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().shadow = color;
}

eng::Color3B CUIFloatPad::GetDefaultShadowColor() const {
    return m_pLayer ? m_pLayer->textDefaults().shadow : sRichTextDefaults{}.shadow;
}

void CUIFloatPad::SetDefaultLineColor(eng::Color3B color) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().line = color;
}

eng::Color3B CUIFloatPad::GetDefaultLineColor() const {
    return m_pLayer ? m_pLayer->textDefaults().line : sRichTextDefaults{}.line;
}

void CUIFloatPad::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    auto* pad = dynamic_cast<CUIData_FloatPad*>(data);
    if (!pad || !m_pLayer) return;
    pad->m_strFont = m_pLayer->getFontName();
    pad->m_fFontSize = m_pLayer->getFontSize();
    pad->m_fNoteOffset = m_pLayer->getNoteOffset();
    pad->m_fFloatSpeed = m_pLayer->getFloatSpeed();
    pad->m_fDefaultLineWidth = m_pLayer->textDefaults().defaultLineWidth;
}
