// The engine's calls into the shell: message boxes go to GameRenderer.showMessageBox and the
// keyboard state to GameRenderer.setKeyboardVisible, both static Java methods.
#pragma once

#include "engine/ui/MessageBox.h"

#include <string>

namespace eng::jni {

class ShellMessageBox : public MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override;
};

// The sink nativeSetPaths installs.
ShellMessageBox* shellMessageBox();

void setKeyboardVisible(bool visible);

}  // namespace eng::jni
