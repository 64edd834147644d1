#include "ui/UINotePad.h"

#include "ui/NoteLayer.h"
#include "ui/SideBar.h"
#include "ui/UIData.h"

CUINotePad* CUINotePad::create() {
    auto* node = new CUINotePad();
    node->autorelease();
    return node;
}

CUINotePad::~CUINotePad() { eng::safeRelease(m_pLayer); }

void CUINotePad::CreateNode() {
    if (m_pLayer) return;
    m_pLayer = CCNoteLayer::create(GetAbsoluteSize());
    m_pLayer->retain();
    m_pLayer->setName(GetUIName());
    SetUINode(m_pLayer);
    m_pSideBar = CCSideBar::create("", "", m_fSideBarWidth, GetAbsoluteSize().height);
    addChild(m_pSideBar);
    m_pLayer->setSideBar(m_pSideBar);
}

void CUINotePad::InitNode() {
    if (!m_pLayer) CreateNode();
    if (auto* data = dynamic_cast<CUIData_NotePad*>(m_pData)) {
        m_fSideBarWidth = data->m_fSideBarWidth;
        SetSideBarFile(data->m_strSideBarFile.c_str());
        SetSideBarBaseFile(data->m_strSideBarBaseFile.c_str());
        m_pLayer->setFontName(data->m_strFont);
        m_pLayer->setFontSize(data->m_fFontSize);
        m_pLayer->setNoteOffset(data->m_fNoteOffset);
        m_pLayer->setPushAlignment(data->m_nPushAlignment);
        m_pLayer->setTextAlignment(data->m_nTextAlignment);
        sRichTextDefaults& defaults = m_pLayer->textDefaults();
        defaults.defaultLineWidth = data->m_fDefaultLineWidth;
        defaults.text = data->m_textColor;
        defaults.shadow = data->m_shadowColor;
        defaults.line = data->m_lineColor;
        m_pLayer->setItemDockType(data->m_nItemDockType);
    }
    CUINode::InitNode();
}

void CUINotePad::UpdateUISize() {
    if (!m_pLayer) return;
    const eng::Size size = GetAbsoluteSize();
    m_pSideBar->setAllSize(m_fSideBarWidth, size.height, true);
    m_pSideBar->setPosition(size.width - m_fSideBarWidth, 0);
    m_pLayer->setSelfSize(size);
}

void CUINotePad::AddNewNote(const std::string& utf8) {
    if (!m_pLayer) CreateNode();
    m_vNotes.push_back(utf8);
    m_pLayer->addNote(utf8);
}

std::string CUINotePad::GetNote(int index) const {
    if (index < 0 || index >= GetNoteNum()) return std::string();
    return m_vNotes[static_cast<std::size_t>(index)];
}

void CUINotePad::ClearAllNotes() {
    m_vNotes.clear();
    if (m_pLayer) m_pLayer->clearAllNotes();
}

void CUINotePad::FreeRes() {
    if (m_pLayer) m_pLayer->clearAllNotes();
}

void CUINotePad::ReCreateRes() {
    if (!m_pLayer) return;
    m_pLayer->clearAllNotes();
    for (const std::string& note : m_vNotes) m_pLayer->addNote(note);
}

bool CUINotePad::RegisterTouch() {
    if (!CUINode::RegisterTouch()) return false;
    if (m_pLayer) m_pLayer->setTouchEnabled(true);
    return true;
}

bool CUINotePad::UnregisterTouch() {
    if (!CUINode::UnregisterTouch()) return false;
    if (m_pLayer) m_pLayer->setTouchEnabled(false);
    return true;
}

void CUINotePad::onEnter() {
    CUINode::onEnter();
    UpdateTouch();
}

void CUINotePad::onExit() {
    CUINode::onExit();
    UpdateTouch();
}

void CUINotePad::SetFontName(const std::string& name) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setFontName(name);
}

std::string CUINotePad::GetFontName() const { return m_pLayer ? m_pLayer->getFontName() : std::string(); }

