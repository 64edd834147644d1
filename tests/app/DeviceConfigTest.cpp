/*
 * Checks the device table, the frame settings and the fit of the interface into a window. The
 * table and letterbox tests walk arrays of cases, and the letterbox cases reach the config only
 * through the frame size of the shared GLView. Device type and frame size are shared state, so
 * each case depends on what was set last.
 */
#include "common/GameDeviceConfig.h"

#include <gtest/gtest.h>

#include "engine/core/GLView.h"
#include "engine/testing/EngineFixture.h"

namespace {

using DeviceConfigTest = eng::testing::EngineFixture;

TEST_F(DeviceConfigTest, DeviceClassesHaveTheirSizesAndNames) {
    struct Case {
        int type;
        float width, height;
        const char* name;
    };
    // Types 6, 7 and -1 name no device: they fall back to the 640x960 size of type 4 but get an
    // empty name.
    const Case cases[] = {
        {0, 768, 1024, "iPad1"}, {1, 768, 1024, "iPad2"},  {2, 1536, 2048, "iPad3"}, {3, 320, 480, "iPhone3"},
        {4, 640, 960, "iPhone4"}, {5, 640, 1136, "iPhone5"}, {6, 640, 960, ""},       {7, 640, 960, ""},
        {-1, 640, 960, ""},
    };
    for (const Case& c : cases) {
        auto type = static_cast<GameDeviceType>(c.type);
        EXPECT_EQ(CGameDeviceConfig::GetGameDeviceSize(type).width, c.width) << c.type;
        EXPECT_EQ(CGameDeviceConfig::GetGameDeviceSize(type).height, c.height) << c.type;
        EXPECT_EQ(CGameDeviceConfig::GetPlatformName(type), c.name) << c.type;
    }
    EXPECT_EQ(CGameDeviceConfig::GetGameDeviceType(), GameDevice_iPhone4);
    CGameDeviceConfig::SetGameDeviceType(GameDevice_iPad3);
    EXPECT_EQ(CGameDeviceConfig::GetGameDeviceType(), GameDevice_iPad3);
    // Puts back the type the test began with, because it is held statically and not by the test
    // object.
    CGameDeviceConfig::SetGameDeviceType(GameDevice_iPhone4);
    EXPECT_EQ(CGameDeviceConfig::GetDeviceOrientation(), 0);
}

TEST_F(DeviceConfigTest, FrameSettings) {
    EXPECT_FLOAT_EQ(CGameDeviceConfig::GetFPS(), 38.0f);
    EXPECT_FALSE(CGameDeviceConfig::IsDisplayFPS());
    EXPECT_FALSE(CGameDeviceConfig::EnableRetinaDisplay());
}

TEST_F(DeviceConfigTest, InterfaceIsLetterboxedIntoTheWindow) {
    struct Case {
        float width, height;
        bool ratio16x9;
        float designHeight, scale, x, y;
    };
    // The scale is the smaller of width/640 and height/designHeight, and the spare space is
    // halved. For 720x1280 that is min(1.125, 1.1268) = 1.125, so y = (1280 - 1278) / 2 = 1.
    const Case cases[] = {
        {720, 1280, true, 1136, 1.125f, 0.0f, 1.0f},
        {768, 1024, false, 960, 1024.0f / 960.0f, (768.0f - 640.0f * 1024.0f / 960.0f) / 2, 0.0f},
        {640, 960, false, 960, 1.0f, 0.0f, 0.0f},
        {640, 1136, true, 1136, 1.0f, 0.0f, 0.0f},
        {1080, 1920, true, 1136, 1.6875f, 0.0f, (1920.0f - 1136.0f * 1.6875f) / 2},
        {1280, 960, false, 960, 1.0f, 320.0f, 0.0f},
    };
    for (const Case& c : cases) {
        eng::GLView::shared()->setFrameSize(c.width, c.height);
        EXPECT_EQ(CGameDeviceConfig::IsRatio16X9(), c.ratio16x9) << c.width << "x" << c.height;
        EXPECT_EQ(CGameDeviceConfig::GetUInterfaceSize().width, 640.0f);
        EXPECT_EQ(CGameDeviceConfig::GetUInterfaceSize().height, c.designHeight);
        // No case expects -1, so an output that is left unwritten fails the checks.
        float x = -1, y = -1, scale = -1;
        CGameDeviceConfig::GetUIWindowRect(x, y, scale);
        EXPECT_NEAR(scale, c.scale, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(x, c.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(y, c.y, 1e-3) << c.width << "x" << c.height;
    }
}

}  // namespace
