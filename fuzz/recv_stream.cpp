// libFuzzer target for the receive path: the input is a byte stream as it comes from the
// socket. Frames are cut, checked against the registry, decoded by their message class
// and handed to the installed answer handlers, exactly as the game's receive loop does.
#include <cstddef>
#include <cstdint>

#include "events/GameEventSystem.h"
#include "fuzz/FuzzSupport.h"
#include "net/NetworkManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    CGameEventSystem::SharedManager()->Init();
    CNetworkManager::SharedManager()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::receive(data, size);
    fuzz::resetPlayerState();
    fuzz::afterInput();
    return 0;
}
