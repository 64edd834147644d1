// The game events a test saw: a command handler that records each event raised as a line
// "NAME arg ...", in the order they were handled.
#pragma once

#include <string>
#include <vector>

#include "events/GameEventSystem.h"

namespace testsupport {

inline std::vector<std::string> g_events;

inline void recordEvent(const sCommand* command, int) {
    std::string line = command->data->name;
    for (const std::string& arg : command->args) line += " " + arg;
    g_events.push_back(line);
}

}  // namespace testsupport
