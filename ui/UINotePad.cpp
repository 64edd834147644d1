#include "ui/UINotePad.h"

#include "ui/SideBar.h"
#include "ui/UIData.h"

CUINotePad* CUINotePad::create() {
    auto* node = new CUINotePad();
    node->autorelease();
    return node;
}

void CUINotePad::CreateNode() {
    if (m_pSideBar) return;
    CUITextPad::CreateNode();
    m_pSideBar = CCSideBar::create("", "", m_fSideBarWidth, GetAbsoluteSize().height);
    addChild(m_pSideBar);
    m_pLayer->setSideBar(m_pSideBar);
}

void CUINotePad::InitNode() {
    if (!m_pSideBar) CreateNode();
    if (auto* data = dynamic_cast<CUIData_NotePad*>(m_pData)) {
        m_fSideBarWidth = data->m_fSideBarWidth;
        SetSideBarFile(data->m_strSideBarFile.c_str());
        SetSideBarBaseFile(data->m_strSideBarBaseFile.c_str());
        SetFontName(data->m_strFont);
        SetFontSize(data->m_fFontSize);
        SetNoteOffset(data->m_fNoteOffset);
        SetPushAlignment(data->m_nPushAlignment);
        SetTextAlignment(data->m_nTextAlignment);
        SetDefaultLineWidth(data->m_fDefaultLineWidth);
        SetDefaultTextColor(data->m_textColor);
        SetDefaultShadowColor(data->m_shadowColor);
        SetDefaultLineColor(data->m_lineColor);
        SetItemDockType(data->m_nItemDockType);
    }
    CUINode::InitNode();
}

void CUINotePad::UpdateUISize() {
    const eng::Size size = GetAbsoluteSize();
    if (m_pSideBar) {
        m_pSideBar->setAllSize(m_fSideBarWidth, size.height, true);
        m_pSideBar->setPosition(size.width - m_fSideBarWidth, 0);
    }
    m_pLayer->setSelfSize(size);
}

void CUINotePad::AddNewNote(const std::string& utf8) {
    m_vNotes.push_back(utf8);
    m_pLayer->addNote(utf8);
}

std::string CUINotePad::GetNote(int index) const {
    if (index < 0 || index >= GetNoteNum()) return std::string();
    return m_vNotes[static_cast<std::size_t>(index)];
}

void CUINotePad::ClearAllNotes() {
    m_vNotes.clear();
    m_pLayer->clearAllNotes();
}

void CUINotePad::FreeRes() { m_pLayer->clearAllNotes(); }

void CUINotePad::ReCreateRes() {
    m_pLayer->clearAllNotes();
    for (const std::string& note : m_vNotes) m_pLayer->addNote(note);
}

void CUINotePad::SetSideBarFile(const char* name) {
    if (!name || !*name) return;
    if (!m_pSideBar) CreateNode();
    m_strSideBarFile = name;
    m_pSideBar->setBarTexture(name);
}

void CUINotePad::SetSideBarBaseFile(const char* name) {
    if (!name || !*name) return;
    if (!m_pSideBar) CreateNode();
    m_strSideBarBaseFile = name;
    m_pSideBar->setBaseTexture(name);
}

void CUINotePad::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    auto* pad = dynamic_cast<CUIData_NotePad*>(data);
    if (!pad) return;
    pad->m_strFont = GetFontName();
    pad->m_fFontSize = GetFontSize();
    pad->m_fNoteOffset = GetNoteOffset();
    pad->m_nPushAlignment = GetPushAlignment();
    pad->m_nTextAlignment = GetTextAlignment();
    pad->m_textColor = GetDefaultTextColor();
    pad->m_strSideBarFile = m_strSideBarFile;
    pad->m_strSideBarBaseFile = m_strSideBarBaseFile;
    pad->m_fSideBarWidth = m_fSideBarWidth;
    pad->m_nItemDockType = GetItemDockType();
    pad->m_fDefaultLineWidth = GetDefaultLineWidth();
    pad->m_lineColor = GetDefaultLineColor();
    pad->m_shadowColor = GetDefaultShadowColor();
}
