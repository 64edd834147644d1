// The IME dispatcher: at most one attached delegate, which receives the keyboard's text.
// Attaching opens the keyboard through the GL view (and so the ImeHost); detaching closes it.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class ImeDelegate;

class ImeDispatcher {
public:
    ImeDispatcher();
    ~ImeDispatcher();
    ImeDispatcher(const ImeDispatcher&) = delete;
    ImeDispatcher& operator=(const ImeDispatcher&) = delete;

    // Detaches the current delegate first (false when it refuses, or when the new one
    // refuses to attach). Attaching the current delegate again is a success.
    bool attach(ImeDelegate* delegate);
    // False when the delegate is not attached or refuses.
    bool detach(ImeDelegate* delegate);
    ImeDelegate* attached() const { return attached_; }

    // Keyboard input for the attached delegate (nothing happens without one).
    void insertText(const char* text, std::size_t length);
    void insertText(const std::string& text) { insertText(text.data(), text.size()); }
    void deleteBackward();

    // Called by a delegate's destructor: forgets it without calling it.
    static void forget(ImeDelegate* delegate);

private:
    ImeDelegate* attached_ = nullptr;
};

}  // namespace eng
