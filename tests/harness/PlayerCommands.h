// The net harness's player mode (--player): see PlayerCommands.cpp for its commands.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/testing/VirtualClock.h"

namespace harness {

// Installs a printing handler for every answer class that has none, loads the game tables,
// puts the game-state manager into the frame and initialises the player data.
void InitPlayerMode(void (*emit)(Json::Value), eng::testing::VirtualClock* clock);
void PurgePlayerMode();

// Runs a player-mode command; false when the name is not one of them.
bool RunPlayerCommand(const std::string& name, const Json::Value& command, Json::Value& reply);

}  // namespace harness
