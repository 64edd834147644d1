// The game events a test saw: a command handler that records each event raised as a line
// "NAME arg ...", in the order they were handled.
#pragma once

#include <string>
#include <vector>

#include "events/GameEventSystem.h"
#include "events/GameEventTable.h"

namespace testsupport {

inline std::vector<std::string> g_events;

inline void recordEvent(const sCommand* command, int) {
    std::string line = command->data->name;
    for (const std::string& arg : command->args) line += " " + arg;
    g_events.push_back(line);
}

// Records every game event from now on (the recorder registered for each of them).
inline void recordEveryEvent(CGameEventSystem* events) {
#define TESTSUPPORT_RECORD_EVENT(id, name) events->CommandHandleRegister(#name, &recordEvent, 0);
    CARDCORE_GAME_EVENTS(TESTSUPPORT_RECORD_EVENT)
#undef TESTSUPPORT_RECORD_EVENT
}

}  // namespace testsupport
