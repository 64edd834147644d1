// Build constants of the game client and the start-up settings a runner may change: the
// client version, the resource package the start-up hands to the resource layer and the
// script time limit.
// Game-wide basics: this folder includes nothing of the game, only the engine layer.
#pragma once

#include <string>

namespace cc {

// Client version 2.5.1.0, reported to the server and the web services.
constexpr int kClientVersion[4] = {2, 5, 1, 0};

// The client version as text, "2.5.1.0" (each part written with "%x"), as the server, the
// web services and the shell are sent it.
const std::string& clientVersionText();

// Name of the resource package inside the application archive and the writable directory.
constexpr const char* kPackageName = "data.dat";

// How the start-up reaches the resources. The game ships in package mode; development
// runs may use directory mode, where names are read from the archive (or the folder that
// stands in for it) as they are, optionally through a path configuration file.
struct StartupSettings {
    bool packageMode = true;
    std::string pathConfigFile;
    // Wall-clock seconds one call into the scripts may run before it is stopped with an
    // error; 0 is no limit (the game's own setting).
    double scriptTimeLimit = 0;
    // The resource server's base address and a CA file for its https certificate, when a
    // runner gives them; empty: the settings file's, else the build's default.
    std::string resourceServer;
    std::string resourceCaFile;
};

// The resource server's base address the build was configured with (CMake's
// CARDCORE_RESOURCE_SERVER); empty when the build has none.
const char* defaultResourceServer();

StartupSettings& startupSettings();

}  // namespace cc
