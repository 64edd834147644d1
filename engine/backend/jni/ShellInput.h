// Where the shell's keyboard text goes: the renderer's natives hand it, as UTF-8 on the
// render thread, to the director's IME dispatcher, or to receivers installed here instead.
// Touches go straight to the GL view; TouchPhase numbers the shell's phases.
#pragma once

#include <functional>
#include <string>

namespace eng::jni {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct ShellInput {
    std::function<void(const std::string& utf8)> insertText;
    std::function<void()> deleteBackward;
};

// Replaces the receivers; an empty one leaves that input to the IME dispatcher.
void setShellInput(ShellInput input);
const ShellInput& shellInput();

}  // namespace eng::jni
