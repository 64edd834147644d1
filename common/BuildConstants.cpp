/*
 * Formats the version text and holds the one mutable settings object that each caller of
 * startupSettings() shares, so changes must come before the code that reads them runs.
 */
#include "common/BuildConstants.h"

#include <cstdio>

namespace cc {

const std::string& clientVersionText() {
    // Built on the first call and kept, so the returned reference stays valid; "%x" would show a
    // part of 10 as "a".
    static const std::string text = [] {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%x.%x.%x.%x", kClientVersion[0], kClientVersion[1], kClientVersion[2],
                      kClientVersion[3]);
        return std::string(buffer);
    }();
    return text;
}

#ifndef CARDCORE_DEFAULT_RESOURCE_SERVER
#define CARDCORE_DEFAULT_RESOURCE_SERVER ""
#endif

const char* defaultResourceServer() { return CARDCORE_DEFAULT_RESOURCE_SERVER; }

StartupSettings& startupSettings() {
    static StartupSettings settings;
    return settings;
}

}  // namespace cc
