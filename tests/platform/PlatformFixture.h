// The fixture of the platform tests: the headless engine, the game events raised (as
// "NAME arg ..." lines), the development key set with optional extra secrets, a device MAC,
// and frames run until the request pool has delivered.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/NativeInit.h"
#include "engine/base/Hex.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "platform/PlatformSettings.h"
#include "platform/VXAccountManager.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "res/ThreadPool.h"
#include "res/keys/KeyMaterial.h"
#include "tests/support/EventLog.h"

namespace platformtest {

using testsupport::g_events;
using testsupport::recordEvent;


class PlatformFixture : public eng::testing::EngineFixture {
protected:
    static constexpr const char* kMac = "00AABBCCDDEE";

    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        CGameEventSystem* events = CGameEventSystem::SharedManager();
        events->Init();
        for (const char* name : {"GED_VX_GET_ACCOUNT_SCCEED", "GED_VX_GET_ACCOUNT_FAILED"})
            events->CommandHandleRegister(name, &recordEvent, 0);
        BasePlatform::sharedPlatform()->GetDesktopShell().settings.macAddress = kMac;
        loadKeys({});
    }

    void TearDown() override {
        cardcore_reset();
        cc::platformSettings() = {};
        loadKeys({});
        EngineFixture::TearDown();
    }

    // The development key set plus these secrets (name -> text).
    static void loadKeys(const std::map<std::string, std::string>& secrets) {
        std::ifstream in(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys");
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& [name, value] : secrets) text << "secret " << name << " " << eng::toHex(value) << "\n";
        std::string error;
        std::unique_ptr<cc::KeyMaterial> keys = cc::KeyMaterial::parse(text.str(), &error);
        ASSERT_TRUE(keys) << error;
        cc::setKeyMaterial(std::move(keys));
    }

    // The events delivered so far.
    std::vector<std::string> events() {
        CGameEventSystem::SharedManager()->ProcessAllCommand();
        return g_events;
    }

    // Runs frames until an event was raised or the pool is idle; false after 20 s of real
    // time (a hung request).
    bool framesUntilDelivered() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (events().empty() && !CThreadPool::shared()->IsIdle()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames.step(0.125);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    VXAccountManager* accounts() { return VXAccountManager::shared(); }
};

}  // namespace platformtest
