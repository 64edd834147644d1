/*
 * Answers layout and device questions from two separate sources: a fixed table indexed by device
 * type, and the live window size asked of the director. The stored device type is only kept and
 * returned; the interface layout does not consult it. The window's ratio picks the design size,
 * which in turn sets the scale and offsets of the interface root.
 */
#include "common/GameDeviceConfig.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace {

struct DeviceClass {
    float width;
    float height;
    const char* platformName;
};

// Indexed by GameDeviceType.
constexpr DeviceClass kDeviceClasses[] = {
    {768, 1024, "iPad1"}, {768, 1024, "iPad2"},  {1536, 2048, "iPad3"},
    {320, 480, "iPhone3"}, {640, 960, "iPhone4"}, {640, 1136, "iPhone5"},
};
constexpr int kDeviceClassCount = sizeof kDeviceClasses / sizeof kDeviceClasses[0];
constexpr DeviceClass kUnknownDevice = {640, 960, ""};

const DeviceClass& deviceClass(GameDeviceType type) {
    int index = static_cast<int>(type);
    // A type outside the table gets 640 x 960 and an empty platform name instead of an
    // out-of-bounds read.
    return index >= 0 && index < kDeviceClassCount ? kDeviceClasses[index] : kUnknownDevice;
}

GameDeviceType g_deviceType = GameDevice_iPhone4;
int g_deviceOrientation = 0;

constexpr float kFramesPerSecond = 38.0f;
constexpr eng::Size kDesign16x9 = {640, 1136};
constexpr eng::Size kDesignDefault = {640, 960};

}  // namespace

float CGameDeviceConfig::GetFPS() { return kFramesPerSecond; }

bool CGameDeviceConfig::IsDisplayFPS() { return false; }

bool CGameDeviceConfig::EnableRetinaDisplay() { return false; }

GameDeviceType CGameDeviceConfig::GetGameDeviceType() { return g_deviceType; }

void CGameDeviceConfig::SetGameDeviceType(GameDeviceType type) { g_deviceType = type; }

int CGameDeviceConfig::GetDeviceOrientation() { return g_deviceOrientation; }

eng::Size CGameDeviceConfig::GetGameDeviceSize(GameDeviceType type) {
    const DeviceClass& device = deviceClass(type);
    return eng::Size{device.width, device.height};
}

std::string CGameDeviceConfig::GetPlatformName(GameDeviceType type) {
    return deviceClass(type).platformName;
}

bool CGameDeviceConfig::IsRatio16X9() {
    eng::Size win = eng::Director::shared()->winSize();
    // Truncation lets nearly 16:9 windows pass. 640 x 1136 gives 71 and 71; 640 x 960 gives 71 and
    // 60. Width must be the short side: 1136 x 640 gives 126 and 40.
    return static_cast<int>(win.width / 9.0f) == static_cast<int>(win.height * 0.0625f);
}

eng::Size CGameDeviceConfig::GetUInterfaceSize() {
    return IsRatio16X9() ? kDesign16x9 : kDesignDefault;
}

void CGameDeviceConfig::GetUIWindowRect(float& x, float& y, float& scale) {
    eng::Size win = eng::Director::shared()->winSize();
    eng::Size ui = GetUInterfaceSize();
    // The smaller ratio keeps the whole design visible. A 768 x 1024 window uses 640 x 960:
    // min(1.2, 1.067) = 1.067, so x is about 42.7 and y is 0.
    scale = std::min(win.width / ui.width, win.height / ui.height);
    x = (win.width - scale * ui.width) * 0.5f;
    y = (win.height - scale * ui.height) * 0.5f;
}
