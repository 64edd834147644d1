// Build constants of the game client: its version and the resource package settings that
// the start-up hands to the resource layer.
#pragma once

namespace cc {

// Client version 2.5.1.0, reported to the server and the web services.
constexpr int kClientVersion[4] = {2, 5, 1, 0};

// Name of the resource package inside the application archive and the writable directory.
constexpr const char* kPackageName = "data.dat";

// Key index (0-511) of the resource package. The key tables themselves are key material,
// loaded from the key-material file, never compiled in.
constexpr int kPackageKeyIndex = 37;

}  // namespace cc
