#include "ui/UIScriptCalls.h"

#include "engine/base/Log.h"
#include "ui/UIWindowManager.h"

namespace cc {
namespace {
UIScriptFunctionCaller g_caller = nullptr;
}  // namespace

void SetUIScriptFunctionCaller(UIScriptFunctionCaller caller) { g_caller = caller; }

int CallUIScriptFunction(const char* function, const char* argText) {
    if (!function || !CUIWindowManager::IsScriptName(function)) {
        eng::log("\"%.64s\" is not a script function name; nothing runs", function ? function : "");
        return 0;
    }
    if (!g_caller) {
        eng::log("no script host: %.64s is not called", function);
        return 0;
    }
    return g_caller(function, argText);
}

}  // namespace cc
