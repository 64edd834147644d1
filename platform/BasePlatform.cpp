#include "platform/BasePlatform.h"

namespace {
BasePlatform* g_platform = nullptr;
}

BasePlatform* BasePlatform::sharedPlatform() {
    if (!g_platform) g_platform = new BasePlatform();
    return g_platform;
}

void BasePlatform::purgeShared() {
    delete g_platform;
    g_platform = nullptr;
}
