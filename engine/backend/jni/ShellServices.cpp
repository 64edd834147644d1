/*
 * Turns the engine's message box and keyboard requests into static calls on one Java class; both
 * keyboard methods go through setKeyboardVisible.
 */
#include "engine/backend/jni/ShellServices.h"

#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/ShellClasses.h"

namespace eng::jni {

void ShellMessageBox::show(const std::string& title, const std::string& text) {
    JavaCalls::callStatic<void>(kGameRendererClass, kShowMessageBox, kShowMessageBoxSig, title, text);
}

ShellMessageBox* shellMessageBox() {
    // Built on the first call and kept until the process ends, so callers must not delete it.
    static ShellMessageBox sink;
    return &sink;
}

void ShellKeyboard::openKeyboard(int) { setKeyboardVisible(true); }

void ShellKeyboard::closeKeyboard() { setKeyboardVisible(false); }

ShellKeyboard* shellKeyboard() {
    static ShellKeyboard host;
    return &host;
}

void setKeyboardVisible(bool visible) {
    JavaCalls::callStatic<void>(kGameRendererClass, kSetKeyboardVisible, kSetKeyboardVisibleSig, visible);
}

}  // namespace eng::jni
