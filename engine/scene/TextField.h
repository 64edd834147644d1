// TextField: a label for typed text with a placeholder shown while it is empty, and an IME
// delegate. Attached, it shows a blinking caret child after the text and opens the keyboard
// of its keyboard type. "\n" from the keyboard detaches it and inserts nothing; masked input
// shows one "*" per character. getString/setString are the typed text, not what shows.
#pragma once

#include "engine/input/ImeDelegate.h"
#include "engine/scene/Label.h"

namespace eng {

class TextField : public Label, public ImeDelegate {
public:
    static TextField* create(const std::string& placeholder, const std::string& font, float size,
                             Size dims = {0, 0}, Align align = Align::Left);
    ~TextField() override;

    void setString(const std::string& utf8) override;
    const std::string& getString() const override { return input_; }
    virtual void setPlaceHolder(const std::string& utf8);
    const std::string& placeHolder() const { return placeholder_; }
    // The text on screen: the placeholder, the masked text or the text.
    const std::string& shownText() const { return Label::getString(); }

    void setSecureTextEntry(bool masked);
    bool isSecureTextEntry() const { return masked_; }
    void setKeyboardType(int type) { keyboardType_ = type; }
    int keyboardType() const override { return keyboardType_; }
    void setCaretColor(Color3B color);
    Color3B caretColor() const { return caretColor_; }
    // The caret child (visible only while attached).
    Label* caret() const { return caret_; }
    std::size_t charCount() const;

    // ImeDelegate.
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;

    void onExit() override;

protected:
    TextField() = default;
    // Sets the field up (the label and its caret child); create's work, for derived fields.
    void initTextField(const std::string& placeholder, const std::string& font, float size, Size dims,
                       Align align);
    // Shows the right text and puts the caret after it.
    void refresh();

private:
    std::string input_;
    std::string placeholder_;
    bool masked_ = false;
    int keyboardType_ = 0;
    Color3B caretColor_{255, 255, 255};
    Label* caret_ = nullptr;  // a child
};

}  // namespace eng
