// Where the shell's keyboard text goes: the renderer's natives hand it here on the render
// thread as UTF-8. Touches go straight to the GL view; TouchPhase numbers the shell's phases.
#pragma once

#include <functional>
#include <string>

namespace eng::jni {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct ShellInput {
    std::function<void(const std::string& utf8)> insertText;
    std::function<void()> deleteBackward;
};

// Replaces the receivers; an empty one drops that input with a log line.
void setShellInput(ShellInput input);
const ShellInput& shellInput();

}  // namespace eng::jni
