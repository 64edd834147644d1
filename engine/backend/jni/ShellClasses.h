// The Java classes of the platform shell that the library talks to, and the signatures of
// the engine's own calls into them. The shell's classes must keep these names.
#pragma once

namespace eng::jni {

// The GL renderer: the frame, touch, lifecycle and keyboard natives, and the engine's statics.
inline constexpr const char* kGameRendererClass = "cardcore/shell/GameRenderer";
// The platform bridge: the channel natives and the statics the game core calls.
inline constexpr const char* kPlatformHandlerClass = "cardcore/shell/PlatformHandler";

// GameRenderer.showMessageBox(String title, String text): shows a box, returns at once.
inline constexpr const char* kShowMessageBox = "showMessageBox";
inline constexpr const char* kShowMessageBoxSig = "(Ljava/lang/String;Ljava/lang/String;)V";
// GameRenderer.setKeyboardVisible(boolean): opens or closes the soft keyboard.
inline constexpr const char* kSetKeyboardVisible = "setKeyboardVisible";
inline constexpr const char* kSetKeyboardVisibleSig = "(Z)V";

}  // namespace eng::jni
