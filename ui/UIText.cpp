/*
 * Wraps a text field as a widget. Setters that need the field create it on demand, while SetText
 * can run earlier and keeps the text until CreateNode hands it over. InitNode applies the
 * definition's font, effects, colour, dock type and text. Touches on an editable text open or
 * close the keyboard through OnActivate and LastFocus.
 */
#include "ui/UIText.h"

#include <cmath>

#include "ui/UIData.h"
#include "ui/UITextFieldTTF.h"

namespace {
// Floats from 128 upwards lie further apart than this, so for such sizes only an equal value
// counts as unchanged.
constexpr float kFontSizeTolerance = 0.00001f;
}

CUIText* CUIText::create() {
    auto* node = new CUIText();
    node->autorelease();
    return node;
}

void CUIText::CreateNode() {
    if (m_pField) return;
    // The empty font and zero size only hold the place until InitNode or SetFont supplies real
    // ones.
    m_pField = UITextFieldTTF::textFieldWithPlaceHolder("", "", 0);
    m_pField->setName(GetUIName());
    m_pField->setAnchorPoint({0, 0});
    m_pField->setPosition(0, 0);
    if (!m_strText.empty()) m_pField->setString(m_strText);
    SetUINode(m_pField);
}

void CUIText::InitNode() {
    if (!m_pField) CreateNode();
    if (auto* data = dynamic_cast<CUIData_Text*>(m_pData)) {
        m_pField->setFontName(data->m_strFont);
        m_pField->setFontSize(data->m_fFontSize);
        // Clears the effect of an earlier InitNode, so a definition with neither outline nor
        // shadow ends up plain.
        m_pField->disableEffects();
        // The label shows the outline or the shadow, never both.
        if (data->m_rim.IsVisible())
            m_pField->enableOutline(data->m_rim.color, data->m_rim.width);
        else if (data->m_shadow.IsVisible())
            m_pField->enableShadow(data->m_shadow.color, data->m_shadow.width, data->m_shadow.angle);
        m_pField->setColor(data->m_textColor);
        SetReadOnly(data->m_bReadOnly);
        m_pField->SetTextDockType(data->m_nTextDockType);
        // The text comes after the font because setting it also places the field again, and that
        // placement must measure the text in its new font.
        SetText(data->m_strText);
    }
    CUINode::InitNode();
}

void CUIText::UpdateUISize() {
    if (m_pField) m_pField->SetFieldSize(GetAbsoluteSize());
}

void CUIText::SetText(const std::string& utf8) {
    m_strText = utf8;
    if (m_pField) m_pField->setString(utf8);
}

// Once the field exists it is the one to ask: typed characters go into it and never into
// m_strText.
std::string CUIText::GetText() const { return m_pField ? m_pField->getString() : m_strText; }

void CUIText::SetPlaceHolder(const std::string& utf8) {
    if (!m_pField) CreateNode();
    m_pField->setPlaceHolder(utf8);
}

std::string CUIText::GetPlaceHolder() const { return m_pField ? m_pField->placeHolder() : std::string(); }

void CUIText::SetFont(const std::string& name, float size) {
    if (!m_pField) CreateNode();
    if (name == m_pField->fontName() && std::fabs(size - m_pField->fontSize()) <= kFontSizeTolerance) return;
    m_pField->setFontName(name);
    m_pField->setFontSize(size);
    // Another font changes the text's measured size, and the font setters used here are not among
    // the field's methods that place it again.
    m_pField->UpdateTextPosByField();
}

std::string CUIText::GetFont() const { return m_pField ? m_pField->fontName() : std::string(); }

float CUIText::GetFontSize() const { return m_pField ? m_pField->fontSize() : 0.0f; }

void CUIText::SetTextDockType(int type) {
    if (!m_pField) CreateNode();
    m_pField->SetTextDockType(type);
}

int CUIText::GetTextDockType() const { return m_pField ? m_pField->GetTextDockType() : int(TextDock_Center); }

void CUIText::SetReadOnly(bool readOnly) {
    if (readOnly == m_bReadOnly) return;
    // The flag must change before UpdateTouch, since IsCanTounch and IsRespond read it.
    m_bReadOnly = readOnly;
    UpdateTouch();
}

void CUIText::SetInputCountLimit(int count) {
    if (!m_pField) CreateNode();
    m_pField->SetInputCountLimit(count);
}

void CUIText::SetIMEKeyBoardType(int type) {
    if (!m_pField) CreateNode();
    m_pField->setKeyboardType(type);
}

void CUIText::SetBlinkLabelColor(eng::Color3B color) {
    if (!m_pField) CreateNode();
    m_pField->setCaretColor(color);
}

void CUIText::SetMultiLineEnable(bool on) {
    m_bMultiLine = on;
    ApplyWrapping();
}

void CUIText::SetMultiTextWidth(float width) {
    // Zero, negative and NaN widths all become 0, which leaves the text unwrapped.
    m_fMultiTextWidth = width > 0 ? width : 0;
    ApplyWrapping();
}

void CUIText::ApplyWrapping() {
    if (!m_pField) CreateNode();
    // The width survives switching multi-line off: with 200 stored, on gives a width of 200, off
    // gives 0, and on again gives 200. The two setters can therefore be called in either order.
    m_pField->setDimensions({m_bMultiLine ? m_fMultiTextWidth : 0.0f, 0.0f});
    m_pField->UpdateTextPosByField();
}

void CUIText::SetInputMask(bool masked) {
    if (!m_pField) CreateNode();
    m_pField->setSecureTextEntry(masked);
    m_pField->UpdateTextPosByField();
}

bool CUIText::GetColor(eng::Color3B& color) const {
    // The caller's colour is left untouched when there is no field.
    if (!m_pField) return false;
    color = m_pField->getColor();
    return true;
}

void CUIText::setColor(eng::Color3B color) {
    CUINode::setColor(color);
    if (m_pField) m_pField->setColor(color);
}

void CUIText::setOpacity(uint8_t opacity) {
    CUINode::setOpacity(opacity);
    if (m_pField) m_pField->setOpacity(opacity);
}

void CUIText::OnActivate() {
    if (m_pField) m_pField->attachWithIME();
}

void CUIText::LastFocus() {
    if (m_pField && m_pField->isAttachedWithIME()) m_pField->detachWithIME();
}

bool CUIText::touchBegan(eng::Touch& touch) {
    if (!CheckContainsTouchPoint(touch)) {
        LastFocus();
        return false;
    }
    if (m_pField) m_pField->setPlaceHolder("");
    return true;
}

void CUIText::touchEnded(eng::Touch& touch) {
    // The place of the release decides: a press that began inside but is dragged out closes the
    // keyboard instead of opening it.
    if (CheckContainsTouchPoint(touch))
        OnActivate();
    else
        LastFocus();
}

void CUIText::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    auto* text = dynamic_cast<CUIData_Text*>(data);
    if (!text || !m_pField) return;
    // Read through GetText so that what the user typed is copied, not just the last text set by
    // code.
    text->m_strText = GetText();
    text->m_strFont = m_pField->fontName();
    text->m_fFontSize = m_pField->fontSize();
    text->m_bReadOnly = m_bReadOnly;
    text->m_nTextDockType = m_pField->GetTextDockType();
    text->m_textColor = m_pField->getColor();
    // Outline and shadow are not read back from the field but taken from the widget's own
    // definition; without one, the target keeps the values it had.
    if (m_pData)
        if (auto* own = dynamic_cast<CUIData_Text*>(m_pData)) {
            text->m_rim = own->m_rim;
            text->m_shadow = own->m_shadow;
        }
}
