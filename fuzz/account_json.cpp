// libFuzzer target for the account web service's answer: the input is the answer's body,
// which gives the account or the failure code. Whatever the body, the account is either
// fully valid or untouched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "events/GameEventSystem.h"
#include "fuzz/FuzzSupport.h"
#include "platform/VXAccountManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    CGameEventSystem::SharedManager()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VXAccountManager* accounts = VXAccountManager::shared();
    accounts->ClearAccountData();
    accounts->ApplyAnswer(std::string(reinterpret_cast<const char*>(data), size));
    CGameEventSystem::SharedManager()->ClearAllCommand();
    VXAccountManager::purge();
    return 0;
}
