// The calls UI code makes into the scripts (custom actions, layer callbacks): a global
// script function by name. The script host installs the caller, so ui needs no script
// header; without one nothing runs.
#pragma once

namespace cc {

// Runs function(argText) as a script text; 1 on success, 0 on failure.
using UIScriptFunctionCaller = int (*)(const char* function, const char* argText);

void SetUIScriptFunctionCaller(UIScriptFunctionCaller caller);

// Calls the global script function. The name is composed into a script text, so it must be
// a Lua name (letters, digits and "_", dotted segments, as for window scripts); anything
// else runs nothing and writes one log line. 0 also when no caller is installed.
int CallUIScriptFunction(const char* function, const char* argText = nullptr);

}  // namespace cc
