// The engine's calls into the shell: message boxes go to GameRenderer.showMessageBox and the
// keyboard state (the IME host) to GameRenderer.setKeyboardVisible, both static Java methods.
#pragma once

#include "engine/input/ImeHost.h"
#include "engine/ui/MessageBox.h"

#include <string>

namespace eng::jni {

class ShellMessageBox : public MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override;
};

// The sink nativeSetPaths installs.
ShellMessageBox* shellMessageBox();

// The shell's keyboard has one kind: the keyboard type is not passed on.
class ShellKeyboard : public ImeHost {
public:
    void openKeyboard(int keyboardType) override;
    void closeKeyboard() override;
};

// The IME host nativeSetPaths installs.
ShellKeyboard* shellKeyboard();

void setKeyboardVisible(bool visible);

}  // namespace eng::jni
