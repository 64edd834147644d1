// Event ids as constants, for native code that raises events by id.
#pragma once

#include "events/GameEventTable.h"

enum GameEventId : int {
#define CARDCORE_DECLARE_EVENT_ID(id, name) name = id,
    CARDCORE_GAME_EVENTS(CARDCORE_DECLARE_EVENT_ID)
#undef CARDCORE_DECLARE_EVENT_ID
};
