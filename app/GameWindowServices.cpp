/*
 * Forwards the window manager's requests to the script system, the script table registration and
 * the audio manager. It keeps no state and looks the singletons up on each call, so it still works
 * after they have been purged and made again.
 */
#include "app/GameWindowServices.h"

#include "platform/services/GameAudioManager.h"
#include "script/GameScriptRegister.h"
#include "script/ScriptSystem.h"

namespace cc {

namespace {

class ScriptAndAudioServices final : public WindowServices {
public:
    void RegisterScriptTables() override { GameScriptRegister::ScriptRegister(); }
    // Only a result of 1 counts as success.
    bool RunScriptFile(const char* name) override { return CScriptSystem::SharedManager()->DoFile(name) == 1; }
    bool RunScriptText(const char* text) override { return CScriptSystem::SharedManager()->DoString(text) == 1; }
    void CallScriptFunction(const char* function, const char* argument) override {
        CScriptSystem::SharedManager()->DoFunction(function, argument);
    }
    void CollectScriptMemory() override { CScriptSystem::SharedManager()->CollectMemory(); }
    bool HasScriptFunction(const std::string& name) override {
        return CScriptSystem::SharedManager()->HasFunction(name);
    }
    void PlayBackgroundMusic(const std::string& name, float fadeSeconds) override {
        CGameAudioManager::SharedManager()->SetBackgroundMusic(name, fadeSeconds);
    }
};

}  // namespace

WindowServices* GameWindowServices() {
    // Made on the first call and never deleted by the caller.
    static ScriptAndAudioServices services;
    return &services;
}

}  // namespace cc
