// libFuzzer target for the JSON the platform shell hands to the core: the first byte picks
// the entry (the platform information, a channel login result, a mail to send), the rest
// is its JSON text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "events/GameEventSystem.h"
#include "fuzz/FuzzSupport.h"
#include "platform/BasePlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    CGameEventSystem::SharedManager()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string json(reinterpret_cast<const char*>(data + 1), size - 1);
    BasePlatform* platform = BasePlatform::sharedPlatform();
    switch (data[0] % 3) {
        case 0: platform->SetPlatformInfo(json); break;
        case 1: platform->LoginPlatformResultCB(json); break;
        default: platform->SendMail(json); break;
    }
    BasePlatform::purgeShared();
    fuzz::resetPlayerState();
    fuzz::afterInput();
    return 0;
}
