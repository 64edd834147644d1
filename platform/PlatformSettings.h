// The build configuration of the platform bridge: the platform information server's and the
// own-channel account service's addresses, and the SDK settings each channel's shell reads
// back through getGameData. SetPlatformInfo copies the ones of the configured channel into
// the process-wide values below.
#pragma once

#include <map>
#include <string>

namespace cc {

// What a channel's SDK needs from the core.
struct ChannelSdkSettings {
    std::string ppAppId;
    std::string ppAppKey;
    std::string ucGameId;
    std::string ucServerId;
    std::string gameId;
};

struct PlatformSettings {
    std::string platformServerAddress;
    // The base address of the own-channel account requests.
    std::string accountServiceAddress;
    // By main channel id; a channel not listed has empty settings.
    std::map<int, ChannelSdkSettings> channelSdk;
};

// The settings in force; a runner or a test may change them before the shell configures
// the channel.
PlatformSettings& platformSettings();

}  // namespace cc

// The process-wide values SetPlatformInfo sets.
extern std::string kPLATFORM_SERVER_ADDRESS;
extern std::string RES_PATH_CONFIG;
extern std::string kPP_AppId;
extern std::string kPP_AppKey;
extern std::string UC_GAME_ID;
extern std::string UC_SERVER_ID;
extern std::string GAME_ID;
