// The fixture of the tests that start the whole game: the headless engine, pictures and
// tables read from the fixture's archive (no package), and the game launched as the
// platform does it, with each delivery of GED_APPLICATION_INITED reported. Header-only so
// the bindings program can use it too.
#pragma once

#include <functional>
#include <utility>

#include "app/NativeInit.h"
#include "common/BuildConstants.h"
#include "engine/core/Director.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"

namespace apptest {

class GameLaunchFixture : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cc::startupSettings().packageMode = false;
    }
    void TearDown() override {
        cardcore_shutdown();
        cc::startupSettings() = cc::StartupSettings{};
        EngineFixture::TearDown();
    }

    // Launches the game; `onInited` runs in every delivery of GED_APPLICATION_INITED.
    void launchGame(std::function<void()> onInited) {
        // The fixture's director already has a view; the game starts from one without.
        eng::Director::shared()->setOpenGLView(nullptr);
        CGameEventSystem::SharedManager()->SetDeliveryObserver(
            [onInited = std::move(onInited)](const sCommand& command) {
                if (command.data->id == GED_APPLICATION_INITED) onInited();
            });
        cardcore_native_init(640, 960);
    }
};

}  // namespace apptest
