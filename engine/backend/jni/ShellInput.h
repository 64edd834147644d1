// Where the shell's touches and keyboard text go. The renderer's natives hand them here on the
// render thread: touches in view pixels with their phase, text as UTF-8.
#pragma once

#include <functional>
#include <string>

namespace eng::jni {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct ShellInput {
    std::function<void(TouchPhase phase, int id, float x, float y)> touch;
    std::function<void(const std::string& utf8)> insertText;
    std::function<void()> deleteBackward;
};

// Replaces the receivers; an empty one drops that input with a log line.
void setShellInput(ShellInput input);
const ShellInput& shellInput();

}  // namespace eng::jni
