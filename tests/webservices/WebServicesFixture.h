// The fixture of the web service tests: the headless engine with the fake HTTP transport,
// the game events raised (as "NAME arg ..." lines, in order), the fixture documents, and
// every service purged afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NativeInit.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "platform/VXCCAPI.h"
#include "platform/services/VXAnnouncement.h"
#include "platform/services/VXBulletin.h"
#include "platform/services/VXHelp.h"
#include "platform/services/VXOfficialTips.h"
#include "platform/services/VXStatisticState.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "tests/support/EventLog.h"

namespace webtest {

using testsupport::g_events;
using testsupport::recordEvent;

using Events = std::vector<std::string>;

class WebServicesFixture : public eng::testing::EngineFixture {
protected:
    static constexpr const char* kMac = "00AABBCCDDEE";
    static constexpr const char* kPlatformServer = "http://platform.test/info.aspx?game=50";

    void SetUp() override {
        EngineFixture::SetUp();
        // The event list is a global shared by the tests, so lines left by an earlier test are
        // dropped here.
        g_events.clear();
        CGameEventSystem* events = CGameEventSystem::SharedManager();
        events->Init();
        // Only events named here reach g_events. A test that expects another event must add it to
        // this list, or takeEvents will never return it.
        for (const char* name : {"GED_CONNECT_SHOW", "GED_CONNECT_CLOSE", "GED_REQUEST_SERVERADDRESS_SUCCEED",
                                 "GED_SHOW_PROMPT", "GED_BULLETIN_REFRESHED", "GED_ANNOUCEMENT_REFRESHED",
                                 "GED_REQUEST_HELPINFO_SUCCEED"})
            events->CommandHandleRegister(name, &recordEvent, 0);
        BasePlatform* platform = BasePlatform::sharedPlatform();
        platform->GetDesktopShell().settings.macAddress = kMac;
        platform->SetPlatformServerAddress(kPlatformServer);
    }

    void TearDown() override {
        cardcore_reset();
        EngineFixture::TearDown();
    }

    static std::string fixture(const std::string& name) {
        return readDisk(std::string(CARDCORE_TEST_DATA) + "/webservices/" + name);
    }

    // The events delivered so far, then forgotten.
    Events takeEvents() {
        // Raised events wait in a queue, and recordEvent sees them only when the queue is
        // processed. The swap then leaves g_events empty, so each call returns just what is new.
        CGameEventSystem::SharedManager()->ProcessAllCommand();
        Events taken;
        taken.swap(g_events);
        return taken;
    }

    VXStatisticState* statistics() { return VXStatisticState::sharedInstance(); }
    CPlayerData* player() { return CPlayerData::SharedData(); }
    std::string platformInfoUrl() { return BasePlatform::sharedPlatform()->GetPlatformServerAddress(); }

    // Answers the platform information request with `body` and delivers it.
    void loadPlatformInfo(const std::string& body) {
        // The answer is registered before the request is made, and the frame step then delivers
        // it. On return the table and server list are filled, while the events are still waiting
        // for takeEvents.
        http.on(platformInfoUrl(), {true, 200, body});
        statistics()->cRequestPlatformServerInfo();
        frames.step(0.25);
    }

    // A document whose GameUrl texts are `urls`, in order.
    static std::string urlDocument(const std::vector<std::string>& urls) {
        // The texts go in unescaped, so an address with "&" or "<" would break the document. For
        // {"a", "b"} the result is a PlatformInfo element with two GameUrl elements, "a" at
        // position 0 and "b" at position 1.
        std::string document = "<PlatformInfo>";
        for (const std::string& url : urls) document += "<GameUrl>" + url + "</GameUrl>";
        return document + "</PlatformInfo>";
    }
};

}  // namespace webtest
