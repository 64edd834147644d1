// The keyboard seam: the platform's on-screen keyboard (or the desktop's text input) opens
// when a delegate attaches to the IME dispatcher and closes when it detaches.
#pragma once

namespace eng {

// Keyboard types as the scripts number them.
namespace keyboard {
constexpr int kDefault = 0;
constexpr int kNumber = 1;
constexpr int kEmail = 2;
constexpr int kUrl = 3;
constexpr int kPhone = 4;
}  // namespace keyboard

class ImeHost {
public:
    virtual ~ImeHost() = default;
    virtual void openKeyboard(int keyboardType) = 0;
    virtual void closeKeyboard() = 0;
};

}  // namespace eng
