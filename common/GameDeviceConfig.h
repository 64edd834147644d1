// Device configuration: the frame rate, the logical screen size of each device class, the
// choice between the 4:3-like and the 16:9 interface design, and the letterboxing of the
// interface root inside the real window.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

enum GameDeviceType : int {
    GameDevice_iPad1 = 0,
    GameDevice_iPad2 = 1,
    GameDevice_iPad3 = 2,
    GameDevice_iPhone3 = 3,
    GameDevice_iPhone4 = 4,
    GameDevice_iPhone5 = 5,
};

class CGameDeviceConfig {
public:
    static float GetFPS();
    static bool IsDisplayFPS();
    static bool EnableRetinaDisplay();

    static GameDeviceType GetGameDeviceType();
    static void SetGameDeviceType(GameDeviceType type);
    static int GetDeviceOrientation();

    static eng::Size GetGameDeviceSize(GameDeviceType type);
    static std::string GetPlatformName(GameDeviceType type);

    // True when the engine's window is 16:9: int(width / 9) == int(height / 16).
    static bool IsRatio16X9();
    // The interface design size: 640 x 1136 on 16:9 windows, else 640 x 960.
    static eng::Size GetUInterfaceSize();
    // Where the interface root goes: centred, uniformly scaled to fit the window.
    static void GetUIWindowRect(float& x, float& y, float& scale);
};
