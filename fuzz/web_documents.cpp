// libFuzzer target for the web services' XML documents: the first byte picks the reader
// (announcements, bulletins, help, official tips, the platform information with the server
// list and web addresses), the rest is the document as the service would send it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "events/GameEventSystem.h"
#include "fuzz/FuzzSupport.h"
#include "platform/services/VXAnnouncement.h"
#include "platform/services/VXBulletin.h"
#include "platform/services/VXHelp.h"
#include "platform/services/VXOfficialTips.h"
#include "platform/services/VXStatisticState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    CGameEventSystem::SharedManager()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string document(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0:
            CVXAnnouncement::sharedAnnouncement()->initAnnouncementWithData(document);
            CVXAnnouncement::purgeAnnouncement();
            break;
        case 1:
            CVXBulletin::sharedBulletin()->initBulletinInfoWithData(document);
            CVXBulletin::purgeBulletin();
            break;
        case 2:
            VXHelp::sharedInstance()->initHelpInfoWithData(document);
            VXHelp::purgeShared();
            break;
        case 3:
            CVXOfficialTips::sharedTips()->initOfficialWithData(document, true);
            CVXOfficialTips::purgeOfficialTips();
            break;
        default:
            VXStatisticState::sharedInstance()->initPlatformInfoWithData(document);
            VXStatisticState::purgeShared();
            break;
    }
    fuzz::resetPlayerState();
    fuzz::afterInput();
    return 0;
}
