// The calls UI code other than the window manager makes into the scripts (custom actions,
// layer callbacks): a global script function by name, through the window manager's
// services, so ui needs no script header.
#pragma once

namespace cc {

// Calls the global script function. The name is composed into a script text, so it must be
// a Lua name (letters, digits and "_", dotted segments, as for window scripts); anything
// else runs nothing and writes one log line. False also before the window manager has its
// services.
bool CallUIScriptFunction(const char* function, const char* argText = nullptr);

}  // namespace cc