void CUINotePad::SetFontSize(float size) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setFontSize(size);
}

float CUINotePad::GetFontSize() const { return m_pLayer ? m_pLayer->getFontSize() : 0.0f; }

void CUINotePad::SetNoteOffset(float offset) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setNoteOffset(offset);
}

float CUINotePad::GetNoteOffset() const { return m_pLayer ? m_pLayer->getNoteOffset() : 0.0f; }

void CUINotePad::SetPushAlignment(int alignment) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setPushAlignment(alignment);
}

int CUINotePad::GetPushAlignment() const { return m_pLayer ? m_pLayer->getPushAlignment() : int(PushAlignment_Down); }

void CUINotePad::SetTextAlignment(int alignment) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setTextAlignment(alignment);
}

int CUINotePad::GetTextAlignment() const {
    return m_pLayer ? m_pLayer->getTextAlignment() : int(TextAlignment_Center);
}

void CUINotePad::SetDefaultLineWidth(float width) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().defaultLineWidth = width;
}

float CUINotePad::GetDefaultLineWidth() const { return m_pLayer ? m_pLayer->textDefaults().defaultLineWidth : 0.0f; }

void CUINotePad::SetDefaultTextColor(eng::Color3B color) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().text = color;
}

eng::Color3B CUINotePad::GetDefaultTextColor() const {
    return m_pLayer ? m_pLayer->textDefaults().text : sRichTextDefaults{}.text;
}

void CUINotePad::SetDefaultShadowColor(eng::Color3B color) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().shadow = color;
}

eng::Color3B CUINotePad::GetDefaultShadowColor() const {
    return m_pLayer ? m_pLayer->textDefaults().shadow : sRichTextDefaults{}.shadow;
}

void CUINotePad::SetDefaultLineColor(eng::Color3B color) {
    if (!m_pLayer) CreateNode();
    m_pLayer->textDefaults().line = color;
}

eng::Color3B CUINotePad::GetDefaultLineColor() const {
    return m_pLayer ? m_pLayer->textDefaults().line : sRichTextDefaults{}.line;
}

void CUINotePad::SetItemDockType(int type) {
    if (!m_pLayer) CreateNode();
    m_pLayer->setItemDockType(type);
}

int CUINotePad::GetItemDockType() const { return m_pLayer ? m_pLayer->getItemDockType() : int(UIItemDock_Left); }

void CUINotePad::SetSideBarFile(const char* name) {
    if (!name || !*name) return;
    if (!m_pLayer) CreateNode();
    m_strSideBarFile = name;
    m_pSideBar->setBarTexture(name);
}

void CUINotePad::SetSideBarBaseFile(const char* name) {
    if (!name || !*name) return;
    if (!m_pLayer) CreateNode();
    m_strSideBarBaseFile = name;
    m_pSideBar->setBaseTexture(name);
}

void CUINotePad::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    auto* pad = dynamic_cast<CUIData_NotePad*>(data);
    if (!pad || !m_pLayer) return;
    pad->m_strFont = m_pLayer->getFontName();
    pad->m_fFontSize = m_pLayer->getFontSize();
    pad->m_fNoteOffset = m_pLayer->getNoteOffset();
    pad->m_nPushAlignment = m_pLayer->getPushAlignment();
    pad->m_nTextAlignment = m_pLayer->getTextAlignment();
    pad->m_textColor = m_pLayer->textDefaults().text;
    pad->m_strSideBarFile = m_strSideBarFile;
    pad->m_strSideBarBaseFile = m_strSideBarBaseFile;
    pad->m_fSideBarWidth = m_fSideBarWidth;
    pad->m_nItemDockType = m_pLayer->getItemDockType();
    pad->m_fDefaultLineWidth = m_pLayer->textDefaults().defaultLineWidth;
    pad->m_lineColor = m_pLayer->textDefaults().line;
    pad->m_shadowColor = m_pLayer->textDefaults().shadow;
}
