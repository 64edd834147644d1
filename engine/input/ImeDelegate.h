// A receiver of keyboard text. It attaches to the IME dispatcher (which opens the keyboard)
// and gets the typed text until it detaches. The hooks are virtual so a field can veto an
// attach or detach and react to both; overrides of insertText and deleteBackward call the
// base to edit the text.
#pragma once

#include <cstddef>

namespace eng {

class ImeDelegate {
public:
    virtual ~ImeDelegate();

    virtual bool canAttachWithIME() { return true; }
    virtual bool canDetachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}
    virtual void insertText(const char* text, std::size_t length) { (void)text, (void)length; }
    virtual void deleteBackward() {}
    // The keyboard to open for this delegate (keyboard::kDefault, …).
    virtual int keyboardType() const { return 0; }

    // Through the director's IME dispatcher; false when refused.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;
};

}  // namespace eng
