// What the window manager asks of the layers above the UI: the calls into the window
// scripts (the game's script tables registered once, a script file run, a text or a
// function called, the interpreter's garbage collected) and a window's background music.
// The start-up hands one to CUIWindowManager::Init; before that no window script runs.
#pragma once

#include <string>

namespace cc {

class WindowServices {
public:
    virtual ~WindowServices() = default;
    // The game's script tables, after the UI definitions and before any window script.
    virtual void RegisterScriptTables() = 0;
    // Each false when the script failed (its error has been shown).
    virtual bool RunScriptFile(const char* name) = 0;
    virtual bool RunScriptText(const char* text) = 0;
    // Calls the global script function with the argument text (a Lua expression).
    virtual void CallScriptFunction(const char* function, const char* argument) = 0;
    virtual void CollectScriptMemory() = 0;
    // Whether the script defines the global function (without a script host: never).
    virtual bool HasScriptFunction(const std::string&) { return false; }
    // Cross-fades into the named background music over `fadeSeconds`.
    virtual void PlayBackgroundMusic(const std::string& name, float fadeSeconds) = 0;
};

}  // namespace cc
