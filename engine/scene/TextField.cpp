/*
 * Keeps the typed bytes in input_ apart from the text the label draws. Typing, deleting and a
 * change of text, placeholder or masking update the stored state and then call refresh, which
 * gives the label what to show and moves the caret. The IME callbacks edit only the end of the
 * text; attaching and detaching start and stop the caret's blinking.
 */
#include "engine/scene/TextField.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {
constexpr float kBlinkSeconds = 1.0f;
constexpr int kCaretTag = -130;
}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& font, float size, Size dims,
                             Align align) {
    auto* field = new TextField();
    field->initTextField(placeholder, font, size, dims, align);
    field->autorelease();
    return field;
}

void TextField::initTextField(const std::string& placeholder, const std::string& font, float size, Size dims,
                              Align align) {
    placeholder_ = placeholder;
    initLabel(placeholder, font, size, dims, align);
    caret_ = Label::create("|", font, size);
    caret_->setAnchorPoint({0, 0});
    caret_->setVisible(false);
    addChild(caret_, 1, kCaretTag);
    refresh();
}

// caret_ needs no release here: addChild gave its count to the tree, and this pointer only borrows
// it.
TextField::~TextField() = default;

std::size_t TextField::charCount() const { return decodeUtf8(input_).size(); }

void TextField::refresh() {
    std::string shown;
    if (input_.empty())
        shown = placeholder_;
    else if (masked_)
        shown.assign(charCount(), '*');
    else
        shown = input_;
    // Qualified on purpose: TextField's own setString would store the shown text as input_ and
    // call refresh again without end.
    Label::setString(shown);
    if (caret_) {
        // After the typed text; at the start while the placeholder shows.
        float x = input_.empty() ? 0 : getContentSize().width;
        caret_->setPosition(x, 0);
    }
}

void TextField::setString(const std::string& utf8) {
    input_ = utf8;
    refresh();
}

void TextField::setPlaceHolder(const std::string& utf8) {
    placeholder_ = utf8;
    refresh();
}

void TextField::setSecureTextEntry(bool masked) {
    if (masked_ == masked) return;
    masked_ = masked;
    refresh();
}

void TextField::setCaretColor(Color3B color) {
    caretColor_ = color;
    if (caret_) caret_->setColor(color);
}

void TextField::didAttachWithIME() {
    if (!caret_) return;
    // Fields are often made before their font is known: the caret takes the field's font.
    if (caret_->fontName() != fontName()) caret_->setFontName(fontName());
    if (caret_->fontSize() != fontSize()) caret_->setFontSize(fontSize());
    caret_->setColor(caretColor_);
    // Attaching twice would otherwise leave two blinks running on the caret.
    caret_->stopAllActions();
    caret_->setVisible(true);
    caret_->runAction(RepeatForever::create(Blink::create(kBlinkSeconds, 1)));
}

void TextField::didDetachWithIME() {
    if (!caret_) return;
    // Stopped before hiding, since a blink still running could show the caret again.
    caret_->stopAllActions();
    caret_->setVisible(false);
}

void TextField::insertText(const char* text, std::size_t length) {
    if (!text || length == 0) return;
    std::string typed(text, length);
    // Only what precedes the first newline is kept: "ab\ncd" appends "ab", drops "cd" and
    // detaches.
    std::size_t newline = typed.find('\n');
    if (newline != std::string::npos) typed.resize(newline);
    if (!typed.empty()) {
        input_ += typed;
        refresh();
    }
    // Enter ends the input.
    if (newline != std::string::npos) detachWithIME();
}

void TextField::deleteBackward() {
    if (input_.empty()) return;
    // The last character: a lead byte and the continuation bytes it announces; any other
    // byte (stray GBK) goes alone.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input_[i]); };
    std::size_t last = input_.size() - 1, start = last;
    while (start > 0 && last - start < 3 && (byte(start) & 0xC0) == 0x80) --start;
    unsigned char lead = byte(start);
    std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence goes as a whole only when complete: for C3 A9 the walk stops at C3, which expects
    // 2 bytes and has 2. For B0 A1 it stops at B0, which expects 1 but has 2, so only A1 is
    // erased.
    input_.erase(expected == input_.size() - start ? start : last);
    refresh();
}

void TextField::onExit() {
    // Detached first, so that a field that has left the scene does not stay the keyboard's target.
    if (isAttachedWithIME()) detachWithIME();
    Label::onExit();
}

}  // namespace eng
