// Global functions: environment and time.
#include <cmath>
#include <ctime>

#include "common/BuildConstants.h"
#include "common/GameDeviceConfig.h"
#include "engine/base/Hex.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "platform/BasePlatform.h"
#include "player/UserData.h"
#include "res/ResPathManager.h"
#include "script/bindings/GlobalScriptFuntion.h"
#include "ui/UIWindowManager.h"

namespace {

using eng::script::Out;

// Seconds since the epoch, from the engine's clock (the virtual clock in tests).
double timeOfDay() {
    eng::Clock* clock = eng::services().clock;
    // Without a clock the time is 0, so the functions below report the epoch itself.
    return clock ? clock->timeOfDay() : 0.0;
}

bool IsDebugModel() { return false; }
bool IsResUpdataEnable() { return false; }
double GetGameRunTime() { return eng::Director::shared()->totalTime(); }

// Returns six numbers, from year down to second, or nothing when the conversion fails.
void GetLocalTime(Out& out) {
    std::time_t now = static_cast<std::time_t>(std::floor(timeOfDay()));
    std::tm local{};
    // localtime_r fills the caller's own struct, so no static buffer is shared with other callers.
    if (!localtime_r(&now, &local)) return;
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
    out.values(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// Returns whole seconds, then the microseconds left over: 12.25 gives 12 and 250000.
void GetTimeOfDay(Out& out) {
    double now = timeOfDay();
    double seconds = std::floor(now);
    out.values(seconds, std::floor((now - seconds) * 1e6));
}

// All parts come first as numbers, then all again as hex texts, so a script finds the texts after
// the last number. Only the low byte of a part reaches its text: 258 would give the hex of 2.
void GetClientVer(Out& out) {
    for (int part : cc::kClientVersion) out.number(part);
    for (int part : cc::kClientVersion) {
        const uint8_t byte = static_cast<uint8_t>(part);
        out.text(eng::toHex(&byte, 1));
    }
}

// Empty when the shell has no version call (the JNI layer logs the missing method).
std::string GetVersionString() { return BasePlatform::sharedPlatform()->getVersionString(); }

int GetLanguage() { return 0; }
int GetBusinessPlatform() { return BasePlatform::sharedPlatform()->getPlatFormType(); }
int GetAccountPlatform() { return CUserData::sharedUserData()->GetAccountPlatform(); }
int GetBPVendrixChannel() { return -1; }
bool IsRatio16X9() { return CGameDeviceConfig::IsRatio16X9(); }
float GetContentScaleFactor() { return eng::Director::shared()->contentScaleFactor(); }

// A content scale of exactly 2 is returned as it is. Otherwise the scale of the UI root layer
// counts, and before that layer exists the script gets no value.
std::optional<float> GetUIScaleFactor() {
    float factor = eng::Director::shared()->contentScaleFactor();
    if (factor == 2.0f) return factor;
    eng::Layer* root = CUIWindowManager::SharedManager()->GetUIRootLayer();
    if (!root) return std::nullopt;
    return root->getScale();
}

// True when the UI window's origin is moved off zero on either axis. The tolerance keeps float
// rounding from counting as an offset; the scale is fetched only because the call fills it too.
bool NeedShowBlackCurtain() {
    float x = 0, y = 0, scale = 1;
    CGameDeviceConfig::GetUIWindowRect(x, y, scale);
    return std::fabs(x) >= 1e-5f || std::fabs(y) >= 1e-5f;
}

bool IsPackageRes() { return CCResPathManager::sharedManager()->IsPackageMode(); }
int GetCardMaxCount() { return 255; }

// CC_SCRIPT_FN takes the script name from the C++ name, so renaming a function here renames it for
// scripts. GetTimeOfDay is bound by hand because its script name differs.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(IsDebugModel),
    CC_SCRIPT_FN(IsResUpdataEnable),
    CC_SCRIPT_FN(GetGameRunTime),
    CC_SCRIPT_FN(GetLocalTime),
    eng::script::fn<&GetTimeOfDay>("gettimeofday"),
    CC_SCRIPT_FN(GetClientVer),
    CC_SCRIPT_FN(GetLanguage),
    CC_SCRIPT_FN(GetBusinessPlatform),
    CC_SCRIPT_FN(GetAccountPlatform),
    CC_SCRIPT_FN(GetBPVendrixChannel),
    CC_SCRIPT_FN(IsRatio16X9),
    CC_SCRIPT_FN(GetContentScaleFactor),
    CC_SCRIPT_FN(GetVersionString),
    CC_SCRIPT_FN(GetUIScaleFactor),
    CC_SCRIPT_FN(NeedShowBlackCurtain),
    CC_SCRIPT_FN(IsPackageRes),
    CC_SCRIPT_FN(GetCardMaxCount),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Environment{kTableName, kClassName, kFunctions};
