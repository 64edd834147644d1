/*
 * Holds one process-wide platform pointer, null until set; replacing it does not delete the old
 * one.
 */
#include "player/PlayerPlatform.h"

namespace cc {

namespace {
PlayerPlatform* g_playerPlatform = nullptr;
}

void SetPlayerPlatform(PlayerPlatform* platform) { g_playerPlatform = platform; }
PlayerPlatform* GetPlayerPlatform() { return g_playerPlatform; }

}  // namespace cc
