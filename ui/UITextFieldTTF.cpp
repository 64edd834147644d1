#include "ui/UITextFieldTTF.h"

UITextFieldTTF* UITextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& font,
                                                         float size) {
    auto* field = new UITextFieldTTF();
    field->initTextField(placeholder, font, size, {0, 0}, eng::Align::Left);
    field->setAnchorPoint({0, 0});
    field->UpdateTextPosByField();
    field->autorelease();
    return field;
}

void UITextFieldTTF::SetFieldSize(eng::Size size) {
    m_fieldSize = size;
    UpdateTextPosByField();
}

void UITextFieldTTF::SetTextDockType(int type) {
    m_nTextDockType = type >= 0 && type < TextDock_Count ? type : TextDock_Center;
    UpdateTextPosByField();
}

void UITextFieldTTF::UpdateTextPosByField() {
    const eng::Size text = getContentSize();
    const float right = m_fieldSize.width - text.width, top = m_fieldSize.height - text.height;
    eng::Vec2 p;
    switch (m_nTextDockType) {
        case TextDock_LeftTop: p = {0, top}; break;
        case TextDock_LeftBottom: p = {0, 0}; break;
        case TextDock_RightTop: p = {right, top}; break;
        case TextDock_RightBottom: p = {right, 0}; break;
        case TextDock_Left: p = {0, top / 2}; break;
        case TextDock_Right: p = {right, top / 2}; break;
        case TextDock_Top: p = {right / 2, top}; break;
        case TextDock_Bottom: p = {right / 2, 0}; break;
        default: p = {right / 2, top / 2}; break;
    }
    setPosition(p);
}

void UITextFieldTTF::setString(const std::string& utf8) {
    eng::TextField::setString(utf8);
    UpdateTextPosByField();
}

void UITextFieldTTF::setPlaceHolder(const std::string& utf8) {
    eng::TextField::setPlaceHolder(utf8);
    UpdateTextPosByField();
}

void UITextFieldTTF::insertText(const char* text, std::size_t length) {
    eng::TextField::insertText(text, length);
    UpdateTextPosByField();
}

void UITextFieldTTF::deleteBackward() {
    eng::TextField::deleteBackward();
    UpdateTextPosByField();
}
