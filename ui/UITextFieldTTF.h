// UITextFieldTTF: the engine's text field placed inside a box. The field has a size and a
// text dock type (Center, LeftTop, LeftBottom, RightTop, RightBottom, Left, Right, Top,
// Bottom); whenever the text changes (typed, deleted or set) the text is placed again in
// the box, relative to the box's bottom-left corner, which is the parent's origin.
#pragma once

#include <string>

#include "engine/scene/TextField.h"
#include "ui/UIDefines.h"

class UITextFieldTTF : public eng::TextField {
public:
    static UITextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& font,
                                                    float size);

    void SetFieldSize(eng::Size size);
    eng::Size GetFieldSize() const { return m_fieldSize; }
    // A value outside the nine dock types is taken as Center.
    void SetTextDockType(int type);
    int GetTextDockType() const { return m_nTextDockType; }
    // Places the text by the dock type: with field (W, H) and text (w, h), Center at
    // ((W - w) / 2, (H - h) / 2), LeftTop at (0, H - h), Right at (W - w, (H - h) / 2), ...
    void UpdateTextPosByField();

    // Typing stops at this many characters (0: no limit); Enter still ends the input.
    void SetInputCountLimit(int count) { m_nInputCountLimit = count > 0 ? count : 0; }
    int GetInputCountLimit() const { return m_nInputCountLimit; }

    void setString(const std::string& utf8) override;
    void setPlaceHolder(const std::string& utf8) override;

    // Keyboard hooks: detaching is always allowed; attaching shows the blinking caret and
    // detaching hides it (the engine field's own hooks); typing and deleting re-place the
    // text after the field's own handling.
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;

private:
    UITextFieldTTF() = default;

    eng::Size m_fieldSize;
    int m_nTextDockType = TextDock_Center;
    int m_nInputCountLimit = 0;
};
