/*
 * Passes device questions to the shared BasePlatform and digests to CMethod; its own state is one
 * instance made on first use.
 */
#include "platform/VXCCAPI.h"

#include "common/Method.h"
#include "platform/BasePlatform.h"

namespace {
VXCCAPI* g_api = nullptr;
}

VXCCAPI* VXCCAPI::sharedInstance() {
    if (!g_api) g_api = new VXCCAPI();
    return g_api;
}

// Deleting null does nothing, so a second purge is harmless; the next sharedInstance() makes a new
// object, and pointers kept from before are invalid.
void VXCCAPI::purgeShared() {
    delete g_api;
    g_api = nullptr;
}

std::string VXCCAPI::getProductBundleIdentifier() { return BasePlatform::sharedPlatform()->getPacageInfo(); }

std::string VXCCAPI::getDeviceTypeString() { return BasePlatform::sharedPlatform()->getDeviceTypeString(); }

std::string VXCCAPI::getSystemVersionString() { return BasePlatform::sharedPlatform()->getSystemVersionString(); }

std::string VXCCAPI::getBufferMD5(const void* bytes, unsigned int length) {
    // The crypto module's MD5, as the scripts' GetBufferMD5 uses it.
    return CMethod::sharedImpl()->GetBufferMD5(bytes, length);
}
