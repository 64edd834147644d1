// A keyboard for tests: records whether it is open and with which keyboard type, and types
// into the director's IME dispatcher as a user would (text, backspace, enter).
#pragma once

#include "engine/input/ImeHost.h"

#include <string>

namespace eng::testing {

class FakeIme : public ImeHost {
public:
    void openKeyboard(int keyboardType) override {
        open_ = true;
        type_ = keyboardType;
        ++opens;
    }
    void closeKeyboard() override {
        open_ = false;
        ++closes;
    }

    bool isOpen() const { return open_; }
    int keyboardType() const { return type_; }

    // Sends the text to the attached delegate (nothing when none is attached).
    void type(const std::string& text);
    void backspace(int times = 1);
    void enter() { type("\n"); }

    int opens = 0;
    int closes = 0;

private:
    bool open_ = false;
    int type_ = 0;
};

}  // namespace eng::testing
