/*
 * Runs a global script function by name for UI code, refusing a null or malformed name and a call
 * made before the window manager holds its services; each refusal logs one line and returns false.
 */
#include "ui/UIScriptCalls.h"

#include "engine/base/Log.h"
#include "ui/UIWindowManager.h"
#include "ui/WindowServices.h"

namespace cc {

bool CallUIScriptFunction(const char* function, const char* argText) {
    if (!function || !CUIWindowManager::IsScriptName(function)) {
        eng::log("\"%.64s\" is not a script function name; nothing runs", function ? function : "");
        return false;
    }
    WindowServices* scripts = CUIWindowManager::SharedManager()->GetServices();
    if (!scripts) {
        eng::log("no window scripts yet: %.64s is not called", function);
        return false;
    }
    scripts->CallScriptFunction(function, argText);
    return true;
}

}  // namespace cc
