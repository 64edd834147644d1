/*
 * Defines the process-wide channel values, which start out empty, and the one PlatformSettings
 * object, built on first use.
 */
#include "platform/PlatformSettings.h"

std::string kPLATFORM_SERVER_ADDRESS;
std::string RES_PATH_CONFIG;
std::string kPP_AppId;
std::string kPP_AppKey;
std::string UC_GAME_ID;
std::string UC_SERVER_ID;
std::string GAME_ID;

namespace cc {

PlatformSettings& platformSettings() {
    static PlatformSettings settings;
    return settings;
}

}  // namespace cc
