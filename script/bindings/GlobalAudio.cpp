// Global functions: the background music, the sound effects and their two switches, which
// are kept in the user data.
#include <optional>
#include <string>

#include "platform/services/GameAudioManager.h"
#include "player/UserData.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

// What the scripts get when they give no fade time, no stop fade and no effect count.
constexpr float kDefaultMusicFade = CGameAudioManager::kDefaultFadeTime;
constexpr float kDefaultStopFade = 0.0f;
constexpr uint32_t kDefaultEffectCount = 1;

CGameAudioManager* audio() { return CGameAudioManager::SharedManager(); }

void SetBackgroundMusic(const char* file, std::optional<float> fadeTime) {
    audio()->SetBackgroundMusic(file, fadeTime.value_or(kDefaultMusicFade));
}

void StopBackgroundMusic(std::optional<float> fadeTime) {
    audio()->StopBackgroundMusic(fadeTime.value_or(kDefaultStopFade));
}

void PlayEffect(const char* file, std::optional<uint32_t> count) {
    audio()->PlayEffect(file, count.value_or(kDefaultEffectCount));
}

// The number is read and not used.
void PlayEffectWithKey(const char* key, std::optional<double> /*unused*/) {
    audio()->PlayEffectWithKey(key, kDefaultEffectCount);
}

bool IsBackgroundMusicEnable() { return audio()->IsBackgroundMusicEnable(); }

void SetBackgroundMusicEnable(bool on) {
    audio()->SetBackgroundMusicEnable(on);
    CUserData* user = CUserData::sharedUserData();
    user->SetBgMusicEnable(on);
    user->SaveUserData();
}

bool IsEffectEnable() { return audio()->IsEffectEnable(); }

void SetEffectEnable(bool on) {
    audio()->SetEffectEnable(on);
    CUserData* user = CUserData::sharedUserData();
    user->SetSoundEffectEnable(on);
    user->SaveUserData();
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(SetBackgroundMusic),
    CC_SCRIPT_FN(StopBackgroundMusic),
    CC_SCRIPT_FN(PlayEffect),
    CC_SCRIPT_FN(PlayEffectWithKey),
    CC_SCRIPT_FN(IsBackgroundMusicEnable),
    CC_SCRIPT_FN(SetBackgroundMusicEnable),
    CC_SCRIPT_FN(IsEffectEnable),
    CC_SCRIPT_FN(SetEffectEnable),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Audio{kTableName, kClassName, kFunctions};
