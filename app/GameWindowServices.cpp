#include "app/GameWindowServices.h"

#include "platform/services/GameAudioManager.h"
#include "script/GameScriptRegister.h"
#include "script/ScriptSystem.h"

namespace cc {

namespace {

class ScriptAndAudioServices final : public WindowServices {
public:
    void RegisterScriptTables() override { GameScriptRegister::ScriptRegister(); }
    void RunScriptFile(const char* name) override { CScriptSystem::SharedManager()->DoFile(name); }
    void RunScriptText(const char* text) override { CScriptSystem::SharedManager()->DoString(text); }
    void CallScriptFunction(const char* function, const char* argument) override {
        CScriptSystem::SharedManager()->DoFunction(function, argument);
    }
    void CollectScriptMemory() override { CScriptSystem::SharedManager()->CollectMemory(); }
    void PlayBackgroundMusic(const std::string& name, float fadeSeconds) override {
        CGameAudioManager::SharedManager()->SetBackgroundMusic(name, fadeSeconds);
    }
};

}  // namespace

WindowServices* GameWindowServices() {
    static ScriptAndAudioServices services;
    return &services;
}

}  // namespace cc
