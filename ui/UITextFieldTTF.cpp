/*
 * Keeps a text field placed inside a box while its text changes. The overridden text methods let
 * the engine field do its work first and then call UpdateTextPosByField, which measures the new
 * content and moves the field. Changes of box size or dock type end in the same call.
 */
#include "ui/UITextFieldTTF.h"

UITextFieldTTF* UITextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& font,
                                                         float size) {
    auto* field = new UITextFieldTTF();
    field->initTextField(placeholder, font, size, {0, 0}, eng::Align::Left);
    // The positions computed by UpdateTextPosByField are those of the text's bottom-left corner,
    // so the anchor has to stay there.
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
    // Both are negative when the text is larger than the box: 140 wide in 100 gives right = -40,
    // and centred text starts at -20, overflowing equally on both sides.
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

namespace {

// The typed text cut to `room` characters (UTF-8: a character starts at every byte that is
// not a continuation byte); an Enter in it is kept, so it still ends the input.
std::string cutToRoom(const std::string& typed, std::size_t room) {
    // Anything after the first Enter is dropped; without one, the whole text is taken.
    const std::size_t newline = typed.find('\n');
    const std::string text = typed.substr(0, newline);
    std::size_t end = 0, count = 0;
    for (; end < text.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Stops only at the first byte of a character, so none is split. With room 2, "aéb" stops
        // at "b" after three bytes and keeps "aé".
        if (starts && count++ == room) break;
    }
    std::string kept = text.substr(0, end);
    if (newline != std::string::npos) kept += '\n';
    return kept;
}

}  // namespace

void UITextFieldTTF::insertText(const char* text, std::size_t length) {
    if (text && m_nInputCountLimit > 0) {
        const std::size_t used = charCount();
        const std::size_t limit = static_cast<std::size_t>(m_nInputCountLimit);
        // The comparison keeps the unsigned subtraction from wrapping: with limit 5 and 7
        // characters present, the room is 0 rather than a huge number.
        const std::string kept = cutToRoom(std::string(text, length), used < limit ? limit - used : 0);
        eng::TextField::insertText(kept.data(), kept.size());
    } else {
        eng::TextField::insertText(text, length);
    }
    UpdateTextPosByField();
}

void UITextFieldTTF::deleteBackward() {
    eng::TextField::deleteBackward();
    UpdateTextPosByField();
}
