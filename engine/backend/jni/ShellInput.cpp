/*
 * Holds the one set of keyboard receivers, which setShellInput replaces as a whole.
 */
#include "engine/backend/jni/ShellInput.h"

#include <utility>

namespace eng::jni {
namespace {
ShellInput g_input;
}

void setShellInput(ShellInput input) { g_input = std::move(input); }

const ShellInput& shellInput() { return g_input; }

}  // namespace eng::jni
